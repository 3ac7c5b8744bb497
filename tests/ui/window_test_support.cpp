/*
 * Test fixtures built from the program's own start-up pieces: the application prepared as the
 * program prepares it, both windows created and linked, and a lookup of an open error box.
 */
#include "window_test_support.h"

#include <QApplication>
#include <QMessageBox>

#include "forms/application.h"
#include "forms/windows1252.h"
#include "start_up.h"

namespace gridwise::test {

void InitialiseTestApplication() { forms::InitialiseApplication(kApplicationTitle); }

Windows OpenWindows() {
  Windows windows;
  windows.form1 = std::make_unique<TForm1>();
  windows.about = std::make_unique<TAbout>();
  windows.form1->SetAboutWindow(windows.about.get());
  windows.form1->show();
  // Stops the whole run, since keyboard and focus tests mean nothing until the main window is
  // active.
  if (!QTest::qWaitForWindowActive(windows.form1.get())) qFatal("main window not active");
  return windows;
}

QString Shown(std::string_view windows1252) { return forms::FromWindows1252(windows1252); }

QWidget* OpenErrorBox() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "ErrorBox" && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace gridwise::test
