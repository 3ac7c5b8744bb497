/*
 * Builds the latitude and longitude texts for --angles from the magnitudes of the two angles, with
 * the sign turned into a hemisphere letter. Dm and Dms with carried rounding take their digits
 * from CarriedAngleText; every other case takes them from LatLongToTexts. Column then strips the
 * leading padding, replaces the degree sign when UTF-8 is wanted, and appends a space and the
 * letter.
 */
#include "records/write/angle_columns.h"

#include <cmath>

#include "geodesy/angle_forms.h"

namespace gridwise::records {
namespace {

constexpr std::string_view Utf8DegreeSign = "\xC2\xB0";

// One column: the form without its padding, the degree sign as asked, and
// the hemisphere letter after a space.
void Column(const std::string& form, char letter, bool latin1, std::string& text) {
  // text is a buffer the caller reuses, so it is emptied first and not appended to.
  text.clear();
  std::size_t start = 0;
  while (start < form.size() && form[start] == ' ') ++start;
  for (std::size_t i = start; i < form.size(); ++i) {
    // Without latin1, the core's single-byte degree sign becomes the multi-byte UTF-8 sign. Every
    // other byte is copied unchanged.
    if (form[i] == DegreeSign && !latin1) {
      text += Utf8DegreeSign;
    } else {
      text += form[i];
    }
  }
  text += ' ';
  text += letter;
}

}  // namespace

void AngleColumnTexts(double latitude, double longitude, AngleForm form,
                      AngleRounding rounding, bool latin1, std::string& latitudeText,
                      std::string& longitudeText) {
  // The window shows the magnitudes and sets its hemisphere buttons apart.
  const double latMagnitude = std::fabs(latitude), longMagnitude = std::fabs(longitude);
  // Only a value below zero picks S or W, so 0.0 and -0.0 both read N or E.
  const char north = latitude < 0 ? 'S' : 'N';
  const char east = longitude < 0 ? 'W' : 'E';
  // Dd and Numbers have no minutes to carry into, so they always take the LatLongToTexts path,
  // whatever rounding is asked.
  const bool carried =
      rounding == AngleRounding::Carried && (form == AngleForm::Dm || form == AngleForm::Dms);
  if (carried) {
    const bool seconds = form == AngleForm::Dms;
    Column(CarriedAngleText(latMagnitude, seconds, false), north, latin1, latitudeText);
    Column(CarriedAngleText(longMagnitude, seconds, true), east, latin1, longitudeText);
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
