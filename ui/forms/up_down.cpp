/*
 * A spinner of two auto-repeating arrow buttons that keeps an integer position in a SpinRange and
 * writes it into a bound edit field. Arrow clicks and the field's Up and Down keys all reach Step
 * through RunHandler. Step first adopts any in-range number typed in the field, then moves one
 * step and raises Clicked only when the position really changed.
 */
#include "forms/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "forms/application.h"
#include "forms/windows1252.h"

namespace gridwise::forms {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);           // held down, it keeps stepping
  button->setFocusPolicy(Qt::NoFocus);   // the spinner takes no focus
  return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "up")),
      down_(MakeArrow(this, Qt::DownArrow, "down")) {
  setFocusPolicy(Qt::NoFocus);
  // Guarded like every handler: an exception is shown, not thrown into Qt.
  connect(up_, &QToolButton::clicked, this, [this] { RunHandler([this] { Step(Direction::Up); }); });
  connect(down_, &QToolButton::clicked, this,
          [this] { RunHandler([this] { Step(Direction::Down); }); });
}

void UpDown::SetAssociate(QLineEdit* field) {
  // Taking the filter off the previous field keeps its arrow keys from still stepping this
  // spinner.
  if (associate_) associate_->removeEventFilter(this);
  associate_ = field;
  if (associate_) {
    associate_->installEventFilter(this);
    ShowPosition();
  }
}

void UpDown::SetPosition(int position) {
  position_ = range_.Clamp(position);
  ShowPosition();
}

void UpDown::Step(Direction direction) {
  if (associate_) {
    if (const auto typed = range_.Read(ToWindows1252(associate_->text()))) position_ = *typed;
  }
  const int next = range_.Step(position_, direction == Direction::Up ? 1 : -1);
  // At an end of the range nothing is written and Clicked is not raised: with maximum 10 and the
  // field showing 10, Up does nothing.
  if (next == position_) return;
  position_ = next;
  ShowPosition();
  emit Clicked(direction);
}

void UpDown::ShowPosition() {
  if (associate_) associate_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == associate_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      const Direction direction = key == Qt::Key_Up ? Direction::Up : Direction::Down;
      RunHandler([this, direction] { Step(direction); });
      // Consumed, so the field itself never receives these two keys.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace gridwise::forms
