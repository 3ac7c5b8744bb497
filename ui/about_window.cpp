#include "about_window.h"

#include "forms/controls.h"
#include "ui_about_window.h"

namespace gridwise {

// Where the design places the window on the screen (its frame's top-left).
constexpr QPoint kAboutPlace(460, 277);

TAbout::TAbout(QWidget* parent)
    // A sizeable tool window: narrow caption bar with a close box only.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TAbout>()) {
  ui_->setupUi(this);
  forms::FitLabels(*this);
  forms::MakeCloseButton(*ui_->BitBtn1, *this);
  ui_->BitBtn1->setAutoDefault(true);  // Enter, like Space, presses the focused button
  // Only the main window's closing ends the program, even while this is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  move(kAboutPlace);
}

TAbout::~TAbout() = default;

void TAbout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ui_->BitBtn1->setFocus();  // its only control that takes the focus
}

}  // namespace gridwise
