#include "main_window.h"

#include <ctime>

#include "about_window.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/keyboard.h"
#include "forms/up_down.h"
#include "geodesy/grid_projection.h"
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

  ui_->efLat->setFocus();  // the first control in the tab order
  FormCreate();
  forms::PlaceInCentre(*this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  InitGridConstants();  // the only call: the grid constants are read-only from here on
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

}  // namespace gridwise
