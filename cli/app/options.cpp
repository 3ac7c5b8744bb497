/*
 * Turns gridwise-cli's arguments into a CommandLine. Each argument is either a FILE operand or an
 * option, matched by long or short name in KnownOptions. Its value is taken after '=', attached to
 * a short name, or from the next argument, and Apply then writes it into Options or sets the
 * action. After the loop, ParseCommandLine fills the default datum and rejects combinations that
 * cannot work together, using InputFiles to learn how each input will be read. The first problem
 * returns a fresh CommandLine with action UsageError and its message. Help and Version skip every
 * combination check.
 */
#include "cli/app/options.h"

#include <algorithm>
#include <charconv>

#include "geodesy/status_words.h"
#include "records/worker_threads.h"
#include "sun/sun_dates.h"
#include "sun/system_time_zone.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs
namespace {

// The tag that Apply switches on; more than one spelling can share a tag, as --centre and --center
// do.
enum class OptionId {
  Help, Version, Header, Input, InputString, Sun, Threads,
  Precision, Centre, Square, Datum, LonLat, Angles, Latin1, Format,
  Transform, SunTime,
  Window,
  // Tables and GPX files.
  InFormat, Columns, Delimiter, Excel, NoExcel,
  Progress, NoProgress,
};

// One row of the option table: shortName '\0' cannot match a short option, because arg[1] is never
// '\0' for an argument of two or more characters.
struct OptionInfo {
  std::string_view longName;
  char shortName;  // '\0' for none
  bool takesValue;
  OptionId id;
};


// Lookup scans this table linearly and keeps the last match, so if a name appeared twice the later
// row would win.
constexpr OptionInfo KnownOptions[] = {
    {"help", 'h', false, OptionId::Help},
    {"version", 'V', false, OptionId::Version},
    {"header", '\0', false, OptionId::Header},
    {"input", '\0', true, OptionId::Input},
    {"input-string", '\0', true, OptionId::InputString},
    {"sun", '\0', true, OptionId::Sun},
    {"sun-time", '\0', true, OptionId::SunTime},
    {"threads", 'j', true, OptionId::Threads},
    {"precision", 'p', true, OptionId::Precision},
    {"centre", '\0', false, OptionId::Centre},
    {"center", '\0', false, OptionId::Centre},
    {"square", '\0', false, OptionId::Square},
    {"datum", '\0', true, OptionId::Datum},
    {"lonlat", '\0', false, OptionId::LonLat},
    {"angles", '\0', true, OptionId::Angles},
    {"latin1", '\0', false, OptionId::Latin1},
    {"format", '\0', true, OptionId::Format},
    {"transform", '\0', true, OptionId::Transform},
    {"window", '\0', false, OptionId::Window},
    // Tables and GPX files.
    {"in-format", '\0', true, OptionId::InFormat},
    {"columns", '\0', true, OptionId::Columns},
    {"delimiter", '\0', true, OptionId::Delimiter},
    {"excel", '\0', false, OptionId::Excel},
    {"no-excel", '\0', false, OptionId::NoExcel},
    {"progress", '\0', false, OptionId::Progress},
    {"no-progress", '\0', false, OptionId::NoProgress},
};

// Reads a whole number from first to last; false for anything else.
bool ReadCount(std::string_view value, unsigned first, unsigned last, unsigned& count) {
  // from_chars takes no sign or leading space, so "+3" and " 3" fail, and a value too large for
  // unsigned fails with result_out_of_range.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
  // The parse must consume the whole value, so "3x" and the empty string fail; with first 1 and
  // last 5, "5" passes and "6" fails.
  return ec == std::errc{} && end == value.data() + value.size() && count >= first &&
         count <= last;
}

// One of the words an option takes: its index in words, or false.
template <std::size_t N>
bool ReadWord(std::string_view option, std::string_view value,
              const std::string_view (&words)[N], std::size_t& index, std::string& error) {
  // On success index is the match's position, which callers use to index arrays kept in the same
  // order as words.
  for (index = 0; index < N; ++index)
    if (words[index] == value) return true;
  error = "--" + std::string(option) + ": '" + std::string(value) + "' is not ";
  for (std::size_t i = 0; i < N; ++i) {
    // Joins the choices as "'a', 'b' or 'c'": for N=3, i=0 adds nothing, i=1 adds ", ", and i=2
    // adds " or "; for N=2 the result is "'local' or 'ut'".
    error += i == 0 ? "" : i + 1 == N ? " or " : ", ";
    error += "'" + std::string(words[i]) + "'";
  }
  return false;
}

// Applies one option; false (with error set) for a bad value.
bool Apply(OptionId id, std::string_view value, CommandLine& line) {
  Options& o = line.options;
  switch (id) {
    case OptionId::Help:
      line.action = Action::Help;
      return true;
    // --help outranks --version in either order: Help overwrites Version, but Version never
    // overwrites Help.
    case OptionId::Version:
      if (line.action != Action::Help) line.action = Action::Version;
      return true;
    case OptionId::Header:
      o.output.header = true;
      return true;
    case OptionId::Input:
      if (value == "latlong") {
        o.convert.input = InputKind::LatLong;
      } else if (value == "en") {
        o.convert.input = InputKind::EastNorth;
      } else if (value == "auto") {
        o.convert.input = InputKind::Auto;
      } else {
        line.error = "--input: '" + std::string(value) + "' is not 'latlong', 'en' or 'auto'";
        return false;
      }
      return true;
    case OptionId::InputString:
      // Each --input-string appends, so repeats keep their order rather than replacing one
      // another.
      o.inputStrings.emplace_back(value);
      return true;
    case OptionId::Sun: {
      CalendarDate date;
      // ReadSunDate writes its own reason into line.error, and here it gains the option's name as
      // a prefix.
      if (!ReadSunDate(value, date, line.error)) {
        line.error = "--sun: " + line.error;
        return false;
      }
      o.convert.sunDate = date;
      // A --sun date also turns the sun columns on, so no separate option is needed for them.
      o.output.sunColumns = true;
      return true;
    }
    case OptionId::SunTime: {
      constexpr std::string_view words[] = {"local", "ut"};
      // Parallel to words: "local" picks UkCivil and "ut" picks Universal. The choice is stored on
      // line and reaches the output settings only when --sun is given.
      constexpr SunClock clocks[] = {SunClock::UkCivil, SunClock::Universal};
      std::size_t i = 0;
      if (!ReadWord("sun-time", value, words, i, line.error)) return false;
      line.sunClock = clocks[i];
      line.sunTimeChosen = true;
      return true;
    }
    case OptionId::Threads:
      // The count is written straight into o.threads; on failure the whole line is replaced by
      // UsageError, so a partial value cannot leak out.
      if (!ReadCount(value, 1, MaxAskedThreads, o.threads)) {
        line.error = "--threads: '" + std::string(value) + "' is not a number from 1 to " +
                     std::to_string(MaxAskedThreads);
        return false;
      }
      return true;
    case OptionId::Precision: {
      unsigned digits = 0;
      if (!ReadCount(value, 1, 5, digits)) {
        line.error = "--precision: '" + std::string(value) + "' is not a number from 1 to 5";
        return false;
      }
      o.convert.gridDigits = static_cast<int>(digits);
      return true;
    }
    // Both --centre and --square set lettersNameSquare.
    case OptionId::Centre:
      o.convert.squareCentre = true;
      o.convert.lettersNameSquare = true;
      return true;
    case OptionId::Square:
      o.output.squareColumn = true;
      o.convert.lettersNameSquare = true;
      return true;
    case OptionId::Datum: {
      constexpr std::string_view words[] = {"osgb36", "wgs84", "etrs89"};
      std::size_t i = 0;
      if (!ReadWord("datum", value, words, i, line.error)) return false;
      // Index 0 (osgb36) gives Osgb36, while both wgs84 and etrs89 give Datum::Etrs89.
      o.convert.conversion.datum = i == 0 ? Datum::Osgb36 : Datum::Etrs89;
      // Recorded so that ParseCommandLine keeps this datum instead of deriving one from the grid
      // model.
      line.datumChosen = true;
      return true;
    }
    case OptionId::Transform: {
      constexpr std::string_view words[] = {"ostn15", "helmert"};
      constexpr DatumTransform transforms[] = {DatumTransform::Ostn15, DatumTransform::Helmert};
      std::size_t i = 0;
      if (!ReadWord("transform", value, words, i, line.error)) return false;
      o.convert.conversion.transform = transforms[i];
      line.transformChosen = true;
      return true;
    }
    case OptionId::Window:
      o.convert.conversion.grid = GridModel::Window;
      return true;
    case OptionId::LonLat:
      o.convert.longitudeFirst = true;
      return true;
    case OptionId::Angles: {
      constexpr std::string_view words[] = {"dd", "dm", "dms"};
      constexpr AngleForm forms[] = {AngleForm::Dd, AngleForm::Dm, AngleForm::Dms};
      std::size_t i = 0;
      if (!ReadWord("angles", value, words, i, line.error)) return false;
      o.output.angles = forms[i];
      return true;
    }
    case OptionId::Latin1:
      o.output.latin1 = true;
      return true;
    case OptionId::Format: {
      constexpr std::string_view words[] = {"tsv", "csv", "geojson", "gpx"};
      constexpr OutputFormat formats[] = {OutputFormat::Tsv, OutputFormat::Csv,
                                          OutputFormat::GeoJson, OutputFormat::Gpx};
      std::size_t i = 0;
      if (!ReadWord("format", value, words, i, line.error)) return false;
      o.output.format = formats[i];
      // formatGiven marks an explicit --format, which the --excel/--no-excel check needs in order
      // to tell it apart from the default.
      o.formatGiven = true;
      return true;
    }
    case OptionId::InFormat: {
      constexpr std::string_view words[] = {"csv", "tsv", "gpx", "lines"};
      constexpr InputFormat formats[] = {InputFormat::Csv, InputFormat::Tsv, InputFormat::Gpx,
                                         InputFormat::Lines};
      std::size_t i = 0;
      if (!ReadWord("in-format", value, words, i, line.error)) return false;
      o.inputFormat = formats[i];
      return true;
    }
    case OptionId::Progress:
      o.progress = ProgressChoice::On;
      return true;
    case OptionId::NoProgress:
      o.progress = ProgressChoice::Off;
      return true;
    case OptionId::Columns:
      // Refuses a value that is empty or made only of spaces, tabs and commas, such as ", ,".
      if (value.find_first_not_of(" \t,") == std::string_view::npos) {
        line.error = "--columns: '" + std::string(value) + "' holds no column name or number";
        return false;
      }
      o.columns = value;
      return true;
    case OptionId::Delimiter: {
      constexpr TableDialect dialects[] = {TableDialect::Csv, TableDialect::Semicolon,
                                           TableDialect::Tsv};
      // The accepted words are whatever SeparatorName returns for each dialect, in the same order
      // as dialects, so renaming a separator changes this option.
      constexpr std::string_view words[] = {SeparatorName(dialects[0]), SeparatorName(dialects[1]),
                                            SeparatorName(dialects[2])};
      std::size_t i = 0;
      if (!ReadWord("delimiter", value, words, i, line.error)) return false;
      o.delimiter = dialects[i];
      return true;
    }
    case OptionId::Excel:  // the last of --excel and --no-excel counts
      o.spreadsheet = SpreadsheetForm::Excel;
      return true;
    case OptionId::NoExcel:
      o.spreadsheet = SpreadsheetForm::Plain;
      return true;
  }
  // Reached only for an OptionId that the switch does not handle.
  return false;
}

// Starts from a fresh CommandLine, so options applied before the error are dropped.
CommandLine UsageError(std::string message) {
  CommandLine line;
  line.action = Action::UsageError;
  line.error = std::move(message);
  return line;
}

}  // namespace

