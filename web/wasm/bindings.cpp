// The page's way into gridwise-cli and the core, compiled to WebAssembly.
// Everything the page converts goes through here, so the page gives the
// CLI's bytes by construction:
//  - gridwise_web_run runs gridwise-cli itself (its main, options, reading,
//    conversion and writing) over the inputs the page has put in emscripten's
//    file system, its standard output and error going to the page's devices;
//  - gridwise_web_to_grid and gridwise_web_to_lat_long convert arrays of
//    doubles with the settings the CLI's options name (the page's map and
//    bulk conversions), through the same position_conversion.h.
// Strings cross as UTF-8; no exception crosses (a failure is a status).
//
// gridwise-cli's run goes through the batch stages of records/ on the
// calling thread (one worker here: the page has no threads).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <emscripten/emscripten.h>

#include "cli/app/help_text.h"
#include "cli/app/options.h"
#include "records/convert/messages.h"
#include "geodesy/position_conversion.h"

// cli/app/main.cpp, compiled here with its main renamed.
int gridwise_cli_main(int argc, char** argv);

namespace {

// The devices the page registers for standard output and error.
constexpr const char* OutputDevice = "/dev/gridwise-stdout";
constexpr const char* ErrorDevice = "/dev/gridwise-stderr";

// Puts device at fd: main closes standard output at its end, as a program
// should, so each run opens it again.
bool Attach(int fd, const char* device) {
  const int opened = ::open(device, O_WRONLY);
  if (opened < 0) return false;
  if (opened != fd) {
    if (::dup2(opened, fd) < 0) return false;
    ::close(opened);
  }
  return true;
}

void WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

// The conversion settings argv's options name, or false after writing the
// CLI's usage error to standard error.
bool SettingsOf(int argc, char** argv, gridwise::ConversionSettings& settings) {
  using namespace gridwise::cli;
  if (!Attach(STDERR_FILENO, ErrorDevice)) return false;
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.action == Action::UsageError) {
    WriteAll(STDERR_FILENO, std::string(gridwise::records::ProgramName) + ": " + line.error + "\n");
    return false;
  }
  settings = line.options.convert.conversion;
  return true;
}

}  // namespace

// Runs gridwise-cli with argv (argv[0] its name) and returns its exit status;
// 2 when the page's devices are missing.
extern "C" EMSCRIPTEN_KEEPALIVE int gridwise_web_run(int argc, char** argv) {
  if (!Attach(STDOUT_FILENO, OutputDevice) || !Attach(STDERR_FILENO, ErrorDevice)) return 2;
  return gridwise_cli_main(argc, argv);
}

// Latitude/longitude arrays to easting/northing with the settings of argv's
// --datum, --transform and --window. ok[i] is 1 where point i converted; its
// figures are NaN where it did not. Returns 0, or 2 after a usage error
// (written to standard error as gridwise-cli writes it).
extern "C" EMSCRIPTEN_KEEPALIVE int gridwise_web_to_grid(int argc, char** argv,
                                                         const double* latitude,
                                                         const double* longitude,
                                                         std::size_t count, double* easting,
                                                         double* northing, std::uint8_t* ok) {
  gridwise::ConversionSettings settings;
  if (!SettingsOf(argc, argv, settings)) return 2;
  constexpr std::size_t Block = 1024;  // points a call of the array form
  gridwise::PositionStatus status[Block];
  for (std::size_t begin = 0; begin < count; begin += Block) {
    const std::size_t size = std::min(Block, count - begin);
    gridwise::LatLongToGrid(settings, latitude + begin, longitude + begin, size, easting + begin,
                            northing + begin, status);
    for (std::size_t i = 0; i < size; ++i)
      ok[begin + i] = status[i] == gridwise::PositionStatus::Ok;
  }
  return 0;
}

// Easting/northing arrays to latitude/longitude, as gridwise_web_to_grid.
extern "C" EMSCRIPTEN_KEEPALIVE int gridwise_web_to_lat_long(int argc, char** argv,
                                                             const double* easting,
                                                             const double* northing,
                                                             std::size_t count, double* latitude,
                                                             double* longitude,
                                                             std::uint8_t* ok) {
  gridwise::ConversionSettings settings;
  if (!SettingsOf(argc, argv, settings)) return 2;
  for (std::size_t i = 0; i < count; ++i) {
    ok[i] = gridwise::GridToLatLong(settings, easting[i], northing[i], latitude[i],
                                    longitude[i]) == gridwise::PositionStatus::Ok;
  }
  return 0;
}
