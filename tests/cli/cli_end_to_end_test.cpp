// gridwise-cli run as a user runs it: arguments, standard input, files, and
// the exact bytes of standard output and standard error, and the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/case_name.h"

namespace {

namespace fs = std::filesystem;
using gridwise::test::CaseName;

struct CliRun {
  std::string out, err;
  int status = -1;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the binary in dir with stdin read from a file holding `input`, and
// stdout written to a file (or appended to outPath when given).
CliRun RunCli(const fs::path& dir, const std::vector<std::string>& args, const std::string& input,
              const char* outPath = nullptr, const char* program = GRIDWISE_CLI_PATH) {
  const fs::path in = dir / ".stdin", out = outPath ? fs::path(outPath) : dir / ".stdout",
                 err = dir / ".stderr";
  WriteFile(in, input);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    const int fdIn = ::open(in.c_str(), O_RDONLY);
    const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | (outPath ? O_APPEND : O_TRUNC), 0644);
    const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fdIn, 0);
    ::dup2(fdOut, 1);
    ::dup2(fdErr, 2);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CliRun run;
  if (!outPath) run.out = ReadFile(out);
  run.err = ReadFile(err);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A scratch folder of this test process's own: the runs write their
// standard streams there, and other tests run at the same time.
struct ScratchDir {
  fs::path path = fs::temp_directory_path() /
                  ("gridwise_cli_scratch_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ScratchDir() { fs::create_directories(path); }
  ~ScratchDir() { fs::remove_all(path); }
};

// The worked example: the About window's position, and its grid reference
// taken back (the reference names its metre square's south-west corner).
const std::string kExampleForward =
    "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\n";
const std::string kExampleBack =
    "SH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\n";
const std::string kLondon = "TQ 30478 79625\t530478.178\t179625.859\t51.5000000\t-0.1200000\n";
// Snowdon's summit, and a point far east where the sun rises before 01:00 UT,
// the hour the clocks change: the columns before the sun times.
const std::string kSunPlaces = "53.0685 -4.0763\n0 82.5\n";
const std::string kSnowdon = "SH 60901 54411\t260901.210\t354411.612\t53.0685000\t-4.0763000\t";
const std::string kFarEast = "Outside grid\t16292071.809\t-5527063.000\t0.0000000\t82.5000000\t";

struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// ASCII text as UTF-16 little-endian writes it (Windows' "Unicode"), with
// its byte-order mark or without.
std::string Utf16Le(std::string_view ascii, bool mark) {
  std::string text = mark ? "\xFF\xFE" : "";
  for (const char c : ascii) {
    text += c;
    text += '\0';
  }
  return text;
}

const std::string kUtf16Message =
    "the text is UTF-16 (little-endian), not UTF-8: save it as UTF-8 (in Excel: CSV UTF-8), or "
    "convert it with iconv -f UTF-16 -t UTF-8\n";

const CliCase kCases[] = {
    // Positions in the forms people write them.
    {"latlong_blank_separated", {}, "53.13024 -3.98165\n", kExampleForward, "", 0},
    {"latlong_comma_tab_and_blanks", {}, "53.13024,-3.98165\n53.13024\t-3.98165\n 53.13024 , -3.98165 \n",
     kExampleForward + kExampleForward + kExampleForward, "", 0},
    {"hemisphere_letters", {}, "53.13024N 3.98165W\n53.13024 n, 3.98165 w\n",
     kExampleForward + kExampleForward, "", 0},
    {"southern_and_western_letters", {}, "49S 2W\n",
     "Outside grid\t400000.000\t-10954126.796\t-49.0000000\t-2.0000000\n", "", 0},
    // Forward figures of the projection, to the millimetre.
    {"forward_table", {},
     "49 -2\n50 -5\n51.5 -0.12\n52 1.5\n58 -6\n60.5 -1.2\n55 -8\n62 -20\n54 -1\n54 -3\n",
     "XE 00000 00000\t400000.000\t-99999.204\t49.0000000\t-2.0000000\n"  // the cut northing offset
     "SW 85036 15479\t185036.334\t15479.125\t50.0000000\t-5.0000000\n" + kLondon +
     "TM 40217 39339\t640217.726\t239339.366\t52.0000000\t1.5000000\n"
     "NB 63670 08167\t163670.376\t908167.619\t58.0000000\t-6.0000000\n"
     "HU 43942 79795\t443942.073\t1179795.864\t60.5000000\t-1.2000000\n"
     "NV 16466 83753\t16466.472\t583753.474\t55.0000000\t-8.0000000\n"
     "FE 66139 77669\t-533860.982\t1477669.235\t62.0000000\t-20.0000000\n"
     "SE 65542 56481\t465542.192\t456481.249\t54.0000000\t-1.0000000\n"
     "SD 34457 56481\t334457.808\t456481.249\t54.0000000\t-3.0000000\n",
     "", 0},
    {"outside_grid_keeps_other_columns", {}, "0 -2\n",
     "Outside grid\t400000.000\t-5527063.000\t0.0000000\t-2.0000000\n", "", 0},
    {"negative_zero_echoed_as_read", {}, "-0.00000001 -2\n",
     "Outside grid\t400000.000\t-5527063.001\t-0.0000000\t-2.0000000\n", "", 0},
    // Grid references, read strictly: two letters first, then one even run
    // of digits or two runs of equal length.
    {"grid_references", {}, "SH 67431 61098\nsu7986234478\nSH 674 611\n",
     kExampleBack +
     "SU 79862 34478\t479862.000\t134478.000\t51.1034968\t-0.8592069\n"
     "SH 67400 61100\t267400.000\t361100.000\t53.1302457\t-3.9821200\n",
     "", 0},
    // What the window's lenient reading would guess at, refused with the reason.
    {"grid_references_refused", {},
     "67431 SH 61098\nSI 12345 67890\nSH 674.3 611.0\nSI 12 34\nIT 123 456\nTG 5 140\n"
     "SH 6743161098 12\nSH 123456 123456\n",
     "Not a grid reference: the two letters come first, as SH 67431 61098\n"
     "Wrong letters: no grid square has the letter I\n"
     "Not a grid reference: expected two letters and digits, as SH 67431 61098\n"
     "Wrong letters: no grid square has the letter I\n"
     "Wrong letters: no grid square has the letter I\n"
     "Wrong numbers: the easting and northing digits differ in length\n"
     "Wrong numbers: the easting and northing digits differ in length\n"
     "Wrong numbers: more than five digits for the easting or northing\n",
     "gridwise-cli: <stdin>:1: Not a grid reference: the two letters come first, as SH 67431 61098\n"
     "gridwise-cli: <stdin>:2: Wrong letters: no grid square has the letter I\n"
     "gridwise-cli: <stdin>:3: Not a grid reference: expected two letters and digits, as SH 67431 "
     "61098\n"
     "gridwise-cli: <stdin>:4: Wrong letters: no grid square has the letter I\n"
     "gridwise-cli: <stdin>:5: Wrong letters: no grid square has the letter I\n"
     "gridwise-cli: <stdin>:6: Wrong numbers: the easting and northing digits differ in length\n"
     "gridwise-cli: <stdin>:7: Wrong numbers: the easting and northing digits differ in length\n"
     "gridwise-cli: <stdin>:8: Wrong numbers: more than five digits for the easting or northing\n",
     1},
    // Degrees, minutes and seconds apart by blanks with the hemisphere letter
    // after them are angles: a letter next to a number is never a grid letter.
    {"spaced_angles_with_letters_after", {},
     "52 39 27.2531N, 1 43 4.5177E\n53 07 48.864 N 3 58 53.94 W\n52 60 0N 1 0 0E\n",
     "TG 51409 13178\t651409.903\t313178.071\t52.6575703\t1.7179216\n" + kExampleForward +
     "Minutes of 60 or more in 52 60 0N: minutes and seconds run from 0 to below 60\n",
     "gridwise-cli: <stdin>:3: Minutes of 60 or more in 52 60 0N: minutes and seconds run from 0 "
     "to below 60\n",
     1},
    // With --input en, E and N are labels, never the square EN.
    {"input_en_labels", {"--input", "en"},
     "E 267431 N 361098\nE267431 N361098\n267431 361098 E N\nN 361098 E 267431\n",
     kExampleBack + kExampleBack +
     "Not a position: expected easting and northing, or a grid reference\n"
     "Wrong letter on 361098: easting takes E, northing N\n",
     "gridwise-cli: <stdin>:3: Not a position: expected easting and northing, or a grid "
     "reference\n"
     "gridwise-cli: <stdin>:4: Wrong letter on 361098: easting takes E, northing N\n",
     1},
    {"grid_corners_inverse", {}, "VV 00000 00000\nEE 99999 99999\n",
     "VV 00000 00000\t-1000000.000\t-500000.000\t44.0428611\t-19.4705239\n"
     "EE 99999 99999\t1499999.000\t1999999.000\t65.8854338\t22.6482415\n",
     "", 0},
    // Easting and northing in.
    {"input_en", {"--input", "en"},
     "267431 361098\n400000 -100000\n0 0\n530478 179625\n443942 1179795\n-1000000 1999999\n267431E 361098N\n",
     kExampleBack +
     "XE 00000 00000\t400000.000\t-100000.000\t48.9999928\t-2.0000000\n"
     "SV 00000 00000\t0.000\t0.000\t49.7661785\t-7.5564481\n"
     "TQ 30478 79625\t530478.000\t179625.000\t51.4999922\t-0.1200029\n"
     "HU 43942 79795\t443942.000\t1179795.000\t60.4999922\t-1.2000015\n"
     "AA 00000 99999\t-1000000.000\t1999999.000\t64.7545100\t-32.3609303\n" + kExampleBack,
     "", 0},
    {"input_en_still_reads_grid_references", {"--input=en"}, "SH 67431 61098\n", kExampleBack, "", 0},
    {"input_en_too_far_out_to_invert", {"--input", "en"}, "5000000 5000000\n",
     "Outside grid\t5000000.000\t5000000.000\t-\t-\n",
     "gridwise-cli: <stdin>:1: No position found: the easting and northing lie too far off the grid\n",
     1},
    // Far north or south of the grid the series runs past the pole: no
    // position, no sun times, on either datum, and exit 1.
    {"far_off_eastings_have_no_position",
     {"--input", "en", "--datum", "wgs84", "--sun", "2005-06-21", "--sun-time", "ut"},
     "400000 5000000\n0 10000000\n0 1e15\n0 -16000000\n",
     "Outside grid\t400000.000\t5000000.000\t-\t-\t-\t-\n"
     "Outside grid\t0.000\t10000000.000\t-\t-\t-\t-\n"
     "Outside grid\t0.000\t1000000000000000.000\t-\t-\t-\t-\n"
     "Outside grid\t0.000\t-16000000.000\t-\t-\t-\t-\n",
     "gridwise-cli: <stdin>:1: No position found: the easting and northing lie too far off the grid\n"
     "gridwise-cli: <stdin>:2: No position found: the easting and northing lie too far off the grid\n"
     "gridwise-cli: <stdin>:3: No position found: the easting and northing lie too far off the grid\n"
     "gridwise-cli: <stdin>:4: No position found: the easting and northing lie too far off the grid\n",
     1},
    // Sunrise and sunset, each outcome, in Universal Time with minutes cut.
    {"sun_rises_and_sets", {"--sun", "2005-06-21", "--sun-time", "ut"},
     "53.13024 -3.98165\nSH 67431 61098\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t03:48\t20:46\n"
     "SH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\t03:48\t20:46\n",
     "", 0},
    {"sun_winter", {"--sun=2005-12-21", "--sun-time", "ut"}, "53.13024 -3.98165\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t08:27\t16:00\n", "", 0},
    {"sun_below_horizon", {"--sun", "2005-12-21", "--sun-time", "ut"}, "80 15\n",
     "Outside grid\t724990.093\t3401661.433\t80.0000000\t15.0000000\tSun below horizon\t-\n", "", 0},
    {"sun_above_horizon", {"--sun", "2005-06-21", "--sun-time", "ut"}, "80 15\n",
     "Outside grid\t724990.093\t3401661.433\t80.0000000\t15.0000000\tSun above horizon\t-\n", "", 0},
    {"sun_times_outside_a_day", {"--sun", "2005-06-21", "--sun-time", "ut"},
     "61.2 -150\n53.13024 60\n",
     "Outside grid\t1816564.542\t4970319.233\t61.2000000\t-150.0000000\t12:20\t31:43\n"
     "Outside grid\t4159994.950\t2324053.948\t53.1302400\t60.0000000\t-00:28\t16:30\n",
     "", 0},
    {"sun_columns_missing_without_latlong",
     {"--sun", "2005-06-21", "--sun-time", "ut", "--input", "en"},
     "5000000 5000000\n", "Outside grid\t5000000.000\t5000000.000\t-\t-\t-\t-\n",
     "gridwise-cli: <stdin>:1: No position found: the easting and northing lie too far off the grid\n",
     1},
    {"header", {"--header"}, "53.13024 -3.98165\n",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\n" + kExampleForward, "", 0},
    {"header_with_sun", {"--header", "--sun", "2005-06-21", "--sun-time", "ut"}, "",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\tsunrise_ut\tsunset_ut\n", "", 0},
    // UK civil time, the default: GMT or BST by the date's rules, the zone on
    // each time, each time on the clock in force at its instant (the clocks
    // change at 01:00 UT on the last Sundays of March and October).
    {"sun_local_winter", {"--sun", "2024-01-15"}, kSunPlaces,
     kSnowdon + "08:22 GMT\t16:28 GMT\n" + kFarEast + "00:35 GMT\t12:42 GMT\n", "", 0},
    {"sun_local_spring", {"--sun", "2024-04-15"}, kSunPlaces,
     kSnowdon + "06:15 BST\t20:16 BST\n" + kFarEast + "01:26 BST\t13:33 BST\n", "", 0},
    {"sun_local_summer", {"--sun", "2024-06-21", "--sun-time", "local"}, kSunPlaces,
     kSnowdon + "04:49 BST\t21:46 BST\n" + kFarEast + "01:28 BST\t13:35 BST\n", "", 0},
    {"sun_local_autumn", {"--sun", "2024-10-15"}, kSunPlaces,
     kSnowdon + "07:43 BST\t18:20 BST\n" + kFarEast + "01:12 BST\t13:19 BST\n", "", 0},
    {"sun_local_march_change", {"--sun", "2024-03-31"}, kSunPlaces,
     kSnowdon + "06:50 BST\t19:49 BST\n" + kFarEast + "00:30 GMT\t13:37 BST\n", "", 0},
    {"sun_local_october_change", {"--sun", "2024-10-27"}, kSunPlaces,
     kSnowdon + "07:05 GMT\t16:54 GMT\n" + kFarEast + "01:10 BST\t12:17 GMT\n", "", 0},
    {"sun_local_the_same_minutes_as_ut", {"--sun", "2005-06-21"}, "53.13024 -3.98165\n80 15\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t04:48 BST\t21:46 BST\n"
     "Outside grid\t724990.093\t3401661.433\t80.0000000\t15.0000000\tSun above horizon\t-\n",
     "", 0},
    {"header_with_local_sun", {"--header", "--sun", "2005-06-21"}, "",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\tsunrise_uk\tsunset_uk\n", "", 0},
    {"sun_time_without_sun", {"--sun-time", "ut"}, "53 -3\n", "",
     "gridwise-cli: --sun-time chooses the clock of the sun times; it needs --sun YYYY-MM-DD\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"sun_time_unknown_clock", {"--sun", "2005-06-21", "--sun-time", "bst"}, "53 -3\n", "",
     "gridwise-cli: --sun-time: 'bst' is not 'local' or 'ut'\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    // Bad lines: a row with the message, a diagnostic, and the run goes on.
    {"bad_lines_keep_their_place", {"--sun", "2005-06-21", "--sun-time", "ut"},
     "SHX 674 611\n53.13024 -3.98165\nSH 6743 611\n\n53.13024\n",
     "Wrong letters\n"
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t03:48\t20:46\n"
     "Wrong numbers: the easting and northing digits differ in length\n\n"
     "Not a position: expected latitude and longitude, or a grid reference\n",
     "gridwise-cli: <stdin>:1: Wrong letters\n"
     "gridwise-cli: <stdin>:3: Wrong numbers: the easting and northing digits differ in length\n"
     "gridwise-cli: <stdin>:5: Not a position: expected latitude and longitude, or a grid "
     "reference\n",
     1},
    {"grid_reference_messages", {}, "Grid SH 674 611\nS 674 611\nSH\n",
     "Wrong letters\nWrong letters\nWrong numbers\n",
     "gridwise-cli: <stdin>:1: Wrong letters\ngridwise-cli: <stdin>:2: Wrong letters\n"
     "gridwise-cli: <stdin>:3: Wrong numbers\n",
     1},
    {"positions_out_of_range", {}, "95 3\n53 -200\n1e999 3\n3 -1e999\n",
     "Latitude 95 is outside [-90, 90] degrees\nLongitude -200 is outside [-180, 180] degrees\n"
     "Not a position: 1e999 is too large for a number\n"
     "Not a position: -1e999 is too large for a number\n",
     "gridwise-cli: <stdin>:1: Latitude 95 is outside [-90, 90] degrees\n"
     "gridwise-cli: <stdin>:2: Longitude -200 is outside [-180, 180] degrees\n"
     "gridwise-cli: <stdin>:3: Not a position: 1e999 is too large for a number\n"
     "gridwise-cli: <stdin>:4: Not a position: -1e999 is too large for a number\n",
     1},
    // A number too small for a double reads as the nearest one, zero.
    {"underflow_reads_as_zero", {}, "1e-400 0\n50 -1e-999\n",
     "Outside grid\t622575.703\t-5527063.000\t0.0000000\t0.0000000\n"
     "TV 43315 13082\t543315.410\t13082.706\t50.0000000\t-0.0000000\n",
     "", 0},
    {"hemisphere_mistakes", {}, "53.1W 4N\n-53N 3W\n",
     "Wrong hemisphere letter on 53.1: latitude takes N or S, longitude E or W\n"
     "Sign and hemisphere letter together on -53: give one or the other\n",
     "gridwise-cli: <stdin>:1: Wrong hemisphere letter on 53.1: latitude takes N or S, "
     "longitude E or W\n"
     "gridwise-cli: <stdin>:2: Sign and hemisphere letter together on -53: give one or the "
     "other\n",
     1},
    {"easting_with_wrong_letter", {"--input", "en"}, "267431N 361098E\n",
     "Wrong letter on 267431: easting takes E, northing N\n",
     "gridwise-cli: <stdin>:1: Wrong letter on 267431: easting takes E, northing N\n", 1},
    {"blank_lines_stay_blank", {}, "\n   \t\n", "\n\n", "", 0},
    // Files.
    {"crlf_file", {"crlf.txt"}, "",
     kExampleForward + kExampleBack + "\nWrong letters\n",
     "gridwise-cli: crlf.txt:4: Wrong letters\n", 1},
    {"files_in_turn_with_stdin_between", {"positions.txt", "-", "no_final_newline.txt"},
     "51.5 -0.12\n", kExampleForward + kExampleBack + kLondon + kLondon, "", 0},
    {"missing_file_named_and_the_rest_converted", {"positions.txt", "missing.txt", "no_final_newline.txt"},
     "", kExampleForward + kExampleBack + kLondon,
     "gridwise-cli: missing.txt: No such file or directory\n", 2},
    {"directory_is_unreadable", {"adir"}, "", "", "gridwise-cli: adir: Is a directory\n", 2},
    {"diagnostics_name_the_file", {"bad.txt"}, "", "\nWrong numbers\n",
     "gridwise-cli: bad.txt:2: Wrong numbers\n", 1},
    {"over_long_line_reported_and_skipped", {"long.txt"}, "",
     "Line too long: more than 1048576 bytes\n" + kLondon,
     "gridwise-cli: long.txt:1: Line too long: more than 1048576 bytes\n", 1},
    // --input-string.
    {"input_strings", {"--input-string", "53.13024 -3.98165", "--input-string", "SH 1 2 3"},
     "ignored\n", kExampleForward +
     "Not a grid reference: expected two letters and digits, as SH 67431 61098\n",
     "gridwise-cli: <input-string>:2: Not a grid reference: expected two letters and digits, as SH "
     "67431 61098\n", 1},
    {"input_string_holding_lines", {"--input-string", "51.5 -0.12\r\nSH 67431 61098"}, "",
     kLondon + kExampleBack, "", 0},
    // Usage.
    {"version", {"--version"}, "", "gridwise-cli 1.5.0\n", "", 0},
    {"unknown_option", {"--frobnicate"}, "", "",
     "gridwise-cli: unknown option '--frobnicate'\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"bad_sun_date", {"--sun", "2005-02-30"}, "53 -3\n", "",
     "gridwise-cli: --sun: '2005-02-30' is not a day of the calendar\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"strings_and_files_mixed", {"--input-string", "SH 1 2", "positions.txt"}, "", "",
     "gridwise-cli: --input-string and FILE operands cannot be mixed\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},

    // -p N: N digits a half, the square that holds the point, never rounded
    // up into the next square (267499.999 stays in 674, 610).
    {"precision_each_length", {"-p1"}, "53.13024 -3.98165\n",
     "SH 6 6\t267431.422\t361098.500\t53.1302400\t-3.9816500\n", "", 0},
    {"precision_cuts_toward_south_west", {"-p", "3", "--input", "en"},
     "267499.999 361099.999\n-0.5 -0.5\n",
     "SH 674 610\t267499.999\t361099.999\t53.1302705\t-3.9806262\n"
     "WE 999 999\t-0.500\t-0.500\t49.7661737\t-7.5564545\n", "", 0},
    {"precision_of_references_read", {"--precision=4"}, "sh6743161098\nSV 99999 99999\n",
     "SH 6743 6109\t267431.000\t361098.000\t53.1302354\t-3.9816561\n"
     "SV 9999 9999\t99999.000\t99999.000\t50.7214346\t-6.2511527\n", "", 0},
    // --square: the side of the square each reference names, from 10 km to
    // 1 m; two letters alone name their 100 km square; a position's is that
    // of the reference written for it; "-" off the grid.
    {"square_of_each_reference", {"--square"},
     "SH 6 6\nSH 67 61\nSH 674 611\nSH 6743 6109\nSH 67431 61098\nsh\n"
     "53.13024 -3.98165\n0 -2\n",
     "SH 60000 60000\t260000.000\t360000.000\t53.1184712\t-4.0921773\t10000\n"
     "SH 67000 61000\t267000.000\t361000.000\t53.1292476\t-3.9880538\t1000\n"
     "SH 67400 61100\t267400.000\t361100.000\t53.1302457\t-3.9821200\t100\n"
     "SH 67430 61090\t267430.000\t361090.000\t53.1301633\t-3.9816677\t10\n"
     "SH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\t1\n"
     "SH 00000 00000\t200000.000\t300000.000\t52.5606491\t-4.9509277\t100000\n"
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t1\n"
     "Outside grid\t400000.000\t-5527063.000\t0.0000000\t-2.0000000\t-\n", "", 0},
    {"square_follows_precision", {"--square", "-p", "2"}, "53.13024 -3.98165\n",
     "SH 67 61\t267431.422\t361098.500\t53.1302400\t-3.9816500\t1000\n", "", 0},
    {"square_after_sun_columns", {"--square", "--sun", "2005-06-21", "--sun-time", "ut", "--header"},
     "SH 674 611\n",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\tsunrise_ut\tsunset_ut\tsquare_m\n"
     "SH 67400 61100\t267400.000\t361100.000\t53.1302457\t-3.9821200\t03:48\t20:46\t100\n", "", 0},
    // --centre: a reference read is the centre of its square (the last one
    // still inside the grid); positions and eastings stay as they are.
    {"centre_of_squares", {"--centre"},
     "SH 6 6\nSH 67431 61098\nEE 99999 99999\nSH\n53.13024 -3.98165\n",
     "SH 65000 65000\t265000.000\t365000.000\t53.1646825\t-4.0196152\n"
     "SH 67431 61098\t267431.500\t361098.500\t53.1302400\t-3.9816488\n"
     "EE 99999 99999\t1499999.500\t1999999.500\t65.8854362\t22.6482557\n"
     "SH 50000 50000\t250000.000\t350000.000\t53.0259200\t-4.2368357\n" + kExampleForward,
     "", 0},
    {"centre_leaves_eastings", {"--center", "--input", "en"}, "267431 361098\n", kExampleBack, "",
     0},
    // --datum wgs84: GPS positions in and out through the Helmert shift
    // (the first line is the worked example shifted by cs2cs; its grid
    // figures land within 1 mm of the example's).
    {"datum_wgs84_both_ways", {"--datum", "wgs84"},
     "53.13050615703 -3.98286709781\nSH 67431 61098\n51.50051130114 -0.12160692721\n",
     "SH 67431 61098\t267431.422\t361098.499\t53.1305062\t-3.9828671\n"
     "SH 67431 61098\t267431.000\t361098.000\t53.1305016\t-3.9828732\n"
     "TQ 30478 79625\t530478.179\t179625.858\t51.5005113\t-0.1216069\n", "", 0},
    {"datum_etrs89_eastings_and_sun",
     {"--datum=etrs89", "--input", "en", "--sun", "2005-06-21", "--sun-time", "ut"},
     "267431 361098\n5000000 5000000\n",
     "SH 67431 61098\t267431.000\t361098.000\t53.1305016\t-3.9828732\t03:48\t20:46\n"
     "Outside grid\t5000000.000\t5000000.000\t-\t-\t-\t-\n",
     "gridwise-cli: <stdin>:2: No position found: the easting and northing lie too far off the "
     "grid\n",
     1},
    {"datum_osgb36_as_the_window_reads", {"--datum", "osgb36"}, "53.13024 -3.98165\n",
     kExampleForward, "", 0},
    // Angles in the forms people paste, all the same point.
    {"angle_forms", {},
     "53\u00b007'48.864\"N 3\u00b058'53.94\"W\n"
     "53\u00ba 07' 48.864\" N, 003\u00ba 58' 53.94\" W\n"
     "53d 07m 48.864s N 3d 58m 53.94s W\n"
     "53:07:48.864 -3:58:53.94\n"
     "N 53 07.8144 W 003 58.899\n"
     "N53.13024 W3.98165\n"
     "53\u00b007.8144'N 3\u00b058.899'W\n"
     "53.13024\u00b0 -3.98165\u00b0\n"
     "53\u00b007\u203248.864\u2033N 3\u00b058\u203253.94\u2033W\n"
     "53\xba 07\x92 48.864\x94 N 3\xb0 58\x92 53.94\x94 W\n",
     kExampleForward + kExampleForward + kExampleForward + kExampleForward + kExampleForward +
     kExampleForward + kExampleForward + kExampleForward + kExampleForward + kExampleForward,
     "", 0},
    // A line without marks that reads as a grid reference keeps that reading
    // unless it is a clean pair of angles.
    {"angles_or_grid_reference", {}, "N 12 W 34\nS 674 611\nSE 12 34\n",
     "Outside grid\t-3261469.979\t-3970147.088\t12.0000000\t-34.0000000\n"
     "Wrong letters\n"
     "SE 12000 34000\t412000.000\t434000.000\t53.8019404\t-1.8177785\n",
     "gridwise-cli: <stdin>:2: Wrong letters\n", 1},
    // Every wrong angle is a clear message, never a silent partial read.
    {"angle_mistakes", {},
     "53\u00b060' -3\u00b0\n53:07:60 -3\n53.5\u00b0 07' -3\u00b0\n-53\u00b007' N 3\u00b0 W\n"
     "N 53\u00b0 S, 3\u00b0 W\n53\u00b007'48\"N\n53\u00b007'48\"N 3\u00b058'W 10\n53\u00b0 x 3\u00b0\n"
     "53.13024 -3.98165 extra\nN 95 W 3\n53 N\nN53. W3.\n",
     "Minutes of 60 or more in 53\u00b060': minutes and seconds run from 0 to below 60\n"
     "Seconds of 60 or more in 53:07:60: minutes and seconds run from 0 to below 60\n"
     "Decimals before the last part of 53.5\u00b0 07': only the last of degrees, minutes and "
     "seconds takes decimals\n"
     "Sign and hemisphere letter together on -53\u00b007' N: give one or the other\n"
     "Two hemisphere letters on N 53\u00b0 S: give one\n"
     "Only one angle, 53\u00b007'48\"N: expected latitude and longitude, or a grid reference\n"
     "Characters left over after the two angles: 10\n"
     "Characters left over after the first angle: x 3\u00b0\n"
     "Characters left over after the two angles: extra\n"
     "Latitude N 95 is outside [-90, 90] degrees\n"
     // A hemisphere letter shows angles were meant, as a mark does.
     "Only one angle, 53 N: expected latitude and longitude, or a grid reference\n"
     "Characters left over after the first angle: . W3.\n",
     "gridwise-cli: <stdin>:1: Minutes of 60 or more in 53\u00b060': minutes and seconds run from "
     "0 to below 60\n"
     "gridwise-cli: <stdin>:2: Seconds of 60 or more in 53:07:60: minutes and seconds run from 0 "
     "to below 60\n"
     "gridwise-cli: <stdin>:3: Decimals before the last part of 53.5\u00b0 07': only the last of "
     "degrees, minutes and seconds takes decimals\n"
     "gridwise-cli: <stdin>:4: Sign and hemisphere letter together on -53\u00b007' N: give one or "
     "the other\n"
     "gridwise-cli: <stdin>:5: Two hemisphere letters on N 53\u00b0 S: give one\n"
     "gridwise-cli: <stdin>:6: Only one angle, 53\u00b007'48\"N: expected latitude and longitude, "
     "or a grid reference\n"
     "gridwise-cli: <stdin>:7: Characters left over after the two angles: 10\n"
     "gridwise-cli: <stdin>:8: Characters left over after the first angle: x 3\u00b0\n"
     "gridwise-cli: <stdin>:9: Characters left over after the two angles: extra\n"
     "gridwise-cli: <stdin>:10: Latitude N 95 is outside [-90, 90] degrees\n"
     "gridwise-cli: <stdin>:11: Only one angle, 53 N: expected latitude and longitude, or a "
     "grid reference\n"
     "gridwise-cli: <stdin>:12: Characters left over after the first angle: . W3.\n",
     1},
    // --lonlat, and the hint for a pair that looks the other way round: a
    // warning for a converted line, part of the message for a failed one.
    {"lonlat_reads_longitude_first", {"--lonlat"},
     "-3.98165 53.13024\n3\u00b058'53.94\"W 53\u00b007'48.864\"N\n", kExampleForward + kExampleForward,
     "", 0},
    {"looks_like_longitude_latitude", {}, "-3.98165 53.13024\n3.98165W 53.13024N\n",
     "Outside grid\t7733174.697\t-6281044.551\t-3.9816500\t53.1302400\n"
     "Wrong hemisphere letter on 3.98165: latitude takes N or S, longitude E or W; looks like "
     "longitude latitude; use --lonlat\n",
     "gridwise-cli: <stdin>:1: warning: outside Great Britain; looks like longitude latitude; "
     "use --lonlat\n"
     "gridwise-cli: <stdin>:2: Wrong hemisphere letter on 3.98165: latitude takes N or S, "
     "longitude E or W; looks like longitude latitude; use --lonlat\n",
     1},
    {"looks_like_latitude_longitude", {"--lonlat"}, "53.13024 -3.98165\n",
     "Outside grid\t7733174.697\t-6281044.551\t-3.9816500\t53.1302400\n",
     "gridwise-cli: <stdin>:1: warning: outside Great Britain; looks like latitude longitude; "
     "leave out --lonlat\n",
     0},
    // --angles: the window's three forms, magnitude and hemisphere letter;
    // the un-carried 60.00 as the window shows it.
    {"angles_dd", {"--angles", "dd"}, "53.13024 -3.98165\n-33.5 151.25\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.13024 N\t3.98165 W\n"
     "Outside grid\t-26579985.624\t-66058829.791\t33.50000 S\t151.25000 E\n", "", 0},
    {"angles_dm", {"--angles=dm"}, "53.13024 -3.98165\n53.99999 0\n",
     "SH 67431 61098\t267431.422\t361098.500\t53\u00b0 07.81 N\t003\u00b0 58.90 W\n"
     "TA 31078 57868\t531078.258\t457868.534\t53\u00b0 60.00 N\t000\u00b0 00.00 E\n", "", 0},
    {"angles_dms", {"--angles", "dms"}, "SH 67431 61098\n53.4999999 -0.0000001\n",
     "SH 67431 61098\t267431.000\t361098.000\t53\u00b0 07' 48.85\" N\t003\u00b0 58' 53.96\" W\n"
     "TA 32644 02256\t532644.367\t402256.795\t53\u00b0 29' 60.00\" N\t000\u00b0 00' 00.00\" W\n",
     "", 0},
    {"angles_latin1_degree_byte", {"--angles", "dms", "--latin1"}, "53.13024 -3.98165\n",
     "SH 67431 61098\t267431.422\t361098.500\t53\xba 07' 48.86\" N\t003\xba 58' 53.94\" W\n", "", 0},
    {"angles_missing_figures", {"--angles", "dm", "--input", "en"}, "5000000 5000000\n",
     "Outside grid\t5000000.000\t5000000.000\t-\t-\n",
     "gridwise-cli: <stdin>:1: No position found: the easting and northing lie too far off the grid\n", 1},
    // Comment lines pass through; a byte-order mark at the start is skipped.
    {"comments_and_byte_order_mark", {"--header"},
     "\xef\xbb\xbf# from the survey, 2005\n53.13024 -3.98165\n  # indented note\n\n",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\n# from the survey, 2005\n" +
     kExampleForward + "  # indented note\n\n", "", 0},
    {"byte_order_mark_before_a_position", {"positions_bom.txt"}, "",
     kExampleForward + kExampleBack, "", 0},
    // --format csv: RFC 4180 quoting of the fields that need it.
    {"csv",
     {"--format", "csv", "--header", "--angles", "dms", "--sun", "2005-12-21", "--sun-time", "ut",
      "--square"},
     "# note, kept\n53.13024 -3.98165\n80 15\n95 3\n53.13024 -3.98165 \"a, b\"\n",
     "grid_reference,easting,northing,latitude,longitude,sunrise_ut,sunset_ut,square_m\n"
     "\"# note, kept\"\n"
     "SH 67431 61098,267431.422,361098.500,\"53\u00b0 07' 48.86\"\" N\",\"003\u00b0 58' 53.94\"\" W\","
     "08:27,16:00,1\n"
     "Outside grid,724990.093,3401661.433,\"80\u00b0 00' 00.00\"\" N\",\"015\u00b0 00' 00.00\"\" E\","
     "Sun below horizon,-,-\n"
     "\"Latitude 95 is outside [-90, 90] degrees\"\n"
     "\"Characters left over after the two angles: \"\"a, b\"\"\"\n",
     "gridwise-cli: <stdin>:4: Latitude 95 is outside [-90, 90] degrees\n"
     "gridwise-cli: <stdin>:5: Characters left over after the two angles: \"a, b\"\n",
     1},
    {"csv_local_sun", {"--format", "csv", "--header", "--sun", "2005-12-21"},
     "80 15\n53.13024 -3.98165\n",
     "grid_reference,easting,northing,latitude,longitude,sunrise_uk,sunset_uk\n"
     "Outside grid,724990.093,3401661.433,80.0000000,15.0000000,Sun below horizon,-\n"
     "SH 67431 61098,267431.422,361098.500,53.1302400,-3.9816500,08:27 GMT,16:00 GMT\n",
     "", 0},
    // A comment is one quoted field in CSV: its quote cannot swallow the rows after it.
    {"csv_comment_with_a_quote", {"--format", "csv"},
     "# note,\"unclosed\n53.13024 -3.98165\n# plain\n51.5 -0.12\n",
     "\"# note,\"\"unclosed\"\n"
     "SH 67431 61098,267431.422,361098.500,53.1302400,-3.9816500\n"
     "# plain\n"
     "TQ 30478 79625,530478.178,179625.859,51.5000000,-0.1200000\n",
     "", 0},
    // --format geojson: one FeatureCollection, failures as features without
    // geometry, nothing for blank and comment lines, valid JSON for any bytes.
    // The geometry is WGS84 (RFC 7946): the window's OSGB36 position taken to
    // ETRS89 through OSTN15, its OSGB36 figures named as such.
    {"geojson", {"--format", "geojson", "--header"},
     "# survey\n53.13024 -3.98165\n\nSH 6743 611\n53.13024 -3.98165 \xff\"\\\x01\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982872567,53.130522418]},"
     "\"properties\":{\"line\":2,\"grid_reference\":\"SH 67431 61098\",\"easting\":267431.422,"
     "\"northing\":361098.500,\"osgb36_latitude\":53.1302400,\"osgb36_longitude\":-3.9816500}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":4,\"message\":\"Wrong "
     "numbers: the easting and northing digits differ in length\"}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":5,\"message\":\"Characters "
     "left over after the two angles: \\\\xff\\\"\\\\\\\\x01\"}}\n"
     "]}\n",
     "gridwise-cli: <stdin>:4: Wrong numbers: the easting and northing digits differ in length\n"
     "gridwise-cli: <stdin>:5: Characters left over after the two angles: \\xff\"\\\\x01\n",
     1},
    // An OSGB36 position beyond OSTN15 has no WGS84 geometry: null, and a
    // message; never its OSGB36 figures as WGS84.
    {"geojson_every_column",
     {"--format=geojson", "--sun", "2005-12-21", "--sun-time", "ut", "--square", "--input", "en"},
     "267431 361098\n80 15\n5000000 5000000\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982878632,53.130517822]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"SH 67431 61098\",\"easting\":267431.000,"
     "\"northing\":361098.000,\"osgb36_latitude\":53.1302354,\"osgb36_longitude\":-3.9816561,"
     "\"sunrise_ut\":\"08:27\",\"sunset_ut\":\"16:00\",\"square_m\":1}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":2,\"grid_reference\":"
     "\"SV 00080 00015\",\"easting\":80.000,\"northing\":15.000,\"osgb36_latitude\":49.7663660,"
     "\"osgb36_longitude\":-7.5553577,\"sunrise_ut\":\"08:25\",\"sunset_ut\":\"16:31\","
     "\"square_m\":1,\"message\":\"Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\"}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":3,\"grid_reference\":null,"
     "\"easting\":5000000.000,\"northing\":5000000.000,\"osgb36_latitude\":null,"
     "\"osgb36_longitude\":null,\"sunrise_ut\":null,\"sunset_ut\":null,\"square_m\":null,"
     "\"message\":\"No position found: the easting and northing lie too far off the grid\"}}\n"
     "]}\n",
     "gridwise-cli: <stdin>:2: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n"
     "gridwise-cli: <stdin>:3: No position found: the easting and northing lie too far off the grid\n",
     1},
    {"geojson_angles_and_sun_outcomes",
     {"--format", "geojson", "--angles", "dms", "--sun", "2005-06-21", "--sun-time", "ut"},
     "53.13024 -3.98165\n80 15\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982872567,53.130522418]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"SH 67431 61098\",\"easting\":267431.422,"
     "\"northing\":361098.500,\"osgb36_latitude\":\"53\u00b0 07' 48.86\\\" N\","
     "\"osgb36_longitude\":\"003\u00b0 58' 53.94\\\" W\",\"sunrise_ut\":\"03:48\","
     "\"sunset_ut\":\"20:46\"}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":2,\"grid_reference\":null,"
     "\"easting\":724990.093,\"northing\":3401661.433,\"osgb36_latitude\":\"80\u00b0 00' 00.00\\\" N\","
     "\"osgb36_longitude\":\"015\u00b0 00' 00.00\\\" E\",\"sunrise_ut\":\"Sun above horizon\","
     "\"sunset_ut\":null,\"message\":\"Outside OSTN15: GPS positions convert only within its "
     "cover of Great Britain and its waters (the Helmert transformation goes further, to about "
     "5 m)\"}}\n"
     "]}\n",
     "gridwise-cli: <stdin>:2: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n",
     1},
    {"geojson_local_sun", {"--format", "geojson", "--sun", "2024-10-27", "--input", "en"},
     "260986 354381\n5000000 5000000\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-4.076232114,53.068535698]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"SH 60986 54381\",\"easting\":260986.000,"
     "\"northing\":354381.000,\"osgb36_latitude\":53.0682470,\"osgb36_longitude\":-4.0750220,"
     "\"sunrise_uk\":\"07:05 GMT\",\"sunset_uk\":\"16:54 GMT\"}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":2,\"grid_reference\":null,"
     "\"easting\":5000000.000,\"northing\":5000000.000,\"osgb36_latitude\":null,"
     "\"osgb36_longitude\":null,"
     "\"sunrise_uk\":null,\"sunset_uk\":null,\"message\":\"No position found: the easting and "
     "northing lie too far off the grid\"}}\n"
     "]}\n",
     "gridwise-cli: <stdin>:2: No position found: the easting and northing lie too far off the "
     "grid\n",
     1},
    {"geojson_empty_input", {"--format", "geojson"}, "",
     "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n", "", 0},
    // Options that do not fit together.
    {"latin1_json_refused", {"--format", "geojson", "--latin1"}, "53 -3\n", "",
     "gridwise-cli: --latin1 cannot go with --format geojson: JSON text is UTF-8\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"bad_precision", {"-p", "6"}, "53 -3\n", "",
     "gridwise-cli: --precision: '6' is not a number from 1 to 5\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},

    // Tables and GPX files on standard input: every field kept, the line
    // path's columns added, "message" last; a failed row keeps its fields.
    {"table_column_named",
     {"--in-format", "csv", "--columns", "where"},
     "id,where\n1,SH 67431 61098\n2,SH 123\n",
     "id,where,grid_reference,easting,northing,latitude,longitude,message\n"
     "1,SH 67431 61098,SH 67431 61098,267431.000,361098.000,53.1302354,-3.9816561,\n"
     "2,SH 123,,,,,,Wrong numbers\n",
     "gridwise-cli: <stdin>:3: Wrong numbers\n", 1},
    {"table_names_clash_get_suffixes", {"--in-format", "csv"},
     "Easting,Northing,easting_gridwise\n267431,361098,x\n",
     "Easting,Northing,easting_gridwise,grid_reference,easting_gridwise2,northing_gridwise,"
     "latitude,longitude,message\n"
     "267431,361098,x,SH 67431 61098,267431.000,361098.000,53.1302354,-3.9816561,\n",
     "", 0},
    {"table_records_over_lines",
     {"--in-format", "csv", "--sun", "2005-06-21", "--sun-time", "ut", "--square"},
     "\"site\nname\",ngr\n\"a\n\"\"b\"\"\",SH 674 610\n\"c\n\nd\",SH 1\n",
     "\"site\nname\",ngr,grid_reference,easting,northing,latitude,longitude,sunrise_ut,"
     "sunset_ut,square_m,message\n"
     "\"a\n\"\"b\"\"\",SH 674 610,SH 67400 61000,267400.000,361000.000,53.1293472,"
     "-3.9820786,03:48,20:46,100,\n"
     "\"c\n\nd\",SH 1,,,,,,,,,Wrong numbers\n",
     "gridwise-cli: <stdin>:5: Wrong numbers\n", 1},
    {"table_local_sun", {"--in-format", "csv", "--sun", "2024-03-31"},
     "id,ngr\n1,SH 60986 54381\n2,SH 1\n",
     "id,ngr,grid_reference,easting,northing,latitude,longitude,sunrise_uk,sunset_uk,message\n"
     "1,SH 60986 54381,SH 60986 54381,260986.000,354381.000,53.0682470,-4.0750220,06:50 BST,"
     "19:49 BST,\n"
     "2,SH 1,,,,,,,,Wrong numbers\n",
     "gridwise-cli: <stdin>:3: Wrong numbers\n", 1},
    {"table_quoting_problems", {"--in-format", "csv"},
     "lat,lon\n\"53\"x,-3\n\"53.1,-3\n",
     "lat,lon,grid_reference,easting,northing,latitude,longitude,message\n"
     "53x,-3,,,,,,text follows a closing quote before the next comma; it is kept in the field\n"
     "\"53.1,-3\n\",,,,,,,a quoted field is not closed before the end of the input\n",
     "gridwise-cli: <stdin>:2: text follows a closing quote before the next comma; it is kept "
     "in the field\n"
     "gridwise-cli: <stdin>:3: a quoted field is not closed before the end of the input\n",
     1},
    {"table_tsv_field_with_tab", {"--in-format", "csv", "--format", "tsv"},
     "note,lat,lon\n\"a\tb\",53.13024,-3.98165\n",
     "note\tlat\tlon\tgrid_reference\teasting\tnorthing\tlatitude\tlongitude\tmessage\n"
     "\"a\tb\"\t53.13024\t-3.98165\t" + kExampleForward.substr(0, kExampleForward.size() - 1) +
         "\t\n",
     "", 0},
    {"table_header_only", {"--in-format", "tsv"}, "lat\tlon\n",
     "lat\tlon\tgrid_reference\teasting\tnorthing\tlatitude\tlongitude\tmessage\n", "", 0},
    {"table_two_readings_is_usage_error", {"--in-format", "csv"}, "lat,lon,ngr\n1,2,3\n", "",
     "gridwise-cli: <stdin>: the header has both a grid reference column 3 (ngr) and latitude "
     "and longitude columns 1 (lat), 2 (lon); choose with --columns\n",
     2},
    // Every record gives a row: a blank line after the header (at the end
    // of the input too) is a row with no position, so rows line up.
    {"table_blank_records_are_rows", {"--in-format", "csv"},
     "gridref\nSH 67431 61098\n\nTQ 44359 80653\n\n",
     "gridref,grid_reference,easting,northing,latitude,longitude,message\n"
     "SH 67431 61098,SH 67431 61098,267431.000,361098.000,53.1302354,-3.9816561,\n"
     ",,,,,,no grid reference in the row\n"
     "TQ 44359 80653,TQ 44359 80653,544359.000,180653.000,51.5058553,0.0802878,\n"
     ",,,,,,no grid reference in the row\n",
     "gridwise-cli: <stdin>:3: no grid reference in the row\n"
     "gridwise-cli: <stdin>:5: no grid reference in the row\n",
     1},
    // A spreadsheet's CSV where the decimal mark is a comma: semicolons,
    // decimal commas, a byte-order mark and CRLF, all read without options
    // and written back as they came, the figures with decimal commas too.
    {"table_semicolons_and_decimal_commas_followed", {"--in-format", "csv"},
     "\xEF\xBB\xBF" "Name;Easting;Northing\r\nCaf\xC3\xA9;267431,5;361098,25\r\nX;1,5;\r\n",
     "\xEF\xBB\xBF" "Name;Easting;Northing;grid_reference;easting_gridwise;northing_gridwise;"
     "latitude;longitude;message\r\n"
     "Caf\xC3\xA9;267431,5;361098,25;SH 67431 61098;267431,500;361098,250;53,1302378;-3,9816487;"
     "\r\n"
     "X;1,5;;;;;;;no easting and northing in the row\r\n",
     "gridwise-cli: <stdin>:3: no easting and northing in the row\n", 1},
    // Angles written after the figures take the decimal comma too, and the
    // seconds' double quote is doubled in its quoted field.
    {"table_semicolons_with_angles", {"--in-format", "csv", "--angles", "dms"},
     "name;lat;lon\nSnowdon;53,0685429;-4,0762325\n",
     "name;lat;lon;grid_reference;easting;northing;latitude;longitude;message\n"
     "Snowdon;53,0685429;-4,0762325;SH 60905 54416;260905,869;354416,252;"
     "\"53\u00b0 04' 06,75\"\" N\";\"004\u00b0 04' 34,44\"\" W\";\n",
     "", 0},
    // Asked otherwise: commas (their fields quoted), no mark, LF.
    {"table_no_excel_and_format_csv", {"--in-format", "csv", "--no-excel", "--format", "csv"},
     "\xEF\xBB\xBF" "Name;Easting;Northing\r\nCaf\xC3\xA9;267431,5;361098,25\r\n",
     "Name,Easting,Northing,grid_reference,easting_gridwise,northing_gridwise,latitude,longitude,"
     "message\n"
     "Caf\xC3\xA9,\"267431,5\",\"361098,25\",SH 67431 61098,267431.500,361098.250,53.1302378,"
     "-3.9816487,\n",
     "", 0},
    // A tab table in a .csv stays one; --excel adds the mark and CRLF.
    {"table_excel", {"--in-format", "csv", "--excel"}, "ngr\tnote\nSH 67431 61098\tx\n",
     "\xEF\xBB\xBF" "ngr\tnote\tgrid_reference\teasting\tnorthing\tlatitude\tlongitude\tmessage\r\n"
     "SH 67431 61098\tx\tSH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\t\r\n",
     "", 0},
    // A header that splits two ways either way: named, or a usage error.
    {"table_delimiter_named", {"--in-format", "csv", "--delimiter", "semicolon", "--columns", "1"},
     "a,b;c\nSH 67431 61098;x\n",
     "a,b;c;grid_reference;easting;northing;latitude;longitude;message\n"
     "SH 67431 61098;x;SH 67431 61098;267431,000;361098,000;53,1302354;-3,9816561;\n",
     "", 0},
    {"table_delimiter_open", {"--in-format", "csv", "--columns", "1"}, "a,b;c\nSH 67431 61098;x\n",
     "",
     "gridwise-cli: <stdin>: the header splits at commas (2 fields) and at semicolons (2 fields), "
     "and more than one reading finds position columns; name the delimiter with --delimiter "
     "comma, semicolon or tab\n",
     2},
    // Text that is not UTF-8 with LF or CRLF line ends is refused whole,
    // naming the cause (once a message a line, and a line too many).
    {"table_utf16_refused", {"--in-format", "csv"}, Utf16Le("gridref\nSH 67431 61098\n", true), "",
     "gridwise-cli: <stdin>: " + kUtf16Message, 2},
    {"lines_utf16_refused", {}, Utf16Le("SH 67431 61098\nTQ 44359 80653\n", false), "",
     "gridwise-cli: <stdin>: " + kUtf16Message, 2},
    {"table_bare_carriage_returns_refused", {"--in-format", "csv"}, "gridref\rSH 67431 61098\r", "",
     "gridwise-cli: <stdin>: the header's line ends in a carriage return alone (classic Mac OS "
     "line ends): save the table with LF or CRLF line ends, or convert it with tr '\\r' '\\n'\n",
     2},
    {"excel_with_geojson_refused", {"--excel", "--format", "geojson"}, "SH 67431 61098\n", "",
     "gridwise-cli: --excel lays out tsv and csv output; it cannot go with --format geojson\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"delimiter_with_lines_refused", {"--delimiter", "tab", "--in-format", "lines"},
     "SH 67431 61098\n", "",
     "gridwise-cli: --delimiter separates the fields of a table; the input is read as lines\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    // Lines and a table give rows of different columns: never one tsv or
    // csv document, but features of one GeoJSON.
    {"lines_and_table_refused", {"sites.csv", "-"}, "SH 67431 61098\n", "",
     "gridwise-cli: standard input is read as lines and sites.csv as a table: their rows have "
     "different columns, so one tsv or csv output cannot hold both; convert them in separate "
     "runs, name one reading for all with --in-format, or write --format geojson or gpx\n"
     "Try 'gridwise-cli --help' for more information.\n",
     2},
    {"lines_and_table_in_geojson", {"sites.csv", "-", "--format", "geojson"}, "SH 67431 61098\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982878632,"
     "53.130517822]},\"properties\":{\"name\":\"Top\",\"ngr\":\"SH 67431 61098\",\"line\":2,"
     "\"grid_reference\":\"SH 67431 61098\",\"easting\":267431.000,\"northing\":361098.000,"
     "\"osgb36_latitude\":53.1302354,\"osgb36_longitude\":-3.9816561}},\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982878632,"
     "53.130517822]},\"properties\":{\"line\":1,\"grid_reference\":\"SH 67431 61098\","
     "\"easting\":267431.000,\"northing\":361098.000,\"osgb36_latitude\":53.1302354,"
     "\"osgb36_longitude\":-3.9816561}}\n"
     "]}\n",
     "", 0},
    {"gpx_not_well_formed", {"--in-format", "gpx"}, "<gpx><wpt lat=\"1\" lon=\"2\"></gpx>", "",
     "gridwise-cli: <stdin>: line 1, column 29: mismatched tag\n", 2},
    // An OSGB36 position with grid figures but none on the GPS datum (south of
    // OSTN15's cover) is said, not left out of the GPS file unsaid.
    {"gpx_waypoint_outside_ostn15", {"--format", "gpx"}, "45.0 -2.0\n",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<gpx version=\"1.1\" creator=\"gridwise-cli\" "
     "xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
     "     xmlns:gridwise=\"https://example.org/gridwise/gpx/1\">\n</gpx>\n",
     "gridwise-cli: <stdin>:1: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n",
     1},
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CliEndToEnd : public ::testing::TestWithParam<CliCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("gridwise_cli_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "adir");
    WriteFile(dir_ / "positions.txt", "53.13024 -3.98165\nSH 67431 61098\n");
    WriteFile(dir_ / "positions_bom.txt", "\xef\xbb\xbf" "53.13024 -3.98165\nSH 67431 61098\n");
    WriteFile(dir_ / "crlf.txt", "53.13024 -3.98165\r\nSH 67431 61098\r\n\r\nSHX 1 2\r\n");
    WriteFile(dir_ / "no_final_newline.txt", "51.5 -0.12");
    WriteFile(dir_ / "bad.txt", "\nSH 123\n");
    WriteFile(dir_ / "long.txt", std::string(1100000, '7') + "\n51.5 -0.12\n");
    WriteFile(dir_ / "sites.csv", "name,ngr\nTop,SH 67431 61098\n");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static fs::path dir_;
};

fs::path CliEndToEnd::dir_;

// The rows above hold the window's figures: each runs with --window, and a
// GPS datum with --transform helmert, the window's grid and shift as they
// always were.
std::vector<std::string> WindowArgs(const std::vector<std::string>& args) {
  std::vector<std::string> window{"--window"};
  bool gps = false;
  for (const std::string& a : args) {
    if (a == "--datum") continue;
    gps = gps || a == "wgs84" || a == "etrs89" || a == "--datum=wgs84" || a == "--datum=etrs89";
    if (a == "osgb36" || a == "--datum=osgb36") gps = false;
  }
  if (gps) window.push_back("--transform=helmert");
  window.insert(window.end(), args.begin(), args.end());
  return window;
}

TEST_P(CliEndToEnd, ExactOutputAndStatus) {
  const CliCase& c = GetParam();
  const CliRun run = RunCli(dir_, WindowArgs(c.args), c.input);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Window, CliEndToEnd, ::testing::ValuesIn(kCases), CaseName());

// The default: GPS positions through OSTN15 onto the Ordnance Survey's grid
// (exact false origin, settled inverse). OSGB36 figures checked against
// PROJ 9.1.1's cs2cs, -f %.4f, with
//   +proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000
//   +y_0=-100000 +ellps=airy
// 53.13024 -3.98165 -> 267431.4219 361097.6989 (0.7958 m south of --window)
// 51.5 -0.12        -> 530478.1782 179625.0609
// 49 -2             -> 400000.0000 -100000.0000
// 60.5 -1.2         -> 443942.0729 1179795.0486
// 55 -8             -> 16466.4716 583752.6698
// and back: 544359 180653 -> 51.505862660 0.080288172 (-f %.9f).
const CliCase kOsGridCases[] = {
    {"os_grid_forward", {"--datum", "osgb36"},
     "53.13024 -3.98165\n51.5 -0.12\n49 -2\n60.5 -1.2\n55 -8\n",
     "SH 67431 61097\t267431.422\t361097.699\t53.130240000\t-3.981650000\n"
     "TQ 30478 79625\t530478.178\t179625.061\t51.500000000\t-0.120000000\n"
     "XE 00000 00000\t400000.000\t-100000.000\t49.000000000\t-2.000000000\n"
     "HU 43942 79795\t443942.073\t1179795.049\t60.500000000\t-1.200000000\n"
     "NV 16466 83752\t16466.471\t583752.670\t55.000000000\t-8.000000000\n",
     "", 0},
    // The settled inverse: a reference taken to latitude/longitude and back
    // is itself again (the window's inverse gives TQ 44358 80652); cs2cs
    // gives 51.505862660 0.080288172 for the first line.
    {"os_grid_round_trip", {"--datum", "osgb36"}, "TQ 44359 80653\n51.505862660 0.080288171\n",
     "TQ 44359 80653\t544359.000\t180653.000\t51.505862660\t0.080288171\n"
     "TQ 44359 80653\t544359.000\t180653.000\t51.505862660\t0.080288171\n",
     "", 0},
    {"window_round_trip_misses", {"--window"}, "TQ 44359 80653\n51.5058553 0.0802878\n",
     "TQ 44359 80653\t544359.000\t180653.000\t51.5058553\t0.0802878\n"
     "TQ 44358 80652\t544358.997\t180652.980\t51.5058553\t0.0802878\n",
     "", 0},
    // --input auto: figures no angle can be are an easting and northing.
    {"input_auto", {"--input", "auto", "--datum", "osgb36"},
     "267431 361098\n53.13024 -3.98165\n400 50\n",
     "SH 67431 61098\t267431.000\t361098.000\t53.130242600\t-3.981656426\n"
     "SH 67431 61097\t267431.422\t361097.699\t53.130240000\t-3.981650000\n"
     "Reads two ways, as latitude and longitude and as easting and northing: an easting and "
     "northing has both figures beyond 360, a latitude and longitude neither\n",
     "gridwise-cli: <stdin>:3: Reads two ways, as latitude and longitude and as easting and "
     "northing: an easting and northing has both figures beyond 360, a latitude and longitude "
     "neither\n", 1},
    {"os_grid_far_from_meridian", {"--datum", "osgb36"}, "0 170\n53.13024 -3.98165\n",
     "Too far from the grid: the National Grid's projection holds to 20 degrees either side "
     "of 2 degrees W\n"
     "SH 67431 61097\t267431.422\t361097.699\t53.130240000\t-3.981650000\n",
     "gridwise-cli: <stdin>:1: Too far from the grid: the National Grid's projection holds to "
     "20 degrees either side of 2 degrees W\n", 1},
    // Latitudes and longitudes are GPS positions unless --datum osgb36 (or
    // --window) says otherwise: Snowdon's summit from a phone, and the same
    // figures read as OSGB36, 87 m away.
    {"gps_is_the_default", {}, "53.0685429 -4.0762325\n",
     "SH 60986 54381\t260986.000\t354381.001\t53.068542900\t-4.076232500\n", "", 0},
    {"osgb36_when_asked", {"--datum", "osgb36"}, "53.0685429 -4.0762325\n",
     "SH 60905 54415\t260905.869\t354415.451\t53.068542900\t-4.076232500\n", "", 0},
    {"csv_gps_is_the_default", {"--in-format", "csv"}, "name,lat,lon\nSnowdon,53.0685429,-4.0762325\n",
     "name,lat,lon,grid_reference,easting,northing,latitude,longitude,message\n"
     "Snowdon,53.0685429,-4.0762325,SH 60986 54381,260986.000,354381.001,53.068542900,-4.076232500,\n",
     "", 0},
    {"csv_osgb36_when_asked", {"--in-format", "csv", "--datum", "osgb36"},
     "name,lat,lon\nSnowdon,53.0685429,-4.0762325\n",
     "name,lat,lon,grid_reference,easting,northing,latitude,longitude,message\n"
     "Snowdon,53.0685429,-4.0762325,SH 60905 54415,260905.869,354415.451,53.068542900,-4.076232500,\n",
     "", 0},
    // The reference agrees with the easting and northing written beside it:
    // 260985.9996 is written 260986.000, in the metre 260986 (the window cuts
    // its unrounded figures: SH 60985 54381 beside 260986.000).
    {"reference_cut_from_the_figures_as_written", {"--input", "en"},
     "260985.9996 354381.0004\n260985.9994 354380.9995\n",
     "SH 60986 54381\t260986.000\t354381.000\t53.068542895\t-4.076232500\n"
     "SH 60985 54380\t260985.999\t354380.999\t53.068542887\t-4.076232502\n", "", 0},
    {"window_cuts_its_figures_as_they_are", {"--window", "--input", "en"},
     "260985.9996 354381.0004\n",
     "SH 60985 54381\t260986.000\t354381.000\t53.0682471\t-4.0750220\n", "", 0},
    // --angles rounds the last digit and carries it, so the texts read back
    // (an exact minute typed in is not 00' 60.00"); the window's cases keep
    // its un-carried 60.00.
    {"angles_dm_carried", {"--datum", "osgb36", "--angles", "dm"},
     "53 1 0N 1 1 0W\n53.9999999 -0.0000001\n",
     "SK 65959 47082\t465959.206\t347082.363\t53\u00b0 01.00 N\t001\u00b0 01.00 W\n"
     "TA 31078 57868\t531078.220\t457868.832\t54\u00b0 00.00 N\t000\u00b0 00.00 W\n", "", 0},
    {"angles_dms_carried", {"--datum", "osgb36", "--angles", "dms"},
     "53 1 0N 1 1 0W\n53.4999999 -2.9999999\n",
     "SK 65959 47082\t465959.206\t347082.363\t53\u00b0 01' 00.00\" N\t001\u00b0 01' 00.00\" W\n"
     "SD 33674 00859\t333674.872\t400859.965\t53\u00b0 30' 00.00\" N\t003\u00b0 00' 00.00\" W\n",
     "", 0},
    // GPS positions beyond OSTN15's nodes: named, no guess, exit 1; the
    // Helmert still answers there.
    {"outside_ostn15", {}, "48 -2\n",
     "Outside OSTN15: GPS positions convert only within its cover of Great Britain and its "
     "waters (the Helmert transformation goes further, to about 5 m)\n",
     "gridwise-cli: <stdin>:1: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n", 1},
    // GeoJSON (RFC 7946 means WGS84) goes the same way: OSTN15 by default.
    {"geojson_through_ostn15", {"--format", "geojson"},
     "53.1305062 -3.9828671\n48 -2\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982867100,53.130506200]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"SH 67431 61095\",\"easting\":267431.738,"
     "\"northing\":361095.885,\"latitude\":53.130506200,\"longitude\":-3.982867100}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":2,\"message\":\"Outside "
     "OSTN15: GPS positions convert only within its cover of Great Britain and its waters "
     "(the Helmert transformation goes further, to about 5 m)\"}}\n]}\n",
     "gridwise-cli: <stdin>:2: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n", 1},
    // On OSGB36 the geometry is still WGS84: the OSGB36 position taken to
    // ETRS89 through OSTN15, its own figures named osgb36_; beyond OSTN15 no
    // geometry, and a message.
    {"geojson_osgb36_geometry_through_ostn15", {"--format", "geojson", "--datum", "osgb36"},
     "53.13024 -3.98165\n48 -2\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-3.982872567,53.130522418]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"SH 67431 61097\",\"easting\":267431.422,"
     "\"northing\":361097.699,\"osgb36_latitude\":53.130240000,\"osgb36_longitude\":-3.981650000}},\n"
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"line\":2,\"grid_reference\":"
     "\"XP 00000 88853\",\"easting\":400000.000,\"northing\":-211146.131,\"osgb36_latitude\":"
     "48.000000000,\"osgb36_longitude\":-2.000000000,\"message\":\"Outside OSTN15: GPS positions "
     "convert only within its cover of Great Britain and its waters (the Helmert transformation "
     "goes further, to about 5 m)\"}}\n]}\n",
     "gridwise-cli: <stdin>:2: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n", 1},
    // --transform helmert takes them to WGS84 beyond OSTN15 too, as the
    // message above says (cs2cs's Helmert: -2.001276806 48.000884426).
    {"geojson_osgb36_geometry_through_helmert",
     {"--format", "geojson", "--datum", "osgb36", "--transform", "helmert"}, "48 -2\n",
     "{\"type\":\"FeatureCollection\",\"features\":[\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-2.001276802,48.000884431]},"
     "\"properties\":{\"line\":1,\"grid_reference\":\"XP 00000 88853\",\"easting\":400000.000,"
     "\"northing\":-211146.131,\"osgb36_latitude\":48.000000000,\"osgb36_longitude\":"
     "-2.000000000}}\n]}\n",
     "", 0},
    // A GPX point is a GPS position whatever --datum says: --transform helmert
    // takes it beyond OSTN15's cover, as the message without it advises.
    {"gpx_input_osgb36_through_helmert",
     {"--in-format", "gpx", "--datum", "osgb36", "--transform", "helmert"},
     "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"48\" "
     "lon=\"-2\"/></gpx>",
     "kind,name,time,ele,desc,route,route_name,track,track_name,segment,lat,lon,grid_reference,"
     "easting,northing,latitude,longitude,message\n"
     "wpt,,,,,,,,,,48,-2,XP 00095 88755,400095.245,-211244.437,48.000000000,-2.000000000,\n",
     "", 0},
    {"outside_ostn15_from_the_grid", {"--datum", "etrs89", "--input", "en"}, "-5000 100000\n",
     "RU 95000 00000\t-5000.000\t100000.000\t-\t-\n",
     "gridwise-cli: <stdin>:1: Outside OSTN15: GPS positions convert only within its cover of "
     "Great Britain and its waters (the Helmert transformation goes further, to about 5 m)\n", 1},
};

class CliOsGrid : public CliEndToEnd {};

TEST_P(CliOsGrid, ExactOutputAndStatus) {
  const CliCase& c = GetParam();
  const CliRun run = RunCli(dir_, c.args, c.input);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Default, CliOsGrid, ::testing::ValuesIn(kOsGridCases), CaseName());

TEST(CliHelp, ReadsLikeAUnixToolsHelp) {
  const ScratchDir scratch;
  const CliRun run = RunCli(scratch.path, {"--help"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Usage: gridwise-cli [OPTION]... [FILE]...\n", 0), 0u);
  for (const char* part : {"Options:", "--input KIND", "--input-string TEXT", "--sun YYYY-MM-DD",
                           "--sun-time CLOCK",
                           "--header", "--version", "Input lines:", "Output columns",
                           "Exit status:", "Examples:", "--lonlat", "--datum DATUM",
                           "about 5 m", "-p, --precision N", "--centre", "--square",
                           "--angles FORM", "--latin1", "--format FORMAT", "GeoJSON",
                           "RFC 7946", "use --lonlat", "--in-format FORMAT", "--columns A[,B]",
                           "Tables (CSV, TSV):", "GPX files:", "gpx      GPX 1.1",
                           "grid reference: gridref, grid ref"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  // The examples print what the tool prints.
  EXPECT_NE(run.out.find("      " + kExampleForward), std::string::npos);
}

// The fields of each line of a text, split at each separator: the columns of
// the converter's tab-separated output, or the fields of a CSV file.
std::vector<std::vector<std::string>> Rows(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line, field;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    rows.emplace_back();
    while (std::getline(fields, field, separator)) rows.back().push_back(field);
  }
  return rows;
}

// --datum wgs84 --transform helmert on the Ordnance Survey's grid against
// PROJ 9.1.1's cs2cs between +proj=longlat +datum=WGS84 and
//   +proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000
//   +y_0=-100000 +ellps=airy
//   +towgs84=446.448,-125.157,542.060,0.1502,0.2470,0.8421,-20.4894
// (-f %.4f forward, -f %.9f back): within 2 mm, or the latitude/longitude
// as printed to 9 decimals.
TEST(CliDatums, HelmertAsPeerLibrary) {
  struct Forward { const char* line; double easting, northing; };
  const Forward forward[] = {
      {"53.13050615703 -3.98286709781", 267431.4226, 361097.6985},
      {"51.50051130114 -0.12160692721", 530478.1791, 179625.0604},
      {"49.9137582 -6.3157861", 90284.2299, 10439.3485},
      {"60.8608251 -0.8772305", 461091.7310, 1220304.8243},
      {"52.4811934 1.7630277", 655612.0556, 293688.3178},
      {"57.8130112 -8.5771533", 9665.1164, 899379.7173},
  };
  struct Back { const char* line; double latitude, longitude; };
  const Back back[] = {
      {"267431 361098", 53.130508757, -3.982873524},
      {"530478 179625", 51.500510795, -0.121609516},
      {"90284 10439", 49.913754950, -6.315789005},
      {"461091 1220304", 60.860817817, -0.877244197},
  };
  const ScratchDir scratch;
  std::string input;
  for (const Forward& f : forward) input += std::string(f.line) + "\n";
  CliRun run = RunCli(scratch.path, {"--datum", "wgs84", "--transform", "helmert"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  auto rows = Rows(run.out, '\t');
  ASSERT_EQ(rows.size(), std::size(forward));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << forward[i].line;
    EXPECT_NEAR(std::stod(rows[i][1]), forward[i].easting, 0.002) << forward[i].line;
    EXPECT_NEAR(std::stod(rows[i][2]), forward[i].northing, 0.002) << forward[i].line;
  }
  input.clear();
  for (const Back& b : back) input += std::string(b.line) + "\n";
  run = RunCli(scratch.path, {"--datum=wgs84", "--transform=helmert", "--input", "en"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  rows = Rows(run.out, '\t');
  ASSERT_EQ(rows.size(), std::size(back));
  constexpr double printed = 0.5e-9 + 2e-8;  // half the last digit, and 2 mm
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << back[i].line;
    EXPECT_NEAR(std::stod(rows[i][3]), back[i].latitude, printed) << back[i].line;
    EXPECT_NEAR(std::stod(rows[i][4]), back[i].longitude, printed) << back[i].line;
  }
}

// The rows of one of the Ordnance Survey's CSV files, without the header,
// blank lines or the CR of the CRLF line ends.
std::vector<std::vector<std::string>> CsvRows(const fs::path& path) {
  std::string text = ReadFile(path);
  std::erase(text, '\r');
  auto rows = Rows(text, ',');
  if (!rows.empty()) rows.erase(rows.begin());  // the header
  std::erase_if(rows, [](const auto& row) { return row.empty(); });
  return rows;
}

// The Ordnance Survey's 40 OSTN15 test points through the batch converter,
// both ways: eastings and northings as printed to the mm, their grid
// references, and latitudes/longitudes as printed to 9 decimals.
TEST(CliDatums, Ostn15TestPointsBothWays) {
  const fs::path data = GRIDWISE_OSTN15_TEST_DIR;
  const auto positions = CsvRows(data / "test_etrs89_to_grid_input.csv");
  const auto grid = CsvRows(data / "test_etrs89_to_grid_output.csv");
  ASSERT_EQ(positions.size(), 40u);
  ASSERT_EQ(grid.size(), 40u);
  std::vector<std::vector<std::string>> results;  // id, latitude, longitude
  for (const auto& row : CsvRows(data / "test_grid_to_etrs89_output.csv"))
    if (row.size() > 3 && row[1] == "RESULT") results.push_back(row);
  ASSERT_EQ(results.size(), 40u);

  std::string forwardInput, backInput;
  for (std::size_t i = 0; i < 40; ++i) {
    ASSERT_EQ(positions[i][0], grid[i][0]);
    ASSERT_EQ(results[i][0], grid[i][0]);
    forwardInput += positions[i][1] + " " + positions[i][2] + "\n";
    backInput += grid[i][1] + " " + grid[i][2] + "\n";
  }
  const ScratchDir scratch;
  const CliRun forward = RunCli(scratch.path, {"--datum", "wgs84"}, forwardInput);
  const CliRun back = RunCli(scratch.path, {"--datum", "etrs89", "--input", "en"}, backInput);
  ASSERT_EQ(forward.status, 0) << forward.err;
  ASSERT_EQ(back.status, 0) << back.err;
  const auto forwardRows = Rows(forward.out, '\t'), backRows = Rows(back.out, '\t');
  ASSERT_EQ(forwardRows.size(), 40u);
  ASSERT_EQ(backRows.size(), 40u);
  // Half the last digit, and 5e-8 degree: the OS's results for the way back
  // follow its inverse series alone, which misses by up to 4.8 mm (4.9e-8
  // degree) at TP31; the converter settles its answer (geodesy's test).
  constexpr double printed = 0.5e-9 + 5e-8;
  for (std::size_t i = 0; i < 40; ++i) {
    const std::string& id = grid[i][0];
    ASSERT_EQ(forwardRows[i].size(), 5u) << id;
    EXPECT_NEAR(std::stod(forwardRows[i][1]), std::stod(grid[i][1]), 0.0011) << id;
    EXPECT_NEAR(std::stod(forwardRows[i][2]), std::stod(grid[i][2]), 0.0011) << id;
    // The reference names the metre square of the published figures: the
    // same reference as the line of those figures read back.
    EXPECT_EQ(forwardRows[i][0], backRows[i][0]) << id;
    EXPECT_EQ(backRows[i][1], grid[i][1]) << id;
    EXPECT_NEAR(std::stod(backRows[i][3]), std::stod(results[i][2]), printed) << id;
    EXPECT_NEAR(std::stod(backRows[i][4]), std::stod(results[i][3]), printed) << id;
  }
}

// Every example of --help that shows its output is run as written (through
// the shell, quotes and all) and must print exactly that.
TEST(CliHelp, ExamplesPrintWhatTheyShow) {
  const ScratchDir scratch;
  const CliRun help = RunCli(scratch.path, {"--help"}, "");
  std::istringstream lines(help.out.substr(help.out.find("Examples:")));
  std::vector<std::pair<std::string, std::string>> examples;  // command, output
  std::string line, command;
  while (std::getline(lines, line)) {
    if (line.rfind("  gridwise-cli ", 0) == 0) {
      command = line.substr(2 + std::string("gridwise-cli").size());
    } else if (line.rfind("      ", 0) == 0 && !command.empty()) {
      examples.emplace_back(command, line.substr(6) + "\n");
      command.clear();
    }
  }
  ASSERT_GE(examples.size(), 7u);
  for (const auto& [arguments, output] : examples) {
    const CliRun run =
        RunCli(scratch.path, {"-c", "exec \"$0\"" + arguments, GRIDWISE_CLI_PATH},
               "", nullptr, "/bin/sh");
    EXPECT_EQ(run.out, output) << arguments;
    EXPECT_EQ(run.status, 0) << arguments;
  }
}

// Output that cannot be written is a failure of the run, not a silent loss.
TEST(CliOutput, FullDeviceIsReported) {
  const ScratchDir scratch;
  const CliRun run = RunCli(scratch.path, {"--input-string", "53.13024 -3.98165"}, "",
                            "/dev/full");
  EXPECT_EQ(run.err, "gridwise-cli: write error: No space left on device\n");
  EXPECT_EQ(run.status, 2);
}

// --help and --version that cannot be written are a failure too.
TEST(CliOutput, LostHelpAndVersionAreReported) {
  const ScratchDir scratch;
  for (const char* option : {"--help", "--version"}) {
    const CliRun run = RunCli(scratch.path, {option}, "", "/dev/full");
    EXPECT_EQ(run.err, "gridwise-cli: write error: No space left on device\n") << option;
    EXPECT_EQ(run.status, 2) << option;
  }
}

// "gridwise-cli f >> f" would read its own output without end: that input is
// refused, the others are converted, and the run ends with status 2.
TEST(CliOutput, InputThatIsTheOutputIsRefused) {
  const ScratchDir scratch;
  WriteFile(scratch.path / "f.txt", "53.13024 -3.98165\n");
  WriteFile(scratch.path / "other.txt", "51.5 -0.12\n");
  const std::string out = (scratch.path / "f.txt").string();
  const CliRun run = RunCli(scratch.path, {"--window", "other.txt", "f.txt", "other.txt"}, "",
                            out.c_str());
  EXPECT_EQ(run.err, "gridwise-cli: f.txt: input file is output file\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(scratch.path / "f.txt"), "53.13024 -3.98165\n" + kLondon + kLondon);
  // Standard input that is the output, likewise.
  const CliRun fromStdin =
      RunCli(scratch.path, {"--window", "-"}, "51.5 -0.12\n", (scratch.path / ".stdin").c_str());
  EXPECT_EQ(fromStdin.err, "gridwise-cli: -: input file is output file\n");
  EXPECT_EQ(fromStdin.status, 2);
}

// A line of exactly the longest length kept passes with CRLF as with LF; one
// byte more is too long with either.
TEST(CliInput, CrlfLineOfTheLongestLengthPasses) {
  const ScratchDir scratch;
  const std::string longest = "#" + std::string((1 << 20) - 1, 'x');
  for (const char* end : {"\n", "\r\n"}) {
    WriteFile(scratch.path / "long.txt", longest + end + longest + "x" + end + "51.5 -0.12" + end);
    const CliRun run = RunCli(scratch.path, {"--window", "long.txt"}, "");
    EXPECT_TRUE(run.out == longest + "\nLine too long: more than 1048576 bytes\n" + kLondon)
        << (end[0] == '\r' ? "CRLF" : "LF");
    EXPECT_EQ(run.err, "gridwise-cli: long.txt:2: Line too long: more than 1048576 bytes\n");
    EXPECT_EQ(run.status, 1);
  }
}

// A table's record likewise, read from a file in large reads: one of the
// longest length passes with CRLF as with LF, one a byte longer is too long.
TEST(CliInput, TableRecordOfTheLongestLengthPasses) {
  const ScratchDir scratch;
  const std::string longest = "51.5,-0.12," + std::string((1 << 20) - 11, 'x');
  for (const char* end : {"\n", "\r\n"}) {
    WriteFile(scratch.path / "long.csv", std::string("lat,lon,note") + end + longest + end +
                                             longest + "x" + end + "51.5,-0.12,y" + end);
    const CliRun run = RunCli(scratch.path, {"--no-excel", "--window", "long.csv"}, "");
    const std::string figures = "TQ 30478 79625,530478.178,179625.859,51.5000000,-0.1200000,\n";
    EXPECT_TRUE(run.out == "lat,lon,note,grid_reference,easting,northing,latitude,longitude,message\n" +
                               longest + "," + figures +
                               ",,,,,,,,record longer than 1 MiB skipped (a quote not closed?)\n"
                               "51.5,-0.12,y," + figures)
        << (end[0] == '\r' ? "CRLF" : "LF");
    EXPECT_EQ(run.err, "gridwise-cli: long.csv:3: record longer than 1 MiB skipped (a quote not closed?)\n");
    EXPECT_EQ(run.status, 1);
  }
}

// Control bytes and broken UTF-8 that a message quotes are shown escaped,
// on standard error and in the row alike; a long detail is cut between
// characters, never inside one.
TEST(CliMessages, QuotedBytesAreMadeSafe) {
  const ScratchDir scratch;
  const CliRun run = RunCli(scratch.path, {}, "53 -3 \x1b]0;title\x07\xff\n53 -3 " +
                                                std::string(39, 'a') + "\u00e9\u00e9\n");
  EXPECT_EQ(run.out,
            "Characters left over after the two angles: \\x1b]0;title\\x07\\xff\n"
            "Characters left over after the two angles: " + std::string(39, 'a') + "...\n");
  EXPECT_EQ(run.err,
            "gridwise-cli: <stdin>:1: Characters left over after the two angles: "
            "\\x1b]0;title\\x07\\xff\n"
            "gridwise-cli: <stdin>:2: Characters left over after the two angles: " +
            std::string(39, 'a') + "...\n");
  EXPECT_EQ(run.status, 1);
}

// The threads change the speed, never the output: the same bytes in the same
// order, diagnostics and line numbers included, across many chunks.
TEST(CliThreads, SameOutputForAnyNumberOfThreads) {
  const fs::path dir = fs::temp_directory_path() / ("gridwise_cli_threads_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string input;
  for (int i = 0; i < 60000; ++i) {
    switch (i % 6) {
      case 0: input += std::to_string(50 + i % 9) + "." + std::to_string(i) + " -" + std::to_string(i % 7) + ".5\n"; break;
      case 1: input += "SH " + std::to_string(10000 + i % 89999) + " " + std::to_string(20000 + i % 79999) + "\n"; break;
      case 2: input += "\n"; break;
      case 3: input += "SH 123\n"; break;  // Wrong numbers
      case 4: input += std::to_string(i % 900000) + " " + std::to_string(i % 1200000) + "\n"; break;
      case 5: input += "TQ 3 8\r\n"; break;
    }
  }
  WriteFile(dir / "mixed.txt", input);
  const CliRun one = RunCli(dir, {"-j1", "--sun", "2005-06-21", "mixed.txt"}, "");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 60000);
  EXPECT_NE(one.err.find("gridwise-cli: mixed.txt:59998: Wrong numbers\n"), std::string::npos);
  for (const char* threads : {"-j2", "-j5"}) {
    const CliRun many = RunCli(dir, {threads, "--sun", "2005-06-21", "mixed.txt"}, "");
    EXPECT_EQ(many.status, one.status) << threads;
    EXPECT_TRUE(many.out == one.out) << threads;
    EXPECT_TRUE(many.err == one.err) << threads;
  }
  fs::remove_all(dir);
}

// A program that writes a line and waits for its answer must get the answer
// before it sends the next line: output is flushed before a read that waits.
TEST(CliPipe, AnswersEachLineBeforeTheNextArrives) {
  int toCli[2], fromCli[2];
  ASSERT_EQ(::pipe(toCli), 0);
  ASSERT_EQ(::pipe(fromCli), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(toCli[0], 0);
    ::dup2(fromCli[1], 1);
    ::close(toCli[1]);
    ::close(fromCli[0]);
    ::execl(GRIDWISE_CLI_PATH, GRIDWISE_CLI_PATH, "--window", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toCli[0]);
  ::close(fromCli[1]);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(::write(toCli[1], "53.13024 -3.98165\n", 18), 18);
    pollfd ready{fromCli[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "no answer to line " << i + 1;
    char answer[256];
    const ssize_t got = ::read(fromCli[0], answer, sizeof answer);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(answer, static_cast<std::size_t>(got)), kExampleForward);
  }
  ::close(toCli[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(fromCli[0]);
}

}  // namespace
