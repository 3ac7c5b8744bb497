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

namespace {

// A control of the form and the member of WindowTexts it shows.
template <class Control, class Value>
struct Binding {
  Control* Ui::TForm1::*control;
  Value WindowTexts::*value;
};

// The controls the commands read and write, each table in the order they
// are written.
constexpr Binding<QRadioButton, bool> kHemisphereButtons[] = {
    {&Ui::TForm1::rbNorth, &WindowTexts::north},
    {&Ui::TForm1::rbSouth, &WindowTexts::south},
    {&Ui::TForm1::rbEast, &WindowTexts::east},
    {&Ui::TForm1::rbWest, &WindowTexts::west},
};
constexpr Binding<QLabel, std::string> kCaptions[] = {
    {&Ui::TForm1::lblSunriseTime, &WindowTexts::sunrise},
    {&Ui::TForm1::lblSunsetTime, &WindowTexts::sunset},
};
// A field, the member of WindowTexts its text shows and, for the position
// fields, the member its hint shows.
struct FieldBinding {
  QLineEdit* Ui::TForm1::*field;
  std::string WindowTexts::*text;
  std::string WindowTexts::*hint = nullptr;
};
constexpr FieldBinding kFields[] = {
    {&Ui::TForm1::efOSGB, &WindowTexts::gridReference},
    {&Ui::TForm1::efLat, &WindowTexts::latitude, &WindowTexts::latitudeHint},
    {&Ui::TForm1::efLong, &WindowTexts::longitude, &WindowTexts::longitudeHint},
    {&Ui::TForm1::Edit3, &WindowTexts::latDegMin},
    {&Ui::TForm1::Edit4, &WindowTexts::latDegMinSec},
    {&Ui::TForm1::Edit1, &WindowTexts::longDegMin},
    {&Ui::TForm1::Edit2, &WindowTexts::longDegMinSec},
    {&Ui::TForm1::edDay, &WindowTexts::day},
    {&Ui::TForm1::edMonth, &WindowTexts::month},
    {&Ui::TForm1::edYear, &WindowTexts::year},
};

}  // namespace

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
  const Ui::TForm1& ui = *ui_;
  WindowTexts t;
  for (const auto& [button, value] : kHemisphereButtons) t.*value = forms::IsChecked(*(ui.*button));
  for (const auto& [label, value] : kCaptions) t.*value = forms::GetCaption(*(ui.*label));
  for (const auto& [field, text, hint] : kFields) {
    t.*text = forms::GetText(*(ui.*field));
    if (hint) t.*hint = forms::GetHint(*(ui.*field));
  }
  t.gps = forms::IsChecked(*ui.cbGps);
  return t;
}

void TForm1::WriteTexts(const WindowTexts& before, const WindowTexts& after) {
  const Ui::TForm1& ui = *ui_;
  // A radio button is only ever checked: that unchecks the other of its pair.
  for (const auto& [button, value] : kHemisphereButtons) {
    if (after.*value && !(before.*value)) forms::SetChecked(*(ui.*button), true);
  }
  for (const auto& [label, value] : kCaptions) {
    if (after.*value != before.*value) forms::SetCaption(*(ui.*label), after.*value);
  }
  for (const auto& [field, text, hint] : kFields) {
    if (after.*text != before.*text) forms::SetText(*(ui.*field), after.*text);
    if (hint && after.*hint != before.*hint) forms::SetHint(*(ui.*field), after.*hint);
  }
}

}  // namespace gridwise
