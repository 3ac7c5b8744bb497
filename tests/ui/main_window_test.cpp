// The main window as the user meets it: its controls and first state, the
// keyboard, the spinners, "Stay on top" and the way to the About window.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <ctime>
#include <memory>
#include <vector>

#include "forms/up_down.h"
#include "window_test_support.h"

using gridwise::forms::UpDown;
using namespace gridwise::test;

namespace {

QStringList Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names << widget->objectName();
  return names;
}

// Presses Tab (or Shift+Tab) `count` times and names each control reached.
QStringList Walk(QWidget& window, Qt::KeyboardModifier modifier, int count) {
  QList<QWidget*> visited;
  for (int i = 0; i < count; ++i) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab, modifier);
    visited << window.focusWidget();
  }
  return Names(visited);
}

}  // namespace

class MainWindowTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void startsWithFirstTextsAndToday() {
    // The clock is read on both sides of the window's start, so a start that
    // spans midnight still finds its date among the two.
    const auto localDate = [] {
      const std::time_t now = std::time(nullptr);
      std::tm today{};
      localtime_r(&now, &today);
      return QStringList{QString::number(today.tm_mday), QString::number(today.tm_mon + 1),
                         QString::number(today.tm_year + 1900)};
    };
    const QStringList before = localDate();
    Windows windows = OpenWindows();
    const QStringList after = localDate();
    gridwise::TForm1& form = *windows.form1;
    QCOMPARE(form.windowTitle(), QStringLiteral("Lat./Long. <-> Gridwise v1.5 14 November 2005"));

    const QStringList shown{Find<QLineEdit>(form, "edDay").text(),
                            Find<QLineEdit>(form, "edMonth").text(),
                            Find<QLineEdit>(form, "edYear").text()};
    QVERIFY2(shown == before || shown == after, qPrintable(shown.join('.')));
    QCOMPARE(QString::number(Find<UpDown>(form, "UpDown1").Position()), shown[0]);

    for (const char* name : {"lblSunriseTime", "lblSunsetTime", "lblDST"}) {
      QVERIFY2(Find<QLabel>(form, name).text().isEmpty(), name);
    }
    for (QRadioButton* button : form.findChildren<QRadioButton*>()) QVERIFY(!button->isChecked());
    QVERIFY(!Find<QCheckBox>(form, "cbStayOnTop").isChecked());
    QVERIFY(!Find<QCheckBox>(form, "cbGps").isChecked());
    for (QWidget* control : form.findChildren<QWidget*>()) {
      QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(form.focusWidget(), &Find<QLineEdit>(form, "efLat"));
    QVERIFY(!windows.about->isVisible());
  }

  // Centred before it is first shown, when its frame is not known yet: off
  // by at most half the frame's width.
  void placedInTheCentre() {
    Windows windows = OpenWindows();
    const QWidget& form = *windows.form1;
    const QPoint offset = form.frameGeometry().center() - form.screen()->availableGeometry().center();
    const QSize frame = form.frameGeometry().size() - form.size();
    QVERIFY(qAbs(offset.x()) <= frame.width() / 2 + 1);
    QVERIFY(qAbs(offset.y()) <= frame.height() / 2 + 1);
  }

