#include "records/write/angle_columns.h"

#include <cmath>
#include <cstdio>

#include "geodesy/angle_forms.h"

namespace gridwise::records {
namespace {

constexpr std::string_view Utf8DegreeSign = "\xC2\xB0";

// One column: the form without its padding, the degree sign as asked, and
// the hemisphere letter after a space.
void Column(const std::string& form, char letter, bool latin1, std::string& text) {
  text.clear();
  std::size_t start = 0;
  while (start < form.size() && form[start] == ' ') ++start;
  for (std::size_t i = start; i < form.size(); ++i) {
    if (form[i] == DegreeSign && !latin1) {
      text += Utf8DegreeSign;
    } else {
      text += form[i];
    }
  }
  text += ' ';
  text += letter;
}

// The window's forms hold magnitudes this large; beyond, its "--".
constexpr double CarriedLimit = 1e8;

// The degrees-and-minutes or degrees-minutes-seconds form of a magnitude,
// rounded once to its last printed digit (a hundredth of a minute or of a
// second) and carried from there, in the window's layout: the latitude's
// degrees unpadded, the longitude's three digits.
std::string CarriedForm(double magnitude, AngleForm form, bool longitude) {
  const bool seconds = form == AngleForm::Dms;
  const long long perDegree = seconds ? 360000 : 6000;
  const long long units = std::llround(magnitude * static_cast<double>(perDegree));
  const long long degrees = units / perDegree, rest = units % perDegree;
  const char* degreeFormat = longitude ? "%03lld\xBA " : "%lld\xBA ";
  char text[64];
  int length = std::snprintf(text, sizeof text, degreeFormat, degrees);
  if (seconds) {
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                  "%02lld' %02lld.%02lld\"", rest / 6000, rest % 6000 / 100, rest % 100);
  } else {
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%02lld.%02lld",
                  rest / 100, rest % 100);
  }
  return text;
}

}  // namespace

void AngleColumnTexts(double latitude, double longitude, AngleForm form,
                      AngleRounding rounding, bool latin1, std::string& latitudeText,
                      std::string& longitudeText) {
  // The window shows the magnitudes and sets its hemisphere buttons apart.
  const double latMagnitude = std::fabs(latitude), longMagnitude = std::fabs(longitude);
  const char north = latitude < 0 ? 'S' : 'N';
  const char east = longitude < 0 ? 'W' : 'E';
  const bool carried = rounding == AngleRounding::Carried &&
                       (form == AngleForm::Dm || form == AngleForm::Dms) &&
                       latMagnitude < CarriedLimit && longMagnitude < CarriedLimit;
  if (carried) {
    Column(CarriedForm(latMagnitude, form, false), north, latin1, latitudeText);
    Column(CarriedForm(longMagnitude, form, true), east, latin1, longitudeText);
    return;
  }
  const LatLongTexts t = LatLongToTexts(latMagnitude, longMagnitude);
  switch (form) {
    case AngleForm::Numbers:
    case AngleForm::Dd:  // printf's rounding carries
      Column(t.latDecimal, north, latin1, latitudeText);
      Column(t.longDecimal, east, latin1, longitudeText);
      return;
    case AngleForm::Dm:
      Column(t.latDegMin, north, latin1, latitudeText);
      Column(t.longDegMin, east, latin1, longitudeText);
      return;
    case AngleForm::Dms:
      Column(t.latDegMinSec, north, latin1, latitudeText);
      Column(t.longDegMinSec, east, latin1, longitudeText);
      return;
  }
}

}  // namespace gridwise::records
