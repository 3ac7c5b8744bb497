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

}  // namespace gridwise
