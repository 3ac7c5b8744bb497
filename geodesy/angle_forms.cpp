#include "geodesy/angle_forms.h"

#include <locale.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace gridwise {
namespace {

// Whole degrees of larger angles no longer fit a 32-bit integer.
constexpr double SplittableLimit = 100000000.0;

// Makes this thread print in the "C" locale while it lives: the texts carry a
// point as their decimal separator whatever locale the process runs in (a
// window toolkit sets the user's, where it may be a comma).
class CLocaleScope {
 public:
  CLocaleScope() noexcept {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (cLocale) previous_ = uselocale(cLocale);
  }
  ~CLocaleScope() {
    if (previous_) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_ = locale_t{};
};

std::string Print(const char* format, ...) {
  const CLocaleScope cLocale;
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  char buffer[128];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string text;
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else if (length >= 0) {  // "%9.5f" of a huge value: hundreds of digits
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

// The printf formats of one angle's degree forms: with decimal minutes,
// with minutes and seconds, and the two-line hint that holds both.
struct DegreeFormats {
  const char* degMin;     // whole degrees, decimal minutes
  const char* degMinSec;  // whole degrees, whole minutes, seconds
  const char* hint;       // degrees, minutes, seconds, then degrees, decimal minutes
};

// The latitude's degrees have no minimum width; the longitude's have three
// digits in the fields and two in the first line of its hint, which also
// ends with a space before the line break.
constexpr DegreeFormats LatitudeFormats{"%d\xBA %05.2f", "%d\xBA %02d' %05.2f\"",
                                        "%d\xBA %02d' %05.2f\"\n%d\xBA %05.2f"};
constexpr DegreeFormats LongitudeFormats{"%03d\xBA %05.2f", "%03d\xBA %02d' %05.2f\"",
                                         "%02d\xBA %02d' %05.2f\" \n%d\xBA %05.2f"};

// Texts of an angle that has no degree forms (not finite, or too large).
constexpr const char* NoForm = "--";

void PrintDegreeForms(double x, const DegreeFormats& f, std::string& degMin,
                      std::string& degMinSec, std::string& hint) {
  if (!(std::fabs(x) < SplittableLimit)) {
    degMin = degMinSec = hint = NoForm;
    return;
  }
  std::int32_t degrees = 0, minutes = 0;
  double seconds = 0;
  SplitDegrees(x, degrees, minutes, seconds);
  const double decimalMinutes = minutes + seconds * (1.0 / 60.0);
  degMin = Print(f.degMin, degrees, decimalMinutes);
  degMinSec = Print(f.degMinSec, degrees, minutes, seconds);
  hint = Print(f.hint, degrees, minutes, seconds, degrees, decimalMinutes);
}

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
  PrintDegreeForms(latitude, LatitudeFormats, t.latDegMin, t.latDegMinSec, t.latHint);
  PrintDegreeForms(longitude, LongitudeFormats, t.longDegMin, t.longDegMinSec, t.longHint);
  return t;
}

std::string CarriedAngleText(double magnitude, bool withSeconds, bool longitude) {
  if (!(std::fabs(magnitude) < SplittableLimit)) return NoForm;
  // Whole hundredths of the last unit shown.
  const long long perDegree = withSeconds ? 360000 : 6000;
  const long long units = std::llround(magnitude * static_cast<double>(perDegree));
  const long long degrees = units / perDegree, rest = units % perDegree;
  char text[64];
  const int length = std::snprintf(text, sizeof text, longitude ? "%03lld\xBA " : "%lld\xBA ",  // DegreeSign
                                   degrees);
  const std::size_t room = sizeof text - static_cast<std::size_t>(length);
  if (withSeconds) {
    std::snprintf(text + length, room, "%02lld' %02lld.%02lld\"", rest / 6000, rest % 6000 / 100,
                  rest % 100);
  } else {
    std::snprintf(text + length, room, "%02lld.%02lld", rest / 100, rest % 100);
  }
  return text;
}

}  // namespace gridwise
