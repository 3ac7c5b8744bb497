// The "GPS (WGS84)" box and a position pasted whole, in the real window. Sun
// times are for 21 June 2005 with the clock outside daylight-saving time.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "conversion_test_support.h"

using namespace gridwise::test;

namespace {

bool Checked(QWidget& form, const char* button) {
  return Find<QAbstractButton>(form, button).isChecked();
}

// Pastes `text` over the whole field with Ctrl+V, as a user would.
void Paste(QWidget& form, const char* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  auto& edit = Find<QLineEdit>(form, field);
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

// What is typed with "GPS (WGS84)" ticked (an empty text is not typed), and
// the button then pressed.
struct TypedRow {
  QString latitude, longitude, reference;
  const char* button = "";
};

// A position pasted into `field`, and the latitude and longitude texts it
// leaves in the two fields.
struct PastedRow {
  const char* field = "";
  QString pasted, latitude, longitude;
};

}  // namespace

Q_DECLARE_METATYPE(TypedRow)
Q_DECLARE_METATYPE(PastedRow)

class GpsWindowTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // Under "Stay on top", unticked whenever the window opens, also after it
  // was ticked in an earlier window: nothing is remembered.
  void boxUnderStayOnTopUnticked() {
    for (int run = 0; run < 2; ++run) {
      Windows windows = OpenWindows();
      auto& gps = Find<QCheckBox>(*windows.form1, "cbGps");
      QCOMPARE(gps.geometry(), QRect(330, 108, 97, 17));
      QCOMPARE(gps.text(), QStringLiteral("&GPS (WGS84)"));
      QVERIFY(!gps.isChecked());
      QVERIFY(gps.toolTip().isEmpty());
      gps.setChecked(true);
    }
  }

  // Next after "Stay on top" in the tab order; Alt+G ticks and unticks it.
  void tabOrderAndAltG() {
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    auto& stayOnTop = Find<QCheckBox>(form, "cbStayOnTop");
    auto& gps = Find<QCheckBox>(form, "cbGps");
    stayOnTop.setFocus();
    QTest::keyClick(&stayOnTop, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &gps);
    QTest::keyClick(&gps, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &Find<QLineEdit>(form, "efLat"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &gps);

    Find<QLineEdit>(form, "efLat").setFocus();
    for (const bool ticked : {true, false}) {
      QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
      QTRY_COMPARE(gps.isChecked(), ticked);
    }
    QVERIFY(!stayOnTop.isChecked());
    QVERIFY(!windows.about->isVisible());
  }

  // Ticked: the fields are GPS positions, the reference OSTN15's; unticked
  // again, the window's own figures come back.
  void calculateOsgbBothWays() {
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(Checked(form, "cbGps"));
    Press(form, "BitBtn1");
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SH 67512 61064"));
    QCOMPARE(Find<QLabel>(form, "lblSunriseTime").text(), QStringLiteral("03:48"));
    QCOMPARE(Find<QLabel>(form, "lblSunsetTime").text(), QStringLiteral("20:46"));
    QCOMPARE(Text(form, "efLat"), QStringLiteral("53.13024"));  // as typed
    QCOMPARE(Text(form, "efLong"), QStringLiteral("-3.98165"));

    QTest::mouseClick(&Find<QCheckBox>(form, "cbGps"), Qt::LeftButton);
    QVERIFY(!Checked(form, "cbGps"));
    Press(form, "BitBtn1");
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SH 67431 61098"));
  }

  // "Calc Lat./Long." ticked writes the ETRS89 position in every form, and
  // "Calculate OSGB" takes it back: to the metre next door, since the field
  // holds 5 decimals (0.67 m east-west here), as the round trip without GPS.
  void calcLatLongRoundTrip() {
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Find<QCheckBox>(form, "cbGps").setChecked(true);
    Type(form, "efOSGB", "SH 67512 61064");
    Press(form, "BitBtn4");
    QCOMPARE(Text(form, "efLat"), QStringLiteral(" 53.13024"));
    QCOMPARE(Text(form, "efLong"), QStringLiteral("  3.98166"));
    QCOMPARE(Text(form, "Edit4"), Shown("53\xBA 07' 48.86\""));
    QCOMPARE(Text(form, "Edit2"), Shown("003\xBA 58' 53.96\""));
    QCOMPARE(Find<QLineEdit>(form, "efLat").toolTip(), Shown("53\xBA 07' 48.86\"\n53\xBA 07.81"));
    QVERIFY(Checked(form, "rbNorth") && Checked(form, "rbWest"));
    QCOMPARE(Find<QLabel>(form, "lblSunriseTime").text(), QStringLiteral("03:48"));
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SH 67512 61064"));

    Press(form, "BitBtn1");
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SH 67511 61064"));
  }

  void outsideOstn15_data() {
    QTest::addColumn<TypedRow>("row");
    QTest::newRow("paris") << TypedRow{"48.8566", "2.3522", "", "BitBtn1"};
    QTest::newRow("north_of_the_nodes") << TypedRow{"", "", "HP 99999 99999", "BitBtn4"};
  }

  // Beyond the OSTN15 nodes the grid field says so, either way.
  void outsideOstn15() {
    QFETCH(TypedRow, row);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Find<QCheckBox>(form, "cbGps").setChecked(true);
    if (!row.latitude.isEmpty()) Type(form, "efLat", row.latitude);
    if (!row.longitude.isEmpty()) Type(form, "efLong", row.longitude);
    if (!row.reference.isEmpty()) Type(form, "efOSGB", row.reference);
    Press(form, row.button);
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("Outside OSTN15"));
  }