// With any --input-string there are no files; with no FILE operands the run reads "-", standard
// input. Each format comes from InputFormatOf, given --in-format and the path.
std::vector<InputFile> InputFiles(const Options& options) {
  if (!options.inputStrings.empty()) return {};
  std::vector<InputFile> inputs;
  for (const std::string& path :
       options.files.empty() ? std::vector<std::string>{"-"} : options.files)
    inputs.push_back({path, InputFormatOf(options.inputFormat, path)});
  return inputs;
}

// Arguments are taken left to right, and the first bad one ends parsing with a usage error.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-" alone, a one-character argument, anything not starting with '-', and everything after
    // "--" are FILE operands.
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      line.options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionInfo* known = nullptr;
    std::string_view value;
    bool hasInlineValue = false;
    // In the long form the value follows the first '='; "--sun=2005-06-21" gives name "sun" and
    // value "2005-06-21". Names must match exactly, with no abbreviation.
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasInlineValue = true;
      }
      for (const OptionInfo& s : KnownOptions)
        if (s.longName == name) known = &s;
    } else {
      // Only arg[1] is looked up, so grouped flags are refused: "-hV" finds 'h', but because h
      // takes no value it becomes unknown option '-hV'.
      for (const OptionInfo& s : KnownOptions)
        if (s.shortName == arg[1]) known = &s;
      if (known && arg.size() > 2) {  // "-j2": the value attached
        if (!known->takesValue) known = nullptr;
        value = arg.substr(2);
        hasInlineValue = true;
      }
    }
    if (!known) return UsageError("unknown option '" + std::string(arg) + "'");
    // Messages name the long form even when the short one was typed: a bare "-j" at the end gives
    // "--threads needs a value".
    const std::string optionName = "--" + std::string(known->longName);
    if (known->takesValue && !hasInlineValue) {
      if (i + 1 >= argc) return UsageError(optionName + " needs a value");
      // The next argument is taken even when it starts with '-', so "-p -3" passes "-3" to
      // ReadCount, which refuses it.
      value = argv[++i];
    } else if (!known->takesValue && hasInlineValue) {
      return UsageError(optionName + " takes no value");
    }
    if (!Apply(known->id, value, line)) return UsageError(line.error);
  }
  // Help and Version return here, before any combination check, so "--help --lonlat --input en"
  // still prints help.
  if (line.action != Action::Convert) return line;
  // Without --datum, the datum follows the grid model that --window may have set; this runs before
  // the checks below read the datum.
  if (!line.datumChosen)
    line.options.convert.conversion.datum = DefaultDatum(line.options.convert.conversion.grid);
  const Options& o = line.options;
  if (!o.inputStrings.empty() && !o.files.empty())
    return UsageError("--input-string and FILE operands cannot be mixed");
  if (o.convert.longitudeFirst && o.convert.input == InputKind::EastNorth)
    return UsageError("--lonlat orders latitude/longitude input; it cannot go with --input en");
  if (line.sunTimeChosen && !o.convert.sunDate)
    return UsageError("--sun-time chooses the clock of the sun times; it needs --sun YYYY-MM-DD");
  if (o.convert.sunDate) {
    line.options.output.sunClock = line.sunClock;
    if (line.sunClock == SunClock::UkCivil) {
      // The time-zone database is consulted only for UK civil time. If the zone is missing it is a
      // usage error that suggests --sun-time ut.
      line.options.convert.sunZone = SystemTimeZone(UkCivilZoneName);
      if (!line.options.convert.sunZone)
        return UsageError("--sun: UK civil time (--sun-time local, the default) needs " +
                          std::string(UkCivilZoneName) + " from the system's time-zone database (" +
                          std::string(SystemZoneDirectory) +
                          ", Debian's tzdata), which has none; install tzdata, or use "
                          "--sun-time ut");
    }
  }
  if (o.output.latin1 && o.output.format == OutputFormat::GeoJson)
    return UsageError("--latin1 cannot go with --format geojson: JSON text is UTF-8");
  if (o.output.latin1 && o.output.format == OutputFormat::Gpx)
    return UsageError("--latin1 cannot go with --format gpx: GPX text is UTF-8");
  // --input-string may go with --in-format lines or the default, but with no other format.
  if (!o.inputStrings.empty() && o.inputFormat != InputFormat::Auto &&
      o.inputFormat != InputFormat::Lines)
    return UsageError("--in-format reads files and standard input; each --input-string is a line");
  if (!o.columns.empty() && (o.inputFormat == InputFormat::Lines || !o.inputStrings.empty()))
    return UsageError("--columns chooses the columns of a table; the input is read as lines");
  // Applies only when --format was given; --excel with the default format passes here.
  if (o.spreadsheet != SpreadsheetForm::FollowInput && o.formatGiven &&
      (o.output.format == OutputFormat::GeoJson || o.output.format == OutputFormat::Gpx))
    return UsageError(std::string(o.spreadsheet == SpreadsheetForm::Excel ? "--excel" : "--no-excel") +
                      " lays out tsv and csv output; it cannot go with --format " +
                      (o.output.format == OutputFormat::GeoJson ? "geojson" : "gpx"));
  // Every input's reading is known now: a tsv or csv output takes lines or
  // tables, not both; --delimiter needs a table.
  std::vector<std::string> names;
  // names and formats are parallel, in input order, for MixedInputsProblem.
  std::vector<InputFormat> formats;
  for (InputFile& input : InputFiles(o)) {
    names.push_back(std::move(input.path));
    formats.push_back(input.format);
  }
  if (std::string mixed = MixedInputsProblem(o, formats, names); !mixed.empty())
    return UsageError(std::move(mixed));
  // OSGB36 positions meet GPS only in GPX input, whose points are GPS
  // positions whatever --datum says, and in GeoJSON or GPX output: there the
  // transform matters, elsewhere it would change nothing.
  const bool gpsInput = std::find(formats.begin(), formats.end(), InputFormat::Gpx) != formats.end();
  const bool gpsOutput =
      o.output.format == OutputFormat::GeoJson || o.output.format == OutputFormat::Gpx;
  // Refused only when the datum ends up OSGB36 and there is neither GPX input nor GeoJSON or GPX
  // output. The message differs between a datum given with --datum and one that comes from
  // --window.
  if (line.transformChosen && o.convert.conversion.datum == Datum::Osgb36 && !gpsInput &&
      !gpsOutput)
    return UsageError(line.datumChosen
                          ? "--transform chooses how GPS positions reach the grid; with --datum "
                            "osgb36 it goes only with GPX input or --format geojson or gpx, "
                            "whose positions are on GPS"
                          : "--transform chooses how GPS positions reach the grid; --window "
                            "reads OSGB36 unless --datum wgs84 or etrs89 is given (or the input "
                            "is GPX, or --format geojson or gpx writes GPS positions)");
  const auto isTable = [](InputFormat f) { return f == InputFormat::Csv || f == InputFormat::Tsv; };
  // --delimiter passes as soon as one input is read as CSV or TSV; it is refused only when every
  // input is lines or GPX.
  if (o.delimiter && std::none_of(formats.begin(), formats.end(), isTable))
    return UsageError(std::string("--delimiter separates the fields of a table; the input is read as ") +
                      (o.inputFormat == InputFormat::Gpx ? "GPX" : "lines"));
  return line;
}

}  // namespace gridwise::cli
