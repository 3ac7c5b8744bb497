// Time zones from the system's time-zone database: the tz database's
// compiled files in /usr/share/zoneinfo (Debian's tzdata), read through
// Howard Hinnant's date library (date/tz.h built with USE_OS_TZDB=1).
#pragma once

#include <memory>
#include <string_view>

#include "sun/time_zone.h"

namespace gridwise {

// Where the date library reads the zone files on Debian.
inline constexpr std::string_view SystemZoneDirectory = "/usr/share/zoneinfo";

// The zone of that name ("Europe/London"); UTC (UniversalZoneName) without
// the database. Null when the database is missing or has no such zone.
// Each zone is loaded once and kept; the result may be shared by threads.
[[nodiscard]] std::shared_ptr<const TimeZone> SystemTimeZone(std::string_view name);

}  // namespace gridwise
