// The command line: every option with its value forms, and the usage errors
// that must stop the run before any output.
#include "cli/app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"

namespace {

using namespace gridwise::cli;
using gridwise::Datum;
using gridwise::DatumTransform;
using gridwise::GridModel;

// Puts the program name in front as argv[0], since ParseCommandLine takes argc and argv as main
// gets them; the pointers in args stay valid for the whole call.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "gridwise-cli");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsReadStandardInputAsLatLong) {
  // An empty argument list is a Convert run, not a usage error; sunDate is empty, so no sun times
  // are asked for.
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::Convert);
  EXPECT_EQ(line.options.convert.input, InputKind::LatLong);
  EXPECT_FALSE(line.options.convert.sunDate);
  EXPECT_FALSE(line.options.output.header);
  EXPECT_TRUE(line.options.files.empty());
}

TEST(Options, ValuesAsNextArgumentOrAfterEquals) {
  // Values come either as the next argument (--input en) or after '=' (--sun=2005-06-21); "-"
  // stays a file operand, and after "--" even "--b.txt" is a file, not an option.
  const CommandLine line = Parse({"--input", "en", "--sun=2005-06-21", "--header", "a.txt",
                                  "-", "--", "--b.txt"});
  // ASSERT stops the test here if parsing failed and prints the parser's error, so the fields
  // below are read only from a successful parse.
  ASSERT_EQ(line.action, Action::Convert) << line.error;
  EXPECT_EQ(line.options.convert.input, InputKind::EastNorth);
  ASSERT_TRUE(line.options.convert.sunDate);
  EXPECT_EQ(line.options.convert.sunDate->year, 2005);
  EXPECT_EQ(line.options.convert.sunDate->month, 6);
  EXPECT_EQ(line.options.convert.sunDate->day, 21);
  EXPECT_TRUE(line.options.output.header);
  EXPECT_EQ(line.options.files, (std::vector<std::string>{"a.txt", "-", "--b.txt"}));
}

TEST(Options, SunTimesInUkCivilTimeUnlessUtIsAsked) {
  const CommandLine local = Parse({"--sun", "2024-03-31"});
  ASSERT_EQ(local.action, Action::Convert) << local.error;
  EXPECT_EQ(local.options.output.sunClock, SunClock::UkCivil);
  ASSERT_TRUE(local.options.convert.sunZone);  // Europe/London from the system's database
  // 1711846800 is 2024-03-31 01:00:00 UT, the second the UK clocks go forward: that second and the
  // one before it must give different abbreviations, which needs Europe/London's rules from the
  // system's database.
  EXPECT_EQ(local.options.convert.sunZone->At(1711846800).abbreviation, "BST");  // 01:00 UT
  EXPECT_EQ(local.options.convert.sunZone->At(1711846799).abbreviation, "GMT");
  EXPECT_EQ(Parse({"--sun-time=local", "--sun", "2024-03-31"}).options.output.sunClock,
            SunClock::UkCivil);

  const CommandLine ut = Parse({"--sun-time", "ut", "--sun", "2024-03-31"});
  ASSERT_EQ(ut.action, Action::Convert) << ut.error;
  EXPECT_EQ(ut.options.output.sunClock, SunClock::Universal);
  // With ut no zone is looked up, so sunZone stays empty.
  EXPECT_FALSE(ut.options.convert.sunZone);
}

TEST(Options, ThreadsInEveryForm) {
  // The value of -j is read in all three forms: as the next argument, attached to the short
  // option, and after '=' on the long one.
  for (const auto& args : {std::vector<const char*>{"-j", "3"}, std::vector<const char*>{"-j3"},
                           std::vector<const char*>{"--threads=3"}}) {
    const CommandLine line = Parse(args);
    ASSERT_EQ(line.action, Action::Convert) << line.error;
    EXPECT_EQ(line.options.threads, 3u);
  }
  EXPECT_EQ(Parse({}).options.threads, 0u);  // one per processor
}

