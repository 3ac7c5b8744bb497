// The About window: its controls, where it appears, and how it hides and
// comes back.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "window_test_support.h"

using namespace gridwise::test;

namespace {

// Clicks the main form's BitBtn3 and waits for the About window to become active; qFatal stops the
// whole run, since every later check needs that window focused.
void OpenAbout(Windows& windows) {
  QTest::mouseClick(&Find<QPushButton>(*windows.form1, "BitBtn3"), Qt::LeftButton);
  if (!QTest::qWaitForWindowActive(windows.about.get())) qFatal("About window not active");
}

}  // namespace

class AboutWindowTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // Each row's tag is the control's object name, which controlTable reads back through
  // currentDataTag to find the control.
  void controlTable_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << QPoint(67, 13) << "Lattitude,Longtitude/Gridwise.";
    QTest::newRow("Label8") << QPoint(120, 33) << "Version 1.5       14 November 2005";
    QTest::newRow("Label5") << QPoint(102, 111) << "53.13024, -3.98165  =  SH 67431 61098";
    QTest::newRow("BitBtn1") << QPoint(161, 237) << "&Close";
  }

  void controlTable() {
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    Windows windows = OpenWindows();
    QWidget& control = Find<QWidget>(*windows.about, QTest::currentDataTag());
    QCOMPARE(control.pos(), place);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
      QCOMPARE(label->text(), text);
      // A label narrower than its size hint would clip its caption.
      QVERIFY2(label->width() >= label->sizeHint().width(), "caption cut off");
    } else {
      // Any control that is not a label is taken to be a push button, fixed at 75 by 25.
      QCOMPARE(qobject_cast<QPushButton*>(&control)->text(), text);
      QCOMPARE(control.size(), QSize(75, 25));
    }
  }

  void titleLineIsTenPointBoldItalicUnderlined() {
    Windows windows = OpenWindows();
    const QFont font = Find<QLabel>(*windows.about, "Label1").font();
    QCOMPARE(font.pointSize(), 10);
    QVERIFY(font.bold() && font.italic() && font.underline());
  }

  void opensAtItsDesignPlaceAsAToolWindow() {
    Windows windows = OpenWindows();
    OpenAbout(windows);
    gridwise::TAbout& about = *windows.about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About..."));
    // frameGeometry includes the window frame, so this is the outer top-left corner.
    QCOMPARE(about.frameGeometry().topLeft(), QPoint(460, 277));
    QCOMPARE(about.windowType(), Qt::Tool);
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The close button holds focus on opening, which the Enter and Space rows of closingHidesIt
    // rely on.
    QCOMPARE(QApplication::focusWidget(), &Find<QPushButton>(about, "BitBtn1"));
  }

  // Enter and Space press the focused close button, Alt+C presses it from
  // anywhere, the close box closes too; all of them hide, never destroy.
  void closingHidesIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifier");
    QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("alt_c") << int(Qt::Key_C) << int(Qt::AltModifier);
    // A key of 0 marks the row that calls close() instead of pressing a key.
    QTest::newRow("close_box") << 0 << 0;
  }

  void closingHidesIt() {
    QFETCH(int, key);
    QFETCH(int, modifier);
    Windows windows = OpenWindows();
    OpenAbout(windows);
    // QPointer turns null if the window is deleted, so the later check tells hiding apart from
    // destroying.
    QPointer<QWidget> about = windows.about.get();
    if (key == 0) {
      about->close();
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifier(modifier));
    }
    // QTRY_VERIFY keeps the event loop running until the window is hidden or the timeout passes.
    QTRY_VERIFY(!about->isVisible());
    QVERIFY(about);
    QVERIFY(windows.form1->isVisible());
  }

  void escapeDoesNothing() {
    Windows windows = OpenWindows();
    OpenAbout(windows);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(windows.about->isVisible());
  }

  void comesBackAtItsLastPlaceAndSize() {
    Windows windows = OpenWindows();
    OpenAbout(windows);
    gridwise::TAbout& about = *windows.about;
    about.move(300, 200);
    about.resize(450, 320);
    // Hiding and reopening must keep both the position and the size.
    const QRect moved = about.geometry();
    Find<QPushButton>(about, "BitBtn1").click();
    QVERIFY(!about.isVisible());
    OpenAbout(windows);
    QCOMPARE(about.geometry(), moved);
    // The controls keep their places in the larger window.
    QCOMPARE(Find<QPushButton>(about, "BitBtn1").pos(), QPoint(161, 237));
  }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
