#include "forms/controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "forms/application.h"
#include "forms/windows1252.h"

namespace gridwise::forms {

std::string GetText(const QLineEdit& field) { return ToWindows1252(field.text()); }

void SetText(QLineEdit& field, std::string_view text) {
  field.setText(FromWindows1252(text));
  field.setCursorPosition(0);  // show the start of a text longer than the field
}

namespace {

void FitToText(QLabel& label) {
  const QRect before = label.geometry();
  label.adjustSize();
  if (label.alignment().testFlag(Qt::AlignRight)) {
    label.move(before.left() + before.width() - label.width(), before.top());
  }
}

}  // namespace

void SetCaption(QLabel& label, std::string_view text) {
  label.setText(FromWindows1252(text));
  FitToText(label);
}

void FitLabels(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) FitToText(*label);
}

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
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(0, 0), window.frameSize());
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void SetStayOnTop(QWidget& window, bool onTop) {
  const QRect place = window.geometry();
  const bool shown = window.isVisible();
  // Changing the flag re-creates the native window, hidden and possibly
  // elsewhere: put it back where it was.
  window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  window.setGeometry(place);
  if (shown) window.show();
}

void MakeCloseButton(QPushButton& button, QWidget& window) {
  button.setIcon(window.style()->standardIcon(QStyle::SP_DialogCloseButton));
  QObject::connect(&button, &QPushButton::clicked, &window, &QWidget::close);
}

}  // namespace gridwise::forms
