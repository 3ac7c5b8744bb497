// The sun times in the window: the date fields read as atol() reads them,
// the clock texts with the daylight-saving hour of the moment of the call,
// times outside 0..24 hours, and days when the sun neither rises nor sets.
#include <QLabel>
#include <QTest>

#include "conversion_test_support.h"

using namespace gridwise::test;

namespace {

constexpr const char* kWinter = "UTC0";                 // flag 0
constexpr const char* kSummer = "GMT0BST,0/0,J365/25";  // flag 1 all year

QString Shown(QWidget& window, const char* label) { return Find<QLabel>(window, label).text(); }

// The clock's zone, the date (day, month, year as typed), the position, and
// the two times shown.
struct SunRow {
  QString tz;
  QStringList date;
  QString longitude, latitude;
  QString sunrise, sunset;
};

}  // namespace

Q_DECLARE_METATYPE(SunRow)

class SunTimeDisplayTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // "Sun Rise/Set" with the position typed and no hemisphere button checked.
  void sunTimes_data() {
    QTest::addColumn<SunRow>("row");
    const QString lon = "-3.98165";
    const QString lat = "53.13024";
    auto row = [](const char* tag, const char* tz, QStringList date, QString longitude,
                  QString latitude, const char* sunrise, const char* sunset) {
      QTest::newRow(tag) << SunRow{tz, date, longitude, latitude, sunrise, sunset};
    };
    // The wiring only: the date and position fields read, the flag of the
    // moment applied, the message of a day without sunset; the full table of
    // the command is in window_commands_test.cpp.
    row("june_flag0", kWinter, {"21", "6", "2005"}, lon, lat, "03:48", "20:46");
    row("june_flag1", kSummer, {"21", "6", "2005"}, lon, lat, "04:48", "21:46");
    row("blank_21st_plus6_AD", kWinter, {" 21st", "+6", "2005 AD"}, lon, lat, "03:48", "20:46");
    row("polar_night", kSummer, {"21", "12", "2005"}, "15", "80", "Sun below horizon", "");
    row("longitude_inf", kWinter, {"21", "6", "2005"}, "inf", lat, "--:--", "--:--");
  }

  void sunTimes() {
    QFETCH(SunRow, row);
    SetClockZone(qPrintable(row.tz));
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    TypeDate(form, row.date[0], row.date[1], row.date[2]);
    Type(form, "efLong", row.longitude);
    Type(form, "efLat", row.latitude);
    Press(form, "btnCalcSRS");
    QCOMPARE(Shown(form, "lblSunriseTime"), row.sunrise);
    QCOMPARE(Shown(form, "lblSunsetTime"), row.sunset);
    QVERIFY(Shown(form, "lblDST").isEmpty());  // nothing ever writes it
  }

  // Outcomes -1 and +1 clear the sunset, so no time of an earlier date or
  // place stands beside the message.
  void noSunsetOfAnEarlierDayIsLeft() {
    SetClockZone(kWinter);
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    TypeDate(form, "21", "6", "2005");
    Press(form, "btnCalcSRS");
    QCOMPARE(Shown(form, "lblSunsetTime"), QStringLiteral("20:46"));
    Type(form, "efLat", "80");
    Type(form, "efLong", "15");
    Press(form, "btnCalcSRS");
    QCOMPARE(Shown(form, "lblSunriseTime"), QStringLiteral("Sun above horizon"));
    QCOMPARE(Shown(form, "lblSunsetTime"), QString());
    // The message is shown whole, over the "Set : " caption.
    auto& message = Find<QLabel>(form, "lblSunriseTime");
    QVERIFY(message.width() >= message.sizeHint().width());
  }
};

QTEST_MAIN(SunTimeDisplayTest)
#include "sun_time_display_test.moc"
