// The spinner: a vertical pair of up/down arrows bound to an edit field
// against whose right edge it stands. It is not a spin box: the field stays
// an ordinary edit field that takes any typed text.
#pragma once

#include <QWidget>

#include "forms/spin_range.h"

class QLineEdit;
class QToolButton;

namespace gridwise::forms {

class UpDown : public QWidget {
  Q_OBJECT
  // Set from the form description, in this order.
  Q_PROPERTY(int minimum READ Minimum WRITE SetMinimum)
  Q_PROPERTY(int maximum READ Maximum WRITE SetMaximum)
  Q_PROPERTY(int position READ Position WRITE SetPosition)

 public:
  enum class Direction { Up, Down };
  Q_ENUM(Direction)

  explicit UpDown(QWidget* parent = nullptr);

  // Binds the field: it shows the position from now on, and its Up and Down
  // keys step the spinner as the arrows do.
  void SetAssociate(QLineEdit* field);

  int Minimum() const noexcept { return range_.minimum; }
  int Maximum() const noexcept { return range_.maximum; }
  void SetMinimum(int minimum) noexcept { range_.minimum = minimum; }
  void SetMaximum(int maximum) noexcept { range_.maximum = maximum; }

  int Position() const noexcept { return position_; }
  // From code: clamps to the range and writes the field; raises no event.
  void SetPosition(int position);

  // A step of the user's. A number typed into the field within the range
  // is taken as the position first. When the position moves, the field shows
  // it and then Clicked is raised; at an end of the range nothing happens.
  void Step(Direction direction);

 signals:
  void Clicked(gridwise::forms::UpDown::Direction direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPosition();

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* associate_ = nullptr;
  SpinRange range_;
  int position_ = 0;
};

}  // namespace gridwise::forms
