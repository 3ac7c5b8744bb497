// The program from start to end: the message loop ends with the main window,
// also while the About window is open, and start-up failures end it cleanly.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "forms/application.h"
#include "start_up.h"
#include "window_test_support.h"

using namespace gridwise::test;

namespace {

QWidget* TopLevel(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name) return window;
  }
  return nullptr;
}

// Once the loop runs: opens the About window, then does `close` to the main window.
void OpenAboutThen(std::function<void(QWidget& form1)> close) {
  QTimer::singleShot(0, [close] {
    QWidget* form1 = TopLevel("Form1");
    if (!form1) {  // fail without hanging the loop
      QApplication::quit();
      QFAIL("no main window");
    }
    Find<QPushButton>(*form1, "BitBtn3").click();
    QVERIFY(TopLevel("About")->isVisible());
    close(*form1);
  });
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void closeButtonEndsTheProgramWithAboutOpen() {
    OpenAboutThen([](QWidget& form1) { Find<QPushButton>(form1, "BitBtn2").click(); });
    QCOMPARE(gridwise::RunGridwise(), 0);
    QVERIFY(!TopLevel("Form1") && !TopLevel("About"));  // both destroyed
  }

  void altCEndsTheProgram() {
    OpenAboutThen([](QWidget& form1) {
      form1.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&form1));
      QTest::keyClick(&form1, Qt::Key_C, Qt::AltModifier);
    });
    QCOMPARE(gridwise::RunGridwise(), 0);
  }

  void closingFromTheFrameEndsTheProgram() {
    OpenAboutThen([](QWidget& form1) { form1.close(); });
    QCOMPARE(gridwise::RunGridwise(), 0);
  }

  // An exception escaping start-up is shown in the "Gridwise" box, and the
  // program ends with code 0 once the box is closed.
  void startUpFailureIsShownAndEndsWithZero() {
    gridwise::forms::InitialiseApplication(gridwise::kApplicationTitle);
    QString caption;
    QString message;
    QTimer::singleShot(0, [&] {
      QWidget* box = OpenErrorBox();
      QVERIFY(box);
      caption = box->windowTitle();
      message = Find<QLabel>(*box, "qt_msgbox_label").text();
      box->close();
    });
    const int code = gridwise::forms::RunStartUp([] { throw std::runtime_error("no screen"); });
    QCOMPARE(code, 0);
    QCOMPARE(caption, QStringLiteral("Gridwise"));
    QCOMPARE(message, QStringLiteral("no screen"));
  }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