TEST(Options, ProgressForcedEitherWayTheLastOneCounting) {
  // Without either option the choice is Auto; of --progress and --no-progress the last one given
  // counts, so --no-progress then --progress gives On.
  EXPECT_EQ(Parse({}).options.progress, ProgressChoice::Auto);
  EXPECT_EQ(Parse({"--progress"}).options.progress, ProgressChoice::On);
  EXPECT_EQ(Parse({"--no-progress"}).options.progress, ProgressChoice::Off);
  EXPECT_EQ(Parse({"--no-progress", "--progress"}).options.progress, ProgressChoice::On);
  // --progress takes no value, so "=yes" is a usage error rather than a way to choose On.
  EXPECT_EQ(Parse({"--progress=yes"}).action, Action::UsageError);
}

TEST(Options, InputStringsInOrder) {
  // Each --input-string is kept in the order given; "53 -3" after '=' stays one string with its
  // blank and its minus sign.
  const CommandLine line = Parse({"--input-string", "SH 1 2", "--input-string=53 -3"});
  ASSERT_EQ(line.action, Action::Convert);
  EXPECT_EQ(line.options.inputStrings, (std::vector<std::string>{"SH 1 2", "53 -3"}));
}

TEST(Options, GisOptionsInEveryForm) {
  const CommandLine line =
      Parse({"-p3", "--centre", "--square", "--datum=wgs84", "--lonlat", "--angles", "dms",
             "--latin1", "--format", "csv"});
  ASSERT_EQ(line.action, Action::Convert) << line.error;
  const Options& o = line.options;
  // -p3 attaches the precision to the short option; without -p the default is 5, as the Defaults
  // test checks.
  EXPECT_EQ(o.convert.gridDigits, 3);
  EXPECT_TRUE(o.convert.squareCentre);
  EXPECT_TRUE(o.convert.lettersNameSquare);
  EXPECT_TRUE(o.output.squareColumn);
  // --datum=wgs84 is stored as Datum::Etrs89, the same value that --datum etrs89 gives below.
  EXPECT_EQ(o.convert.conversion.datum, Datum::Etrs89);
  EXPECT_TRUE(o.convert.longitudeFirst);
  EXPECT_EQ(o.output.angles, AngleForm::Dms);
  EXPECT_TRUE(o.output.latin1);
  EXPECT_EQ(o.output.format, OutputFormat::Csv);
  EXPECT_EQ(Parse({"--precision", "1"}).options.convert.gridDigits, 1);
  // The spelling --center sets the same field as --centre.
  EXPECT_EQ(Parse({"--center"}).options.convert.squareCentre, true);
  EXPECT_EQ(Parse({"--datum", "etrs89"}).options.convert.conversion.datum, Datum::Etrs89);
  EXPECT_EQ(Parse({"--format=geojson"}).options.output.format, OutputFormat::GeoJson);
}

// Latitudes and longitudes are GPS positions unless --datum says otherwise
// (--window reads OSGB36, as the window does); the rest as it always was.
TEST(Options, Defaults) {
  const Options o = Parse({}).options;
  EXPECT_EQ(o.convert.gridDigits, 5);
  EXPECT_FALSE(o.convert.squareCentre || o.convert.lettersNameSquare || o.output.squareColumn);
  EXPECT_EQ(o.convert.conversion.datum, Datum::Etrs89);
  EXPECT_EQ(o.convert.conversion.transform, DatumTransform::Ostn15);
  // The default grid is OrdnanceSurvey; --window changes it to GridModel::Window, as the next test
  // shows.
  EXPECT_EQ(o.convert.conversion.grid, GridModel::OrdnanceSurvey);
  EXPECT_FALSE(o.convert.longitudeFirst);
  EXPECT_EQ(o.output.angles, AngleForm::Numbers);
  EXPECT_EQ(o.output.format, OutputFormat::Tsv);
}