  // Every control lies inside the one that holds it, clear of its
  // neighbours, so none hides another or is cut off by the window's edge.
  // (A spinner's edge may share a column of pixels with the field beside it.)
  void controlsLieInsideTheirParentsApart() {
    Windows windows = OpenWindows();
    QList<QWidget*> parents{windows.form1.get()};
    for (QFrame* panel : windows.form1->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
      parents << panel;
    for (QWidget* parent : parents) {
      const QList<QWidget*> controls =
          parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      for (int i = 0; i < controls.size(); ++i) {
        const QWidget& control = *controls[i];
        QVERIFY2(parent->rect().contains(control.geometry()), qPrintable(control.objectName()));
        for (int j = i + 1; j < controls.size(); ++j) {
          const QRect inner = control.geometry().adjusted(1, 0, -1, 0);
          QVERIFY2(!inner.intersects(controls[j]->geometry()),
                   qPrintable(control.objectName() + " / " + controls[j]->objectName()));
        }
      }
    }
  }

  // Labels size themselves to their captions in the font at hand.
  void captionsAreNotCutOff() {
    Windows windows = OpenWindows();
    for (const QLabel* label : windows.form1->findChildren<QLabel*>()) {
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
  }

  // The fields that show a position's other forms are only written by the
  // commands; every other field takes typing.
  void onlyTheOtherFormsAreReadOnly() {
    Windows windows = OpenWindows();
    QStringList readOnly;
    for (const QLineEdit* field : windows.form1->findChildren<QLineEdit*>()) {
      if (field->isReadOnly()) readOnly << field->objectName();
    }
    readOnly.sort();
    QCOMPARE(readOnly, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4"}));
  }

  void spinnerRanges_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("field");
    QTest::newRow("UpDown1") << 1 << 31 << "edDay";
    QTest::newRow("UpDown2") << 1 << 12 << "edMonth";
    QTest::newRow("UpDown3") << 1900 << 2100 << "edYear";
  }

  // At either end a step moves nothing and raises nothing; one step back in
  // raises the event with the new value already in the field.
  void spinnerRanges() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, field);
    Windows windows = OpenWindows();
    auto& spinner = Find<UpDown>(*windows.form1, QTest::currentDataTag());
    auto& edit = Find<QLineEdit>(*windows.form1, qPrintable(field));
    QCOMPARE(spinner.Minimum(), minimum);
    QCOMPARE(spinner.Maximum(), maximum);
    QSignalSpy clicks(&spinner, &UpDown::Clicked);
    QString shownAtClick;
    connect(&spinner, &UpDown::Clicked, this, [&] { shownAtClick = edit.text(); });

    spinner.SetPosition(maximum);
    QTest::mouseClick(&Find<QToolButton>(spinner, "up"), Qt::LeftButton);
    QCOMPARE(edit.text(), QString::number(maximum));
    spinner.SetPosition(minimum);
    QTest::mouseClick(&Find<QToolButton>(spinner, "down"), Qt::LeftButton);
    QCOMPARE(edit.text(), QString::number(minimum));
    QCOMPARE(clicks.count(), 0);

    QTest::mouseClick(&Find<QToolButton>(spinner, "up"), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(shownAtClick, QString::number(minimum + 1));
  }

  // The day spinner allows 31 in every month; a number typed into the field
  // is where the next step starts.
  void upAndDownKeysStepTheSpinner() {
    Windows windows = OpenWindows();
    auto& day = Find<QLineEdit>(*windows.form1, "edDay");
    QSignalSpy clicks(&Find<UpDown>(*windows.form1, "UpDown1"), &UpDown::Clicked);
    day.setFocus();
    day.setText("30");
    QTest::keyClick(&day, Qt::Key_Up);
    QCOMPARE(day.text(), QStringLiteral("31"));
    QTest::keyClick(&day, Qt::Key_Up);
    QCOMPARE(day.text(), QStringLiteral("31"));
    QTest::keyClick(&day, Qt::Key_Down);
    QCOMPARE(day.text(), QStringLiteral("30"));
    QCOMPARE(clicks.count(), 2);
  }

  void tabOrder_data() {
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("order");
    const QStringList head = {"efLong", "efOSGB", "BitBtn1", "BitBtn2", "BitBtn3",
                              "BitBtn4", "btnCalcSRS", "edDay", "edMonth", "edYear"};
    const QStringList tail = {"Edit1", "Edit2", "Edit3", "Edit4", "cbStayOnTop", "cbGps", "efLat"};
    QTest::newRow("no_radio_checked") << QStringList{} << head + tail;
    QTest::newRow("north_checked") << QStringList{"rbNorth"} << head + QStringList{"rbNorth"} + tail;
    QTest::newRow("south_and_east_checked")
        << QStringList{"rbSouth", "rbEast"} << head + QStringList{"rbSouth", "rbEast"} + tail;
    QTest::newRow("west_checked") << QStringList{"rbWest"} << head + QStringList{"rbWest"} + tail;
  }

  // Tab goes round the Tab column from efLat and back; Shift+Tab goes the
  // same way backwards. Unchecked radio buttons are passed over.
  void tabOrder() {
    QFETCH(QStringList, checked);
    QFETCH(QStringList, order);
    Windows windows = OpenWindows();
    gridwise::TForm1& form = *windows.form1;
    for (const QString& name : checked) Find<QRadioButton>(form, qPrintable(name)).setChecked(true);
    Find<QLineEdit>(form, "efLat").setFocus();

    QCOMPARE(Walk(form, Qt::NoModifier, order.size()), order);

    QStringList backwards(order.rbegin() + 1, order.rend());
    backwards << order.last();
    QCOMPARE(Walk(form, Qt::ShiftModifier, order.size()), backwards);
  }

  void radioPairsAreExclusiveWithNoWayBack() {
    Windows windows = OpenWindows();
    gridwise::TForm1& form = *windows.form1;
    auto& north = Find<QRadioButton>(form, "rbNorth");
    auto& south = Find<QRadioButton>(form, "rbSouth");
    auto& east = Find<QRadioButton>(form, "rbEast");
    QTest::mouseClick(&north, Qt::LeftButton);
    QTest::mouseClick(&east, Qt::LeftButton);
    QVERIFY(north.isChecked() && east.isChecked());
    QTest::mouseClick(&south, Qt::LeftButton);
    QVERIFY(south.isChecked() && !north.isChecked());
    QVERIFY(east.isChecked());  // the other panel keeps its own
    QTest::mouseClick(&south, Qt::LeftButton);
    QVERIFY(south.isChecked());  // clicking it again does not uncheck it
    QCOMPARE(form.focusWidget(), &south);
  }

  // Enter outside a button presses "&About...": the About window opens and
  // nothing is converted.
  void enterOutsideButtonsPressesAbout_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"efLat", "efOSGB", "Edit2", "edYear", "cbStayOnTop"}) {
      QTest::newRow(name) << name;
    }
    QTest::newRow("rbNorth") << "rbNorth";
  }

  void enterOutsideButtonsPressesAbout() {
    QFETCH(QString, control);
    Windows windows = OpenWindows();
    gridwise::TForm1& form = *windows.form1;
    QWidget& focused = Find<QWidget>(form, qPrintable(control));
    if (auto* radio = qobject_cast<QRadioButton*>(&focused)) radio->setChecked(true);
    focused.setFocus();
    QSignalSpy converts(&Find<QPushButton>(form, "BitBtn1"), &QPushButton::clicked);
    QTest::keyClick(&focused, Qt::Key_Return);
    QVERIFY(windows.about->isVisible());
    QCOMPARE(Find<QLineEdit>(form, "efOSGB").text(), QStringLiteral("su7986234478"));
    QCOMPARE(converts.count(), 0);
  }

  void enterOnAButtonPressesThatButton() {
    Windows windows = OpenWindows();
    auto& sunButton = Find<QPushButton>(*windows.form1, "btnCalcSRS");
    QSignalSpy clicks(&sunButton, &QPushButton::clicked);
    sunButton.setFocus();
    QTest::keyClick(&sunButton, Qt::Key_Enter);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!windows.about->isVisible());
  }

  void escapePressesNothing() {
    Windows windows = OpenWindows();
    gridwise::TForm1& form = *windows.form1;
    // Owned here, so a failing check does not leak them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
      spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    for (const char* name : {"efLat", "BitBtn3", "BitBtn2"}) {
      QWidget& focused = Find<QWidget>(form, name);
      focused.setFocus();
      QTest::keyClick(&focused, Qt::Key_Escape);
    }
    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    QVERIFY(form.isVisible());
    QVERIFY(!windows.about->isVisible());
  }

  void acceleratorsPressTheirButtons_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("BitBtn1") << int(Qt::Key_L);
    QTest::newRow("BitBtn3") << int(Qt::Key_A);
    QTest::newRow("BitBtn2") << int(Qt::Key_C);
  }

  void acceleratorsPressTheirButtons() {
    QFETCH(int, key);
    Windows windows = OpenWindows();
    QSignalSpy clicks(&Find<QPushButton>(*windows.form1, QTest::currentDataTag()),
                      &QPushButton::clicked);
    QTest::keyClick(windows.form1.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
  }

  void aboutButtonShowsOneAboutWindow() {
    Windows windows = OpenWindows();
    auto& aboutButton = Find<QPushButton>(*windows.form1, "BitBtn3");
    QTest::mouseClick(&aboutButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(windows.about.get()));
    QTest::mouseClick(&aboutButton, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), windows.about.get());
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      shown += window->isVisible() && window->objectName() == "About";
    }
    QCOMPARE(shown, 1);
    QVERIFY(windows.form1->isVisible() && windows.form1->isEnabled());  // not modal
  }

  // The flag toggles; the window keeps its place and size and stays shown.
  void stayOnTopKeepsPlaceAndSize() {
    Windows windows = OpenWindows();
    gridwise::TForm1& form = *windows.form1;
    form.setGeometry(form.geometry().translated(13, 7));
    const QRect place = form.geometry();
    auto& stayOnTop = Find<QCheckBox>(form, "cbStayOnTop");
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    stayOnTop.setFocus();
    for (const bool onTop : {true, false}) {
      QTest::keyClick(&stayOnTop, Qt::Key_Space);  // the keyboard user stays where they were
      QCOMPARE(stayOnTop.isChecked(), onTop);
      QCOMPARE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
      QVERIFY(form.isVisible());
      QCOMPARE(form.geometry(), place);
      QTRY_VERIFY(form.isActiveWindow());
      QCOMPARE(QApplication::focusWidget(), &stayOnTop);
    }
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
