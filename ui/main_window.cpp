#include "main_window.h"

#include <ctime>

#include "about_window.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/keyboard.h"
#include "forms/paste.h"
#include "forms/up_down.h"
#include "ui/daylight_saving.h"
#include "ui/pasted_position.h"
#include "ui_main_window.h"

namespace gridwise {

// A hint stays up for a minute once shown.
constexpr int kHintDisplayTime = 60000;  // milliseconds

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
  ui_->setupUi(this);
  forms::FitLabels(*this);

  ui_->UpDown1->SetAssociate(ui_->edDay);
  ui_->UpDown2->SetAssociate(ui_->edMonth);
  ui_->UpDown3->SetAssociate(ui_->edYear);

  forms::MakeDefaultButton(*this, *ui_->BitBtn3);
  forms::MakeCloseButton(*ui_->BitBtn2, *this);
  for (QRadioButton* button : {ui_->rbNorth, ui_->rbSouth, ui_->rbEast, ui_->rbWest}) {
    forms::TabStopWhenChecked(*button);
  }

  forms::Connect(ui_->cbStayOnTop, &QCheckBox::clicked, this, &TForm1::cbStayOnTopClick);
  forms::Connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  forms::Connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  forms::Connect(ui_->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  forms::Connect(ui_->btnCalcSRS, &QPushButton::clicked, this, &TForm1::btnCalcSRSClick);
  forms::Connect(ui_->UpDown1, &forms::UpDown::Clicked, this, &TForm1::UpDown1Click);
  forms::Connect(ui_->UpDown2, &forms::UpDown::Clicked, this, &TForm1::UpDown2Click);
  forms::Connect(ui_->UpDown3, &forms::UpDown::Clicked, this, &TForm1::UpDown3Click);
  forms::OnPaste(*ui_->efLat, [this](const std::string& text) { PositionPaste(text); });
  forms::OnPaste(*ui_->efLong, [this](const std::string& text) { PositionPaste(text); });

  ui_->efLat->setFocus();  // the first control in the tab order
  FormCreate();
  forms::PlaceInCentre(*this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  forms::SetHintDisplayTime(kHintDisplayTime);

  // Today's local date into the spinners; setting a position raises no event,
  // so no sun times are computed at start.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return;
  ui_->UpDown1->SetPosition(local.tm_mday);
  ui_->UpDown2->SetPosition(local.tm_mon + 1);
  ui_->UpDown3->SetPosition(local.tm_year + 1900);
}

void TForm1::cbStayOnTopClick() {
  forms::SetStayOnTop(*this, forms::IsChecked(*ui_->cbStayOnTop));
}

void TForm1::BitBtn3Click() {
  if (about_) forms::ShowWindow(*about_);
}

void TForm1::BitBtn1Click() { Run(CalculateOsgb); }
void TForm1::BitBtn4Click() { Run(CalculateLatLong); }
void TForm1::btnCalcSRSClick() { Run(CalculateSunTimes); }
void TForm1::UpDown1Click() { Run(CalculateSunTimes); }
void TForm1::UpDown2Click() { Run(CalculateSunTimes); }
void TForm1::UpDown3Click() { Run(CalculateSunTimes); }

void TForm1::PositionPaste(const std::string& utf8) {
  const std::optional<PastedPosition> position = ReadPastedPosition(utf8);
  if (!position) return;  // one number, or not a position: it stays as pasted
  const WindowTexts before = ReadTexts();
  WriteTexts(before, PastePosition(before, *position));
}

void TForm1::Run(WindowTexts (*command)(const WindowTexts&, int)) {
  const WindowTexts before = ReadTexts();
  WriteTexts(before, command(before, CurrentDaylightSavingFlag()));
}

WindowTexts TForm1::ReadTexts() const {
  WindowTexts t;
  t.latitude = forms::GetText(*ui_->efLat);
  t.longitude = forms::GetText(*ui_->efLong);
  t.latitudeHint = forms::GetHint(*ui_->efLat);
  t.longitudeHint = forms::GetHint(*ui_->efLong);
  t.latDegMin = forms::GetText(*ui_->Edit3);
  t.latDegMinSec = forms::GetText(*ui_->Edit4);
  t.longDegMin = forms::GetText(*ui_->Edit1);
  t.longDegMinSec = forms::GetText(*ui_->Edit2);
  t.north = forms::IsChecked(*ui_->rbNorth);
  t.south = forms::IsChecked(*ui_->rbSouth);
  t.east = forms::IsChecked(*ui_->rbEast);
  t.west = forms::IsChecked(*ui_->rbWest);
  t.gridReference = forms::GetText(*ui_->efOSGB);
  t.day = forms::GetText(*ui_->edDay);
  t.month = forms::GetText(*ui_->edMonth);
  t.year = forms::GetText(*ui_->edYear);
  t.sunrise = forms::GetCaption(*ui_->lblSunriseTime);
  t.sunset = forms::GetCaption(*ui_->lblSunsetTime);
  t.gps = forms::IsChecked(*ui_->cbGps);
  return t;
}

void TForm1::WriteTexts(const WindowTexts& before, const WindowTexts& after) {
  // A radio button is only ever checked: that unchecks the other of its pair.
  const auto check = [](QRadioButton& button, bool was, bool is) {
    if (is && !was) forms::SetChecked(button, true);
  };
  check(*ui_->rbNorth, before.north, after.north);
  check(*ui_->rbSouth, before.south, after.south);
  check(*ui_->rbEast, before.east, after.east);
  check(*ui_->rbWest, before.west, after.west);

  const auto caption = [](QLabel& label, const std::string& was, const std::string& is) {
    if (is != was) forms::SetCaption(label, is);
  };
  caption(*ui_->lblSunriseTime, before.sunrise, after.sunrise);
  caption(*ui_->lblSunsetTime, before.sunset, after.sunset);

  const auto text = [](QLineEdit& field, const std::string& was, const std::string& is) {
    if (is != was) forms::SetText(field, is);
  };
  const auto hint = [](QWidget& control, const std::string& was, const std::string& is) {
    if (is != was) forms::SetHint(control, is);
  };
  text(*ui_->efOSGB, before.gridReference, after.gridReference);
  text(*ui_->efLat, before.latitude, after.latitude);
  text(*ui_->efLong, before.longitude, after.longitude);
  text(*ui_->Edit3, before.latDegMin, after.latDegMin);
  text(*ui_->Edit4, before.latDegMinSec, after.latDegMinSec);
  hint(*ui_->efLat, before.latitudeHint, after.latitudeHint);
  text(*ui_->Edit1, before.longDegMin, after.longDegMin);
  text(*ui_->Edit2, before.longDegMinSec, after.longDegMinSec);
  hint(*ui_->efLong, before.longitudeHint, after.longitudeHint);
  text(*ui_->edDay, before.day, after.day);
  text(*ui_->edMonth, before.month, after.month);
  text(*ui_->edYear, before.year, after.year);
}

}  // namespace gridwise
