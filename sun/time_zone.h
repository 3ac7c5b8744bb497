// A time zone as the sun times need it: the clock in force at an instant,
// its offset from Universal Time and its abbreviation ("BST").
//
// The zone's data come from a source outside the sun model: the system's
// time-zone database (system_time_zone.h) for the command line and the
// Python module; a build without /usr/share/zoneinfo (the web page) gives
// its own TimeZone, from data it carries or from the browser.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace gridwise {

// The zone "local" sun times mean: UK civil time, GMT in winter and British
// Summer Time by each year's rules.
inline constexpr std::string_view UkCivilZoneName = "Europe/London";
// Universal Time as a zone: offset 0 all year, needing no database.
inline constexpr std::string_view UniversalZoneName = "UTC";

struct ZoneClock {
  std::int32_t offsetSeconds = 0;  // the zone's clock minus Universal Time
  std::string abbreviation;        // "GMT", "BST", as the zone's data name it
};

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // The clock in force at an instant: unixSeconds since 1970-01-01 0h UT.
  // Safe to call from several threads at once.
  [[nodiscard]] virtual ZoneClock At(std::int64_t unixSeconds) const = 0;
};

// Universal Time: offset 0, abbreviation "UTC", at every instant.
const TimeZone& UniversalTime() noexcept;

// Zones by name, each made once by the source's loader and kept, so that a
// zone's data are read once and its object shared by threads. Universal
// Time needs no loader. A name the loader has no zone for gives null, and is
// asked of it again next time.
class KeptTimeZones {
 public:
  // Makes the zone of that name, or null when there is none.
  using Loader = std::shared_ptr<const TimeZone> (*)(std::string_view name);
  explicit KeptTimeZones(Loader load) noexcept : load_(load) {}
  [[nodiscard]] std::shared_ptr<const TimeZone> Get(std::string_view name);

 private:
  Loader load_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const TimeZone>, std::less<>> zones_;
};

}  // namespace gridwise
