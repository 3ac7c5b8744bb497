// Helpers shared by the window tests: the two windows as start-up makes them,
// and lookups of controls by their design names.
#pragma once

#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string_view>

#include "about_window.h"
#include "main_window.h"

namespace gridwise::test {

// Prepares the application object as the program does (title, fonts).
void InitialiseTestApplication();

// The base of the window test objects: Qt Test runs this slot of the base
// before the first test of each one.
class WindowTestCase : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitialiseTestApplication(); }
};

// Both windows, created in start-up order and linked; the main window shown
// and active, with the focus where the program puts it.
struct Windows {
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TAbout> about;
};
Windows OpenWindows();

// The control of `window` with this design name; fails the test if missing.
template <class Control>
Control& Find(QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (!control) qFatal("no control %s in %s", name, qPrintable(window.objectName()));
  return *control;
}

// A Windows-1252 text of the core as the widgets show it.
QString Shown(std::string_view windows1252);

// The error box of the application, if one is open.
QWidget* OpenErrorBox();

}  // namespace gridwise::test
