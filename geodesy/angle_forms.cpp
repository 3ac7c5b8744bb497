#include "geodesy/angle_forms.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace gridwise {
namespace {

// Whole degrees of larger angles no longer fit a 32-bit integer.
constexpr double SplittableLimit = 100000000.0;

std::string Print(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer
                                 ? static_cast<std::size_t>(length)
                                 : sizeof buffer - 1);
}

struct SplitAngle {
  std::int32_t degrees = 0, minutes = 0;
  double seconds = 0, decimalMinutes = 0;
  bool valid = false;
};

SplitAngle Split(double x) {
  SplitAngle s;
  SplitDegrees(x, s.degrees, s.minutes, s.seconds);
  s.decimalMinutes = s.minutes + s.seconds * (1.0 / 60.0);
  s.valid = std::fabs(x) < SplittableLimit;
  return s;
}

// Texts of an angle that has no degree forms (not finite, or too large).
constexpr const char* NoForm = "--";

}  // namespace

void SplitDegrees(double x, std::int32_t& degrees, std::int32_t& minutes,
                  double& seconds) noexcept {
  if (!(std::fabs(x) < SplittableLimit)) {
    degrees = 0;
    minutes = 0;
    seconds = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  degrees = static_cast<std::int32_t>(x);  // toward zero
  const double m = (x - degrees) * 60.0;
  minutes = static_cast<std::int32_t>(m);  // toward zero
  seconds = (m - minutes) * 60.0;
}

LatLongTexts LatLongToTexts(double latitude, double longitude) {
  LatLongTexts t;
  t.latDecimal = Print("%9.5f", latitude);
  t.longDecimal = Print("%9.5f", longitude);

  // The latitude's degrees have no minimum width; the longitude's have three
  // digits in the fields and two in the first line of its hint, which also
  // ends with a space before the line break.
  const SplitAngle lat = Split(latitude);
  if (lat.valid) {
    t.latDegMin = Print("%d\xBA %05.2f", lat.degrees, lat.decimalMinutes);
    t.latDegMinSec = Print("%d\xBA %02d' %05.2f\"", lat.degrees, lat.minutes, lat.seconds);
    t.latHint = Print("%d\xBA %02d' %05.2f\"\n%d\xBA %05.2f", lat.degrees, lat.minutes,
                      lat.seconds, lat.degrees, lat.decimalMinutes);
  } else {
    t.latDegMin = t.latDegMinSec = t.latHint = NoForm;
  }
  const SplitAngle lon = Split(longitude);
  if (lon.valid) {
    t.longDegMin = Print("%03d\xBA %05.2f", lon.degrees, lon.decimalMinutes);
    t.longDegMinSec = Print("%03d\xBA %02d' %05.2f\"", lon.degrees, lon.minutes, lon.seconds);
    t.longHint = Print("%02d\xBA %02d' %05.2f\" \n%d\xBA %05.2f", lon.degrees, lon.minutes,
                       lon.seconds, lon.degrees, lon.decimalMinutes);
  } else {
    t.longDegMin = t.longDegMinSec = t.longHint = NoForm;
  }
  return t;
}

}  // namespace gridwise
