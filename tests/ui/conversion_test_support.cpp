/*
 * Drives the main window as a user would for the conversion tests. SetClockZone fixes the process
 * time zone, OpenOn21June2005 opens both windows and types a fixed date, and Type, Press and Check
 * send real key and mouse events. Snapshot records each visible text, check mark and hint by
 * control name, so a test can compare the window before and after a command.
 */
#include "conversion_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <ctime>

namespace gridwise::test {

// tzset makes the C library reread TZ; without it, later local-time calls keep the old zone.
void SetClockZone(const char* tz) {
  qputenv("TZ", tz);
  tzset();
}

Windows OpenOn21June2005() {
  SetClockZone("UTC0");
  Windows windows = OpenWindows();
  TypeDate(*windows.form1, "21", "6", "2005");
  return windows;
}

QString Text(QWidget& window, const char* field) { return Find<QLineEdit>(window, field).text(); }

// Selecting all and deleting first makes keyClicks replace the old text instead of appending to
// it; an empty text leaves the field empty.
void Type(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClicks(&field, text);
}

void Type(QWidget& window, const char* field, const QString& text) {
  Type(Find<QLineEdit>(window, field), text);
}

void TypeDate(QWidget& window, const QString& day, const QString& month, const QString& year) {
  Type(window, "edDay", day);
  Type(window, "edMonth", month);
  Type(window, "edYear", year);
}

void Press(QWidget& window, const char* button) {
  QTest::mouseClick(&Find<QPushButton>(window, button), Qt::LeftButton);
}

void Check(QWidget& window, const QStringList& buttons) {
  for (const QString& name : buttons) {
    QTest::mouseClick(&Find<QRadioButton>(window, qPrintable(name)), Qt::LeftButton);
  }
}

// Unnamed controls and Qt's internal "qt_" children are skipped. A hint is stored under the name
// plus ".hint", so one control can give two entries.
QMap<QString, QString> Snapshot(QWidget& window) {
  QMap<QString, QString> state;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    const QString name = control->objectName();
    if (name.isEmpty() || name.startsWith("qt_")) continue;
    if (auto* field = qobject_cast<QLineEdit*>(control)) state[name] = field->text();
    if (auto* label = qobject_cast<QLabel*>(control)) state[name] = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable()) {
      state[name] = button->isChecked() ? "checked" : "unchecked";
    }
    if (!control->toolTip().isEmpty()) state[name + ".hint"] = control->toolTip();
  }
  return state;
}

}  // namespace gridwise::test
