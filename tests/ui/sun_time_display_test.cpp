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

}  // namespace

class SunTimeDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitialiseTestApplication(); }

  // "Sun Rise/Set" with the position typed and no hemisphere button checked.
  void sunTimes_data() {
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QStringList>("date");  // day, month, year as typed
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("sunrise");
    QTest::addColumn<QString>("sunset");
    const QString lon = "-3.98165";
    const QString lat = "53.13024";
    auto row = [](const char* tag, const char* tz, QStringList date, QString longitude,
                  QString latitude, const char* sunrise, const char* sunset) {
      QTest::newRow(tag) << tz << date << longitude << latitude << sunrise << sunset;
    };
    // The daylight-saving hour belongs to the moment, not to the date shown.
    row("june_flag0", kWinter, {"21", "6", "2005"}, lon, lat, "03:48", "20:46");
    row("june_flag1", kSummer, {"21", "6", "2005"}, lon, lat, "04:48", "21:46");
    row("december_flag0", kWinter, {"21", "12", "2005"}, lon, lat, "08:27", "16:00");
    row("december_flag1", kSummer, {"21", "12", "2005"}, lon, lat, "09:27", "17:00");
    // Texts that are not plain numbers.
    row("day_abc", kWinter, {"abc", "6", "2005"}, lon, lat, "03:56", "20:31");
    row("blank_21st_plus6_AD", kWinter, {" 21st", "+6", "2005 AD"}, lon, lat, "03:48", "20:46");
    row("31_february", kWinter, {"31", "2", "2005"}, lon, lat, "06:57", "17:57");
    row("month_13", kWinter, {"1", "13", "2005"}, lon, lat, "08:29", "16:09");
    row("all_empty", kWinter, {"", "", ""}, lon, lat, "07:46", "16:21");
    row("year_2_comma_005", kWinter, {"21", "6", "2,005"}, lon, lat, "03:46", "20:32");
    // Times outside 0..24 hours.
    row("sydney_flag0", kWinter, {"21", "12", "2005"}, "150", "-33.9", "-5:-14", "09:10");
    row("sydney_flag1", kSummer, {"21", "12", "2005"}, "150", "-33.9", "-4:-14", "10:10");
    row("alaska_flag0", kWinter, {"21", "6", "2005"}, "-150", "61.2", "12:20", "31:43");
    row("alaska_flag1", kSummer, {"21", "6", "2005"}, "-150", "61.2", "13:20", "32:43");
    row("date_line", kWinter, {"21", "6", "2005"}, "180", "0", "-6:-1", "06:05");
    row("east_60_flag0", kWinter, {"21", "6", "2005"}, "60", lat, "00:-27", "16:30");
    row("east_60_flag1", kSummer, {"21", "6", "2005"}, "60", lat, "01:-27", "17:30");
    row("east_55", kWinter, {"21", "6", "2005"}, "55", lat, "00:-7", "16:50");
    // Days without sunrise and sunset, whatever the flag; no sunset shown.
    row("polar_night", kSummer, {"21", "12", "2005"}, "15", "80", "Sun below horizon", "");
    row("midnight_sun", kWinter, {"21", "6", "2005"}, "15", "80", "Sun above horizon", "");
    // A position that is not a number has no clock time.
    row("longitude_inf", kWinter, {"21", "6", "2005"}, "inf", lat, "--:--", "--:--");
    row("latitude_nan", kWinter, {"21", "6", "2005"}, lon, "nan", "--:--", "--:--");
  }

  void sunTimes() {
    QFETCH(QString, tz);
    QFETCH(QStringList, date);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, sunrise);
    QFETCH(QString, sunset);
    SetClockZone(qPrintable(tz));
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    TypeDate(form, date[0], date[1], date[2]);
    Type(form, "efLong", longitude);
    Type(form, "efLat", latitude);
    Press(form, "btnCalcSRS");
    QCOMPARE(Shown(form, "lblSunriseTime"), sunrise);
    QCOMPARE(Shown(form, "lblSunsetTime"), sunset);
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

  // A date number beyond 32 bits reads as the nearest 32-bit number.
  void dateNumbersSaturateTo32Bits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saturated");
    QTest::newRow("year_too_large") << "99999999999" << "2147483647";
    QTest::newRow("year_too_small") << "-99999999999" << "-2147483648";
  }

  void dateNumbersSaturateTo32Bits() {
    QFETCH(QString, typed);
    QFETCH(QString, saturated);
    SetClockZone(kWinter);
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    QStringList shown[2];
    for (int i = 0; i < 2; ++i) {
      TypeDate(form, "21", "6", i == 0 ? typed : saturated);
      Press(form, "btnCalcSRS");
      shown[i] << Shown(form, "lblSunriseTime") << Shown(form, "lblSunsetTime");
    }
    QVERIFY(!shown[0][0].isEmpty());
    QCOMPARE(shown[0], shown[1]);
  }
};

QTEST_MAIN(SunTimeDisplayTest)
#include "sun_time_display_test.moc"
