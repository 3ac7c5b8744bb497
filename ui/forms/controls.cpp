/*
 * Thin wrappers over the Qt calls the windows make on their controls, with every text converted
 * between Windows-1252 and QString here. Captions resize their labels, hints take the
 * application's display time, and the window helpers show, centre and pin windows.
 */
#include "forms/controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "forms/application.h"
#include "forms/windows1252.h"

namespace gridwise::forms {

std::string GetText(const QLineEdit& field) { return ToWindows1252(field.text()); }

void SetText(QLineEdit& field, std::string_view text) {
  field.setText(FromWindows1252(text));
  field.setCursorPosition(0);  // show the start of a text longer than the field
}

namespace {

// adjustSize keeps the left edge, so a right-aligned label is moved back to its old right edge: a
// label at x=100 and 50 wide that becomes 70 wide moves to x=80.
void FitToText(QLabel& label) {
  const QRect before = label.geometry();
  label.adjustSize();
  if (label.alignment().testFlag(Qt::AlignRight)) {
    label.move(before.left() + before.width() - label.width(), before.top());
  }
}

}  // namespace

std::string GetCaption(const QLabel& label) { return ToWindows1252(label.text()); }

void SetCaption(QLabel& label, std::string_view text) {
  label.setText(FromWindows1252(text));
  FitToText(label);
}

void FitLabels(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) FitToText(*label);
}

std::string GetHint(const QWidget& control) { return ToWindows1252(control.toolTip()); }

void SetHint(QWidget& control, std::string_view text) {
  control.setToolTip(FromWindows1252(text));
  control.setToolTipDuration(HintDisplayTime());
}

void ShowWindow(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void PlaceInCentre(QWidget& window) {
  // A window not yet on a screen uses the primary one; with no screen at all it stays where it is.
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(0, 0), window.frameSize());
  // The frame size is centred, so the caption bar counts, within the area left free of panels.
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void SetStayOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  QWindow* const native = window.windowHandle();
  if (!native) {
    window.setWindowFlags(flags);  // takes effect when the window is first shown
    return;
  }
  // Tell the existing native window (the window manager's "above" state):
  // setting the widget's flags would re-create it, hidden, elsewhere and
  // without the focus.
  window.overrideWindowFlags(flags);
  // The widget's flags are updated first, so later reads of windowFlags agree with the native
  // window.
  native->setFlags(flags);
}

void MakeCloseButton(QPushButton& button, QWidget& window) {
  button.setIcon(window.style()->standardIcon(QStyle::SP_DialogCloseButton));
  QObject::connect(&button, &QPushButton::clicked, &window, &QWidget::close);
}

}  // namespace gridwise::forms
