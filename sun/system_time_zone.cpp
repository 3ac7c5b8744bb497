// Built as C++17: date's ptz.h (3.0.1) names hh_mm_ss with both date's and
// std::chrono's namespaces open, which C++20's std::chrono::hh_mm_ss makes
// ambiguous.
#include "sun/system_time_zone.h"

#include <date/ptz.h>
#include <date/tz.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace gridwise {
namespace {

// The rule a zone file gives for the years after its last transition (the
// footer of a TZif file of version 2 or later, RFC 8536 section 3.3: a
// POSIX TZ string between the file's last two newlines). Empty when there is
// none.
std::string FooterRule(std::string_view name) {
  std::ifstream file(std::string(SystemZoneDirectory) + "/" + std::string(name),
                     std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < 6 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2' ||
      bytes.back() != '\n')
    return {};
  const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
  if (start == std::string::npos) return {};
  return bytes.substr(start + 1, bytes.size() - start - 2);
}

// A zone of the database. The date library reads a zone file's transitions
// but not its footer rule: past the last transition (2037 in Debian's files,
// 1996 for Europe/London in "slim" ones) it would keep the last offset for
// ever. There the footer's rule, read by date's Posix::time_zone, decides.
class SystemZone final : public TimeZone {
 public:
  SystemZone(const date::time_zone* zone, std::optional<Posix::time_zone> rule)
      : zone_(zone), rule_(std::move(rule)) {}

  ZoneClock At(std::int64_t unixSeconds) const override {
    const date::sys_seconds instant{std::chrono::seconds{unixSeconds}};
    date::sys_info info = zone_->get_info(instant);
    if (rule_ && info.end >= EndOfTransitions) info = rule_->get_info(instant);
    return {static_cast<std::int32_t>(info.offset.count()), std::move(info.abbrev)};
  }

 private:
  // The date library ends the span after a file's last transition in the
  // last year it can count.
  static constexpr date::sys_days EndOfTransitions{date::year::max() / date::January / 1};

  const date::time_zone* zone_;  // the library's, kept for the process
  std::optional<Posix::time_zone> rule_;
};

// The footer's rule as date's Posix::time_zone reads it; none when the file
// has no footer or one that reader does not take.
std::optional<Posix::time_zone> FooterZone(std::string_view name) {
  const std::string footer = FooterRule(name);
  if (footer.empty()) return std::nullopt;
  try {
    return Posix::time_zone(footer);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::shared_ptr<const TimeZone> LoadSystemZone(std::string_view name) {
  try {
    const date::time_zone* zone = date::locate_zone(name);
    // The library reads the file at the first question; ask one now, so a
    // file that cannot be read fails here and not on a worker thread.
    (void)zone->get_info(date::sys_seconds{});
    return std::make_shared<SystemZone>(zone, FooterZone(name));
  } catch (const std::exception&) {
    // No database, no such zone, or a zone file the library cannot read.
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const TimeZone> SystemTimeZone(std::string_view name) {
  static KeptTimeZones zones(LoadSystemZone);
  return zones.Get(name);
}

}  // namespace gridwise
