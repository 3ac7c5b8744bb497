// The window under a comma-decimal locale, as a German desktop starts it: the
// locale is made for the test (localedef into a scratch LOCPATH, no root
// needed) and set in the environment before the application starts, so the
// C library's printf and strtod would use the comma. The window still writes
// every number with a point, and reads a typed decimal comma as the point.
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <string>

#include "conversion_test_support.h"

using namespace gridwise::test;

namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

// A digit, a comma and a digit: a number written with a decimal comma.
bool HasDecimalComma(const QString& text) {
  static const QRegularExpression comma("[0-9],[0-9]");
  return comma.match(text).hasMatch();
}

}  // namespace

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InitialiseTestApplication();
    SetClockZone("UTC0");
    // The application took the locale from the environment at its start.
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
  }

  // "Calc Lat./Long." then "Calculate OSGB" gives back the square, and no
  // text the window writes has a decimal comma.
  void roundTripGivesBackTheSquare() {
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    TypeDate(form, "21", "6", "2005");
    Type(form, "efOSGB", "SU 79862 34478");
    Press(form, "BitBtn4");
    const QMap<QString, QString> there = Snapshot(form);
    QCOMPARE(there.value("efLat"), QStringLiteral(" 51.10350"));
    QCOMPARE(there.value("efLong"), QStringLiteral("  0.85921"));
    Press(form, "BitBtn1");
    // Back within the metre of the window's inverse: the 1 m square to the west.
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SU 79861 34478"));
    QMap<QString, QString> all = there;
    all.insert(Snapshot(form));
    for (auto it = all.begin(); it != all.end(); ++it)
      QVERIFY2(!HasDecimalComma(it.value()), qPrintable(it.key() + ": " + it.value()));
  }

  // A comma typed as the decimal separator is read as the point.
  void typedDecimalCommasAreRead() {
    Windows windows = OpenWindows();
    QWidget& form = *windows.form1;
    TypeDate(form, "21", "6", "2005");
    Type(form, "efLat", "51,1035");
    Type(form, "efLong", "0,85921");
    Check(form, {"rbWest"});
    Press(form, "BitBtn1");
    QCOMPARE(Text(form, "efOSGB"), QStringLiteral("SU 79861 34478"));
  }
};

// The locale is made and chosen before the application object exists, as it
// would be for a user's session.
int main(int argc, char* argv[]) {
  QTemporaryDir locales;
  if (!locales.isValid()) qFatal("no scratch directory for the locale");
  const std::string made = locales.path().toStdString() + "/" + kCommaLocale;
  const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "'";
  if (std::system(command.c_str()) != 0) qFatal("localedef failed (Debian package locales)");
  setenv("LOCPATH", qPrintable(locales.path()), 1);
  setenv("LC_ALL", kCommaLocale, 1);
  setenv("LANG", kCommaLocale, 1);
  QApplication application(argc, argv);
  LocaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