  // A position pasted whole into either field goes into both, with one
  // button of each pair checked to match, whatever they showed before; the
  // rest of the window stays as it was.
  void pasteFillsBothFields_data() {
    QTest::addColumn<PastedRow>("row");
    const auto row = [](const char* tag, const char* field, const char* pasted,
                        const char* latitude, const char* longitude) {
      QTest::newRow(tag) << PastedRow{field, QString::fromUtf8(pasted), latitude, longitude};
    };
    row("comma_blank", "efLat", "53.13024, -3.98165", "53.13024", "3.98165");
    row("blank", "efLat", "53.13024 -3.98165", "53.13024", "3.98165");
    row("letters", "efLat", "53.13024N 3.98165W", "53.13024", "3.98165");
    row("dms", "efLat", "53°07'48.9\"N 3°58'53.9\"W", "53.13025", "3.98163889");
    row("dms_primes", "efLat", "53°07′48.9″N, 3°58′53.9″W", "53.13025", "3.98163889");
    row("into_longitude", "efLong", "53.13024, -3.98165", "53.13024", "3.98165");
  }

  void pasteFillsBothFields() {
    QFETCH(PastedRow, row);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Check(form, {"rbSouth", "rbEast"});
    const QString reference = Text(form, "efOSGB");
    const QString degMin = Text(form, "Edit3");
    Paste(form, row.field, row.pasted);
    QCOMPARE(Text(form, "efLat"), row.latitude);
    QCOMPARE(Text(form, "efLong"), row.longitude);
    QVERIFY(Checked(form, "rbNorth") && !Checked(form, "rbSouth"));
    QVERIFY(Checked(form, "rbWest") && !Checked(form, "rbEast"));
    QCOMPARE(Text(form, "efOSGB"), reference);
    QCOMPARE(Text(form, "Edit3"), degMin);
    QVERIFY(Find<QLabel>(form, "lblSunriseTime").text().isEmpty());

    // "Calculate OSGB" reads it as pasted: west, not the east checked before.
    Press(form, "BitBtn1");
    QVERIFY2(Text(form, "efOSGB").startsWith("SH 674"), qPrintable(Text(form, "efOSGB")));
  }

  // One number pasted, a pair typed key by key, or text that is no pair:
  // the field keeps it as it came, and nothing else changes.
  void onlyAPastedPairIsSplit_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal_comma_pasted") << false << "51,1035";
    QTest::newRow("one_number_pasted") << false << "53.13024";
    QTest::newRow("degrees_and_minutes_pasted") << false << "53 07.81";
    QTest::newRow("reference_pasted") << false << "SH 67431 61098";
    QTest::newRow("pair_typed") << true << "53.13024 -3.98165";
  }

  void onlyAPastedPairIsSplit() {
    QFETCH(bool, typed);
    QFETCH(QString, text);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    const auto before = Snapshot(form);
    if (typed) {
      Type(form, "efLat", text);
    } else {
      Paste(form, "efLat", text);
    }
    auto expected = before;
    expected["efLat"] = text;
    QCOMPARE(Snapshot(form), expected);
  }
};

QTEST_MAIN(GpsWindowTest)
#include "gps_window_test.moc"