TEST(Options, GridAndTransformChoices) {
  // --datum wgs84 after --window keeps the GPS datum, so --transform is allowed; without it
  // --window reads OSGB36, and --transform is then a usage error (transform_with_window_osgb36 in
  // the table).
  const Options o = Parse({"--window", "--datum", "wgs84", "--transform=helmert"}).options;
  EXPECT_EQ(o.convert.conversion.grid, GridModel::Window);
  EXPECT_EQ(o.convert.conversion.datum, Datum::Etrs89);
  EXPECT_EQ(o.convert.conversion.transform, DatumTransform::Helmert);
  // The order of options does not matter: --transform before --datum=etrs89 is taken, and in the
  // table a later --datum osgb36 still rejects an earlier --transform, so the pair is checked
  // after all options are read.
  const CommandLine ostn15 = Parse({"--transform", "ostn15", "--datum=etrs89"});
  ASSERT_EQ(ostn15.action, Action::Convert) << ostn15.error;
  EXPECT_EQ(ostn15.options.convert.conversion.transform, DatumTransform::Ostn15);
  EXPECT_EQ(Parse({"--window"}).options.convert.conversion.datum, Datum::Osgb36);
  EXPECT_EQ(Parse({"--datum", "osgb36"}).options.convert.conversion.datum, Datum::Osgb36);
  EXPECT_EQ(Parse({"--datum=wgs84", "--datum=osgb36"}).options.convert.conversion.datum,
            Datum::Osgb36);  // the last one given
  // --transform alone takes the default GPS datum.
  const CommandLine helmert = Parse({"--transform", "helmert"});
  // --transform alone is no usage error, because the default datum is the GPS one that --transform
  // works on.
  ASSERT_EQ(helmert.action, Action::Convert) << helmert.error;
  EXPECT_EQ(helmert.options.convert.conversion.datum, Datum::Etrs89);
  EXPECT_EQ(helmert.options.convert.conversion.transform, DatumTransform::Helmert);
}

TEST(Options, TableLayoutOptions) {
  // The delimiter names map onto dialects whatever the file's extension: semicolon to Semicolon,
  // tab to Tsv, comma to Csv.
  const Options o = Parse({"--delimiter", "semicolon", "--excel", "t.csv"}).options;
  EXPECT_EQ(o.delimiter, TableDialect::Semicolon);
  EXPECT_EQ(o.spreadsheet, SpreadsheetForm::Excel);
  EXPECT_EQ(Parse({"--delimiter=tab", "t.csv"}).options.delimiter, TableDialect::Tsv);
  EXPECT_EQ(Parse({"--delimiter=comma", "t.tsv"}).options.delimiter, TableDialect::Csv);
  EXPECT_FALSE(Parse({}).options.delimiter);  // found from each header
  EXPECT_EQ(Parse({}).options.spreadsheet, SpreadsheetForm::FollowInput);
  // The last of --excel and --no-excel counts, as a later option overrides.
  EXPECT_EQ(Parse({"--excel", "--no-excel"}).options.spreadsheet, SpreadsheetForm::Plain);
  EXPECT_EQ(Parse({"--no-excel", "--excel"}).options.spreadsheet, SpreadsheetForm::Excel);
  // Tables of any kind together, or anything in GeoJSON: no usage error.
  EXPECT_EQ(Parse({"a.csv", "b.tsv", "c.gpx"}).action, Action::Convert);
  EXPECT_EQ(Parse({"a.txt", "b.csv", "--format", "geojson"}).action, Action::Convert);
  // --in-format csv reads the .txt file as a table too, so both files give rows with the same
  // columns.
  EXPECT_EQ(Parse({"a.txt", "b.csv", "--in-format", "csv"}).action, Action::Convert);
}

