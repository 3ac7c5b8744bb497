// The six commands end to end, typed and clicked in the real window. Sun
// times are for 21 June 2005 with the clock outside daylight-saving time
// unless a case says otherwise.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "conversion_test_support.h"

using namespace gridwise::test;

using Texts = QMap<QString, QString>;

namespace {

// The entries of `after` that differ from `before`.
Texts Changes(const Texts& before, const Texts& after) {
  Texts changed;
  for (auto it = after.begin(); it != after.end(); ++it) {
    if (before.value(it.key()) != it.value()) changed[it.key()] = it.value();
  }
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (!after.contains(it.key())) changed[it.key()] = "(gone)";
  }
  return changed;
}

void ClickArrow(QWidget& window, const char* spinner, const char* arrow) {
  QTest::mouseClick(&Find<QToolButton>(Find<QWidget>(window, spinner), arrow), Qt::LeftButton);
}

// The position typed, the hemisphere buttons checked, and what "Calculate
// OSGB" then changes.
struct OsgbRow {
  QString latitude, longitude;
  QStringList checked;
  Texts changes;
};

}  // namespace

Q_DECLARE_METATYPE(OsgbRow)

class ConversionTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // "Calculate OSGB" writes the reference and the sun times and nothing
  // else: the fields keep their texts as typed, whatever sign the checked
  // hemisphere buttons gave the numbers.
  void calculateOsgb_data() {
    QTest::addColumn<OsgbRow>("row");
    auto row = [](const char* tag, QString lat, QString lon, QStringList checked,
                  const char* reference, const char* sunrise, const char* sunset) {
      Texts changes{{"efOSGB", reference}, {"lblSunriseTime", sunrise}};
      if (*sunset) changes["lblSunsetTime"] = sunset;
      QTest::newRow(tag) << OsgbRow{lat, lon, checked, changes};
    };
    row("first_state", "53.13024", "-3.98165", {}, "SH 67431 61098", "03:48", "20:46");
    row("west_makes_positive_west", "53.13024", "3.98165", {"rbWest"}, "SH 67431 61098", "03:48", "20:46");
    row("south_and_east", "53.13024", "-3.98165", {"rbSouth", "rbEast"}, "Outside grid", "07:59", "15:32");
    // Outside the letter grid the field says so; the sun times still show.
    // The full table of the command is in window_commands_test.cpp.
    row("latitude_inf", "inf", "-3.98165", {}, "Outside grid", "--:--", "--:--");
  }

  void calculateOsgb() {
    QFETCH(OsgbRow, row);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Type(form, "efLat", row.latitude);
    Type(form, "efLong", row.longitude);
    Check(form, row.checked);
    const Texts before = Snapshot(form);
    Press(form, "BitBtn1");
    QCOMPARE(Changes(before, Snapshot(form)), row.changes);
  }

  // "Calc Lat./Long." writes the eight texts, checks one button of each
  // pair and shows the sun times of the signed position; efOSGB keeps the
  // reference as typed. No other control gets a hint.
  void calcLatLong_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<Texts>("changes");
    // A coordinate's decimal field, the fields of its minutes and seconds
    // forms, and the decimal field's hint.
    struct Forms {
      const char *decimal, *minutes, *seconds, *hint;
    };
    // The twelve texts of a reference north and west of Greenwich.
    const auto northWest = [](Forms lat, Forms lon, const char* sunrise, const char* sunset) {
      Texts texts{{"rbNorth", "checked"}, {"rbWest", "checked"},
                  {"lblSunriseTime", sunrise}, {"lblSunsetTime", sunset}};
      const auto put = [&](const char* field, const char* minutes, const char* seconds,
                           const Forms& forms) {
        texts[field] = QString::fromUtf8(forms.decimal);
        texts[minutes] = QString::fromUtf8(forms.minutes);
        texts[seconds] = QString::fromUtf8(forms.seconds);
        texts[field + QStringLiteral(".hint")] = QString::fromUtf8(forms.hint);
      };
      put("efLat", "Edit3", "Edit4", lat);
      put("efLong", "Edit1", "Edit2", lon);
      return texts;
    };
    QTest::newRow("SH_67431_61098") << "SH 67431 61098" << northWest(
        {" 53.13024", "53º 07.81", "53º 07' 48.85\"", "53º 07' 48.85\"\n53º 07.81"},
        {"  3.98166", "003º 58.90", "003º 58' 53.96\"", "03º 58' 53.96\" \n3º 58.90"},
        "03:48", "20:46");
    QTest::newRow("su7986234478") << "su7986234478" << northWest(
        {" 51.10350", "51º 06.21", "51º 06' 12.59\"", "51º 06' 12.59\"\n51º 06.21"},
        {"  0.85921", "000º 51.55", "000º 51' 33.14\"", "00º 51' 33.14\" \n0º 51.55"},
        "03:48", "20:22");
    // Only what the sample gives of this one: the eastern hemisphere.
    QTest::newRow("TG_12345_12345") << "TG 12345 12345" << Texts{
        {"efLong", "  1.14071"}, {"rbNorth", "checked"}, {"rbEast", "checked"},
        {"lblSunriseTime", "03:31"}, {"lblSunsetTime", "20:23"}};
  }

  void calcLatLong() {
    QFETCH(QString, reference);
    QFETCH(Texts, changes);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Type(form, "efOSGB", reference);
    const Texts before = Snapshot(form);
    Press(form, "BitBtn4");
    const Texts changed = Changes(before, Snapshot(form));
    for (auto it = changes.begin(); it != changes.end(); ++it) {
      QCOMPARE(changed.value(it.key()), it.value());
    }
    // Eight texts, two check marks, two sun times: nothing else.
    QCOMPARE(changed.keys().size(), 12);
    for (const char* name : {"efLat", "efLong", "Edit1", "Edit2", "Edit3", "Edit4",
                             "efLat.hint", "efLong.hint", "lblSunriseTime", "lblSunsetTime"}) {
      QVERIFY2(changed.contains(name), name);
    }
    QCOMPARE(Find<QLineEdit>(form, "efLat").toolTipDuration(), 60000);
  }

  // A reference that does not parse: the message in efOSGB and nothing else
  // changes, also what earlier commands wrote. The message itself holds more
  // than two letters.
  void parseMessagesChangeNothingElse_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("message");
    QTest::newRow("seven_digits") << "SH 6743 611" << "Wrong numbers";
    QTest::newRow("one_letter") << "S 674 611" << "Wrong letters";
    QTest::newRow("no_digits") << "SH" << "Wrong numbers";
    QTest::newRow("the_numbers_message") << "Wrong numbers" << "Wrong letters";
  }

  void parseMessagesChangeNothingElse() {
    QFETCH(QString, reference);
    QFETCH(QString, message);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Type(form, "efOSGB", "SH 67431 61098");
    Press(form, "BitBtn4");
    Type(form, "efOSGB", reference);
    const Texts before = Snapshot(form);
    Press(form, "BitBtn4");
    QCOMPARE(Changes(before, Snapshot(form)), (Texts{{"efOSGB", message}}));
  }

  // The sun-only commands read the position with the hemisphere buttons:
  // after "Calc Lat./Long." of a western position they show the western
  // times 03:48 and 20:46, not the mirrored 03:16 and 20:14. The reference is
  // taken back with a December date, so every row must write the June times.
  void sunCommandsFollowTheHemisphereButtons_data() {
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<QString>("spinner");  // empty: "Sun Rise/Set"
    QTest::addColumn<QString>("arrow");
    QTest::newRow("btnCalcSRS") << QStringList{"21", "6", "2005"} << "" << "";
    QTest::newRow("UpDown1") << QStringList{"20", "6", "2005"} << "UpDown1" << "up";
    QTest::newRow("UpDown2") << QStringList{"21", "7", "2005"} << "UpDown2" << "down";
    QTest::newRow("UpDown3") << QStringList{"21", "6", "2004"} << "UpDown3" << "up";
  }

  void sunCommandsFollowTheHemisphereButtons() {
    QFETCH(QStringList, date);
    QFETCH(QString, spinner);
    QFETCH(QString, arrow);
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    TypeDate(form, "21", "12", "2005");
    Type(form, "efOSGB", "SH 67431 61098");
    Press(form, "BitBtn4");
    QCOMPARE(Find<QLabel>(form, "lblSunriseTime").text(), QStringLiteral("08:27"));

    TypeDate(form, date[0], date[1], date[2]);
    if (spinner.isEmpty()) {
      Press(form, "btnCalcSRS");
    } else {
      ClickArrow(form, qPrintable(spinner), qPrintable(arrow));
    }
    QCOMPARE(Find<QLineEdit>(form, "edDay").text(), QStringLiteral("21"));
    QCOMPARE(Find<QLineEdit>(form, "edMonth").text(), QStringLiteral("6"));
    QCOMPARE(Find<QLineEdit>(form, "edYear").text(), QStringLiteral("2005"));
    QCOMPARE(Find<QLabel>(form, "lblSunriseTime").text(), QStringLiteral("03:48"));
    QCOMPARE(Find<QLabel>(form, "lblSunsetTime").text(), QStringLiteral("20:46"));
  }

  // The day spinner writes the new day and then computes for it; at 31 it
  // neither moves nor computes.
  void daySpinnerStepsAndStopsAt31() {
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Texts before = Snapshot(form);
    ClickArrow(form, "UpDown1", "up");
    QCOMPARE(Changes(before, Snapshot(form)),
             (Texts{{"edDay", "22"}, {"lblSunriseTime", "03:49"}, {"lblSunsetTime", "20:46"}}));

    Type(form, "edDay", "31");
    before = Snapshot(form);
    ClickArrow(form, "UpDown1", "up");
    QCOMPARE(Changes(before, Snapshot(form)), Texts{});
  }

  void sunTimesOfEmptyPositionFields() {
    Windows windows = OpenOn21June2005();
    QWidget& form = *windows.form1;
    Type(form, "efLat", "");
    Type(form, "efLong", "");
    Press(form, "btnCalcSRS");
    QCOMPARE(Find<QLabel>(form, "lblSunriseTime").text(), QStringLiteral("05:58"));
    QCOMPARE(Find<QLabel>(form, "lblSunsetTime").text(), QStringLiteral("18:05"));
  }

  // What a person sees: open the window, press "Calculate OSGB" (here by its
  // accelerator, Alt+L), and today's sun times come with the reference.
  void altLConvertsTheFirstPositionWithTodaysSunTimes() {
    SetClockZone("UTC0");
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(Find<QLineEdit>(form, "efOSGB").text(), QStringLiteral("SH 67431 61098"));
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(Find<QLabel>(form, "lblSunriseTime").text()).hasMatch());
    QVERIFY(!windows.about->isVisible());
  }
};

QTEST_MAIN(ConversionTest)
#include "conversion_test.moc"
