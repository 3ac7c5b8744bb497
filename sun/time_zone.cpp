/*
 * Provides the one Universal Time zone and the cache behind KeptTimeZones. Get answers "UTC"
 * without the lock or the loader. Any other name is looked up, loaded if absent and stored, all
 * under the mutex.
 */
#include "sun/time_zone.h"

namespace gridwise {
namespace {

class UniversalTimeZone final : public TimeZone {
 public:
  ZoneClock At(std::int64_t /*unixSeconds*/) const override {
    return {0, std::string(UniversalZoneName)};
  }
};

}  // namespace

const TimeZone& UniversalTime() noexcept {
  static const UniversalTimeZone zone;
  return zone;
}

std::shared_ptr<const TimeZone> KeptTimeZones::Get(std::string_view name) {
  if (name == UniversalZoneName)
    return std::shared_ptr<const TimeZone>(&UniversalTime(), [](const TimeZone*) {});
  const std::lock_guard<std::mutex> lock(mutex_);
  if (const auto found = zones_.find(name); found != zones_.end()) return found->second;
  std::shared_ptr<const TimeZone> zone = load_(name);
  if (zone) zones_.emplace(std::string(name), zone);
  return zone;
}

}  // namespace gridwise
