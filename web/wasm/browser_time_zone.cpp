// Time zones for the page: the browser's own database, through
// Intl.DateTimeFormat, in place of the system's zone files that a browser
// does not have (sun/system_time_zone.h, the same function for the
// command line and the module). The page's local sun times so come from the
// same zone rules as the visitor's browser keeps.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "sun/system_time_zone.h"

// The clock of zone `name` at an instant: its offset from Universal Time in
// seconds, and its short name ("GMT", "BST") written into abbreviation.
// Returns 0 when the browser knows no such zone.
EM_JS(int, gridwise_browser_zone_at,
      (const char* name, double unixSeconds, int* offsetSeconds, char* abbreviation, int size), {
  const zone = UTF8ToString(name);
  Module.gridwiseZoneFormats = Module.gridwiseZoneFormats || {};
  let format = Module.gridwiseZoneFormats[zone];
  if (!format) {
    try {
      format = new Intl.DateTimeFormat("en-GB", {
        timeZone: zone, timeZoneName: "short", hourCycle: "h23", year: "numeric",
        month: "numeric", day: "numeric", hour: "numeric", minute: "numeric", second: "numeric"});
    } catch (e) {
      return 0;
    }
    Module.gridwiseZoneFormats[zone] = format;
  }
  const instant = new Date(unixSeconds * 1000);
  const parts = {};
  for (const part of format.formatToParts(instant)) parts[part.type] = part.value;
  const onClock = Date.UTC(+parts.year, +parts.month - 1, +parts.day, +parts.hour, +parts.minute,
                           +parts.second);
  HEAP32[offsetSeconds >> 2] = Math.round((onClock - instant.getTime()) / 1000);
  stringToUTF8(parts.timeZoneName || "", abbreviation, size);
  return 1;
});

namespace gridwise {
namespace {

// UK civil time's clocks since 1900 as the tz database names them, by their
// offset from UT. The browser names them from CLDR instead, which differs
// in three spans: "GMT+0" in early years, "GMT+1" for British Standard Time
// (1968 to 1971, "BST" in the database) and "BST" for wartime double summer
// time ("BDST"). The offsets themselves are the browser's.
const char* UkClockName(int offsetSeconds) {
  switch (offsetSeconds) {
    case 0: return "GMT";
    case 3600: return "BST";
    case 7200: return "BDST";
    default: return nullptr;
  }
}

class BrowserTimeZone final : public TimeZone {
 public:
  explicit BrowserTimeZone(std::string name) : name_(std::move(name)) {}
  ZoneClock At(std::int64_t unixSeconds) const override {
    int offset = 0;
    char abbreviation[32] = {};
    gridwise_browser_zone_at(name_.c_str(), static_cast<double>(unixSeconds), &offset,
                             abbreviation, sizeof abbreviation);
    if (name_ == UkCivilZoneName) {
      if (const char* name = UkClockName(offset)) return {offset, name};
    }
    return {offset, abbreviation};
  }
  bool Known() const {
    int offset = 0;
    char abbreviation[32] = {};
    return gridwise_browser_zone_at(name_.c_str(), 0.0, &offset, abbreviation,
                                    sizeof abbreviation) != 0;
  }

 private:
  std::string name_;
};

std::shared_ptr<const TimeZone> LoadBrowserZone(std::string_view name) {
  auto zone = std::make_shared<const BrowserTimeZone>(std::string(name));
  if (!zone->Known()) return nullptr;
  return zone;
}

}  // namespace

std::shared_ptr<const TimeZone> SystemTimeZone(std::string_view name) {
  static KeptTimeZones zones(LoadBrowserZone);
  return zones.Get(name);
}

}  // namespace gridwise
