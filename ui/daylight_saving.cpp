/*
 * Asks the C library whether local time is daylight-saving now; any failure gives 0.
 */
#include "ui/daylight_saving.h"

#include <ctime>

namespace gridwise {

int CurrentDaylightSavingFlag() noexcept {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return 0;
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  // A negative tm_isdst means unknown and counts as 0.
  return local.tm_isdst > 0 ? 1 : 0;
}

}  // namespace gridwise
