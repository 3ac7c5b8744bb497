#include "forms/keyboard.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace gridwise::forms {

namespace {

bool IsEnter(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Sees the Enter keys that no control of the window took: edit fields, check
// boxes and radio buttons pass Enter on to their parents.
class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QWidget& window, QPushButton& button)
      : QObject(&window), window_(&window), button_(&button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && IsEnter(*event)) {
      if (button_ && button_->isEnabled()) button_->click();
      return true;
    }
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QPushButton> button_;
};

void FollowChecked(QRadioButton& button) {
  button.setFocusPolicy(button.isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void MakeDefaultButton(QWidget& window, QPushButton& button) {
  // Outside a dialog Qt's buttons ignore Enter unless told to take it.
  for (QPushButton* each : window.findChildren<QPushButton*>()) each->setAutoDefault(true);
  button.setDefault(true);
  window.installEventFilter(new DefaultButtonFilter(window, button));
}

void TabStopWhenChecked(QRadioButton& button) {
  FollowChecked(button);
  QObject::connect(&button, &QRadioButton::toggled, &button,
                   [&button] { FollowChecked(button); });
}

}  // namespace gridwise::forms
