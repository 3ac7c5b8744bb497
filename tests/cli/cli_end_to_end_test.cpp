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

namespace {

namespace fs = std::filesystem;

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
// stdout written to a file (or to outPath when given).
CliRun RunCli(const fs::path& dir, const std::vector<std::string>& args, const std::string& input,
              const char* outPath = nullptr) {
  const fs::path in = dir / ".stdin", out = outPath ? fs::path(outPath) : dir / ".stdout",
                 err = dir / ".stderr";
  WriteFile(in, input);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    const int fdIn = ::open(in.c_str(), O_RDONLY);
    const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | (outPath ? 0 : O_TRUNC), 0644);
    const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fdIn, 0);
    ::dup2(fdOut, 1);
    ::dup2(fdErr, 2);
    std::vector<char*> argv{const_cast<char*>(GRIDWISE_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(GRIDWISE_CLI_PATH, argv.data());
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

// The worked example: the About window's position, and its grid reference
// taken back (the reference names its metre square's south-west corner).
const std::string kExampleForward =
    "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\n";
const std::string kExampleBack =
    "SH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\n";
const std::string kLondon = "TQ 30478 79625\t530478.178\t179625.859\t51.5000000\t-0.1200000\n";

struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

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
    // Grid references read as the window reads them.
    {"grid_references", {},
     "SH 67431 61098\nsu7986234478\nSH 674 611\n67431 SH 61098\nSI 12345 67890\nSH 674.3 611.0\n",
     kExampleBack +
     "SU 79862 34478\t479862.000\t134478.000\t51.1034968\t-0.8592069\n"
     "SH 67400 61100\t267400.000\t361100.000\t53.1302457\t-3.9821200\n" + kExampleBack +
     "SV 12345 67890\t12345.000\t67890.000\t50.3821789\t-7.4545179\n"
     "SH 67430 61100\t267430.000\t361100.000\t53.1302531\t-3.9816718\n",
     "", 0},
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
     "gridwise-cli: <stdin>:1: No latitude/longitude: easting and northing lie too far "
     "outside the grid\n",
     1},
    // Sunrise and sunset, each outcome, in Universal Time with minutes cut.
    {"sun_rises_and_sets", {"--sun", "2005-06-21"}, "53.13024 -3.98165\nSH 67431 61098\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t03:48\t20:46\n"
     "SH 67431 61098\t267431.000\t361098.000\t53.1302354\t-3.9816561\t03:48\t20:46\n",
     "", 0},
    {"sun_winter", {"--sun=2005-12-21"}, "53.13024 -3.98165\n",
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t08:27\t16:00\n", "", 0},
    {"sun_below_horizon", {"--sun", "2005-12-21"}, "80 15\n",
     "Outside grid\t724990.093\t3401661.433\t80.0000000\t15.0000000\tSun below horizon\t-\n", "", 0},
    {"sun_above_horizon", {"--sun", "2005-06-21"}, "80 15\n",
     "Outside grid\t724990.093\t3401661.433\t80.0000000\t15.0000000\tSun above horizon\t-\n", "", 0},
    {"sun_times_outside_a_day", {"--sun", "2005-06-21"}, "61.2 -150\n53.13024 60\n",
     "Outside grid\t1816564.542\t4970319.233\t61.2000000\t-150.0000000\t12:20\t31:43\n"
     "Outside grid\t4159994.950\t2324053.948\t53.1302400\t60.0000000\t00:-27\t16:30\n",
     "", 0},
    {"sun_columns_missing_without_latlong", {"--sun", "2005-06-21", "--input", "en"},
     "5000000 5000000\n", "Outside grid\t5000000.000\t5000000.000\t-\t-\t-\t-\n",
     "gridwise-cli: <stdin>:1: No latitude/longitude: easting and northing lie too far "
     "outside the grid\n",
     1},
    {"header", {"--header"}, "53.13024 -3.98165\n",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\n" + kExampleForward, "", 0},
    {"header_with_sun", {"--header", "--sun", "2005-06-21"}, "",
     "grid_reference\teasting\tnorthing\tlatitude\tlongitude\tsunrise_ut\tsunset_ut\n", "", 0},
    // Bad lines: a row with the message, a diagnostic, and the run goes on.
    {"bad_lines_keep_their_place", {"--sun", "2005-06-21"},
     "SHX 674 611\n53.13024 -3.98165\nSH 6743 611\n\n53.13024\n",
     "Wrong letters\n"
     "SH 67431 61098\t267431.422\t361098.500\t53.1302400\t-3.9816500\t03:48\t20:46\n"
     "Wrong numbers\n\n"
     "Not a position: expected latitude and longitude, or a grid reference\n",
     "gridwise-cli: <stdin>:1: Wrong letters\n"
     "gridwise-cli: <stdin>:3: Wrong numbers\n"
     "gridwise-cli: <stdin>:5: Not a position: expected latitude and longitude, or a grid "
     "reference\n",
     1},
    {"grid_reference_messages", {}, "Grid SH 674 611\nS 674 611\nSH\n",
     "Wrong letters\nWrong letters\nWrong numbers\n",
     "gridwise-cli: <stdin>:1: Wrong letters\ngridwise-cli: <stdin>:2: Wrong letters\n"
     "gridwise-cli: <stdin>:3: Wrong numbers\n",
     1},
    {"positions_out_of_range", {}, "95 3\n53 -200\n1e999 3\n",
     "Latitude 95 is outside [-90, 90] degrees\nLongitude -200 is outside [-180, 180] degrees\n"
     "Not a position: a number is too large\n",
     "gridwise-cli: <stdin>:1: Latitude 95 is outside [-90, 90] degrees\n"
     "gridwise-cli: <stdin>:2: Longitude -200 is outside [-180, 180] degrees\n"
     "gridwise-cli: <stdin>:3: Not a position: a number is too large\n",
     1},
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
     "ignored\n", kExampleForward + "Wrong numbers\n",
     "gridwise-cli: <input-string>:2: Wrong numbers\n", 1},
    {"input_string_holding_lines", {"--input-string", "51.5 -0.12\r\nSH 67431 61098"}, "",
     kLondon + kExampleBack, "", 0},
    // Usage.
    {"version", {"--version"}, "", "gridwise-cli 1.5\n", "", 0},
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
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CliEndToEnd : public ::testing::TestWithParam<CliCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("gridwise_cli_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "adir");
    WriteFile(dir_ / "positions.txt", "53.13024 -3.98165\nSH 67431 61098\n");
    WriteFile(dir_ / "crlf.txt", "53.13024 -3.98165\r\nSH 67431 61098\r\n\r\nSHX 1 2\r\n");
    WriteFile(dir_ / "no_final_newline.txt", "51.5 -0.12");
    WriteFile(dir_ / "bad.txt", "\nSH 123\n");
    WriteFile(dir_ / "long.txt", std::string(1100000, '7') + "\n51.5 -0.12\n");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static fs::path dir_;
};

fs::path CliEndToEnd::dir_;

TEST_P(CliEndToEnd, ExactOutputAndStatus) {
  const CliCase& c = GetParam();
  const CliRun run = RunCli(dir_, c.args, c.input);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Table, CliEndToEnd, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CliHelp, ReadsLikeAUnixToolsHelp) {
  const CliRun run = RunCli(fs::temp_directory_path(), {"--help"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Usage: gridwise-cli [OPTION]... [FILE]...\n", 0), 0u);
  for (const char* part : {"Options:", "--input KIND", "--input-string TEXT", "--sun YYYY-MM-DD",
                           "--header", "--version", "Input lines:", "Output columns",
                           "Exit status:", "Examples:"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  // The examples print what the tool prints.
  EXPECT_NE(run.out.find("      " + kExampleForward), std::string::npos);
}

// Output that cannot be written is a failure of the run, not a silent loss.
TEST(CliOutput, FullDeviceIsReported) {
  const CliRun run = RunCli(fs::temp_directory_path(), {"--input-string", "53.13024 -3.98165"}, "",
                            "/dev/full");
  EXPECT_EQ(run.err, "gridwise-cli: write error: No space left on device\n");
  EXPECT_EQ(run.status, 2);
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
    ::execl(GRIDWISE_CLI_PATH, GRIDWISE_CLI_PATH, static_cast<char*>(nullptr));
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