TEST(Options, HelpWinsOverVersion) {
  // -V and --version are the same option; with -h or --help anywhere in the arguments, before or
  // after them, help is chosen.
  EXPECT_EQ(Parse({"-V"}).action, Action::Version);
  EXPECT_EQ(Parse({"--version"}).action, Action::Version);
  EXPECT_EQ(Parse({"--version", "-h"}).action, Action::Help);
  EXPECT_EQ(Parse({"--help", "--version"}).action, Action::Help);
}

// One row of the usage-error table: name becomes the test's name, args leave out the program name
// (Parse adds it), and error is the whole message, compared exactly.
struct UsageCase {
  const char* name;
  std::vector<const char*> args;
  const char* error;
};

// Each name must be unique and made of letters, digits and underscores, as GoogleTest requires of
// parameter names. The rows show the parser's rules: short options do not combine ("-hx" is
// unknown as a whole), numbers are range-checked (-j from 1 to 64, -p from 1 to 5), and a date
// must be a day of the calendar before its span is tested, so 1900-02-28, a real day, is refused
// only for the span.
const UsageCase kUsageErrors[] = {
    {"unknown_long", {"--frobnicate", "3"}, "unknown option '--frobnicate'"},
    {"unknown_short", {"-x"}, "unknown option '-x'"},
    {"missing_value", {"--sun"}, "--sun needs a value"},
    {"value_on_flag", {"--header=yes"}, "--header takes no value"},
    {"threads_zero", {"-j0"}, "--threads: '0' is not a number from 1 to 64"},
    {"threads_word", {"--threads", "many"}, "--threads: 'many' is not a number from 1 to 64"},
    {"flag_with_attached_value", {"-hx"}, "unknown option '-hx'"},
    {"bad_input_kind", {"--input", "utm"}, "--input: 'utm' is not 'latlong', 'en' or 'auto'"},
    {"strings_and_files", {"--input-string", "SH 1 2", "a.txt"},
     "--input-string and FILE operands cannot be mixed"},
    {"precision_zero", {"-p0"}, "--precision: '0' is not a number from 1 to 5"},
    {"precision_six", {"--precision=6"}, "--precision: '6' is not a number from 1 to 5"},
    {"precision_word", {"-p", "ten"}, "--precision: 'ten' is not a number from 1 to 5"},
    {"bad_datum", {"--datum", "ed50"}, "--datum: 'ed50' is not 'osgb36', 'wgs84' or 'etrs89'"},
    {"bad_transform", {"--datum=wgs84", "--transform", "ntv2"},
     "--transform: 'ntv2' is not 'ostn15' or 'helmert'"},
    {"window_with_value", {"--window=yes"}, "--window takes no value"},
    {"bad_format", {"--format", "json"}, "--format: 'json' is not 'tsv', 'csv', 'geojson' or 'gpx'"},
    {"bad_in_format", {"--in-format", "xls"}, "--in-format: 'xls' is not 'csv', 'tsv', 'gpx' or 'lines'"},
    {"empty_columns", {"--columns", " , "}, "--columns: ' , ' holds no column name or number"},
    {"columns_of_lines", {"--columns", "2", "--in-format", "lines"},
     "--columns chooses the columns of a table; the input is read as lines"},
    {"columns_of_strings", {"--columns", "2", "--input-string", "SH 1 2"},
     "--columns chooses the columns of a table; the input is read as lines"},
    {"table_strings", {"--in-format", "csv", "--input-string", "a"},
     "--in-format reads files and standard input; each --input-string is a line"},
    {"latin1_in_gpx", {"--format=gpx", "--latin1"},
     "--latin1 cannot go with --format gpx: GPX text is UTF-8"},
    {"bad_angles", {"--angles=d"}, "--angles: 'd' is not 'dd', 'dm' or 'dms'"},
    {"bad_delimiter", {"--delimiter", ","}, "--delimiter: ',' is not 'comma', 'semicolon' or 'tab'"},
    {"delimiter_of_strings", {"--delimiter", "tab", "--input-string", "SH 1 2"},
     "--delimiter separates the fields of a table; the input is read as lines"},
    {"delimiter_of_gpx", {"--delimiter", "tab", "--in-format", "gpx"},
     "--delimiter separates the fields of a table; the input is read as GPX"},
    {"delimiter_of_text_files", {"--delimiter", "tab", "a.txt", "b.txt"},
     "--delimiter separates the fields of a table; the input is read as lines"},
    {"excel_with_gpx", {"--format=gpx", "--excel"},
     "--excel lays out tsv and csv output; it cannot go with --format gpx"},
    {"no_excel_with_geojson", {"--no-excel", "--format=geojson"},
     "--no-excel lays out tsv and csv output; it cannot go with --format geojson"},
    {"lines_then_table", {"a.txt", "b.csv"},
     "a.txt is read as lines and b.csv as a table: their rows have different columns, so one "
     "tsv or csv output cannot hold both; convert them in separate runs, name one reading for "
     "all with --in-format, or write --format geojson or gpx"},
    {"flag_centre_with_value", {"--centre=1"}, "--centre takes no value"},
    // Options that contradict each other stop the run before any output.
    {"lonlat_with_eastings", {"--lonlat", "--input", "en"},
     "--lonlat orders latitude/longitude input; it cannot go with --input en"},
    {"transform_with_window_osgb36", {"--window", "--transform", "helmert"},
     "--transform chooses how GPS positions reach the grid; --window reads OSGB36 unless "
     "--datum wgs84 or etrs89 is given (or the input is GPX, or --format geojson or gpx writes "
     "GPS positions)"},
    {"transform_with_osgb36", {"--datum=wgs84", "--transform=ostn15", "--datum", "osgb36"},
     "--transform chooses how GPS positions reach the grid; with --datum osgb36 it goes only "
     "with GPX input or --format geojson or gpx, whose positions are on GPS"},
    {"transform_with_osgb36_to_csv", {"--datum", "osgb36", "--transform", "helmert", "--format", "csv"},
     "--transform chooses how GPS positions reach the grid; with --datum osgb36 it goes only "
     "with GPX input or --format geojson or gpx, whose positions are on GPS"},
    {"latin1_in_json", {"--format=geojson", "--latin1"},
     "--latin1 cannot go with --format geojson: JSON text is UTF-8"},
    {"date_form", {"--sun", "21/06/2005"}, "--sun: '21/06/2005' is not a date of the form YYYY-MM-DD"},
    {"date_short_month", {"--sun", "2005-6-21"}, "--sun: '2005-6-21' is not a date of the form YYYY-MM-DD"},
    {"date_not_in_calendar", {"--sun", "2005-02-29"}, "--sun: '2005-02-29' is not a day of the calendar"},
    {"date_month_13", {"--sun", "2005-13-01"}, "--sun: '2005-13-01' is not a day of the calendar"},
    // The sun model's day count drops the century leap rule: wrong days there.
    {"date_before_span", {"--sun", "1900-02-28"},
     "--sun: '1900-02-28' is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar"},
    {"date_after_span", {"--sun", "2100-03-01"},
     "--sun: '2100-03-01' is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar"},
};

// An empty fixture: each instance gets one UsageCase through GetParam.
class OptionsUsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(OptionsUsageErrors, SayWhatIsWrong) {
  // The action must be UsageError and the error text must match word for word, so any change to a
  // message needs the same change in its row.
  const CommandLine line = Parse(GetParam().args);
  EXPECT_EQ(line.action, Action::UsageError);
  EXPECT_EQ(line.error, GetParam().error);
}

// CaseName names each instance after its row, as
// Table/OptionsUsageErrors.SayWhatIsWrong/unknown_long, so --gtest_filter can pick out one row.
INSTANTIATE_TEST_SUITE_P(Table, OptionsUsageErrors, ::testing::ValuesIn(kUsageErrors),
                         gridwise::test::CaseName());

}  // namespace
