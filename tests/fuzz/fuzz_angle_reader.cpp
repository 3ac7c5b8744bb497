// Any bytes through the angle reader and the reading of a pair of angles:
// nothing read beyond the text, lengths and results that agree with each
// other. And any double written by --angles in each of its forms, with
// either degree sign, reads back to within the precision printed (or, for
// the un-carried "60.00" of the window's forms, as minutes or seconds too
// large, never as a wrong angle).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "records/write/angle_columns.h"
#include "records/convert/angle_pair.h"
#include "geodesy/angle_reader.h"

using namespace gridwise;
using namespace gridwise::records;

namespace {

bool IsHemisphere(char c) { return c == 0 || c == 'N' || c == 'S' || c == 'E' || c == 'W'; }

void CheckAngle(std::string_view text, AngleRead result, const Angle& angle) {
  if (angle.length > text.size()) std::abort();
  switch (result) {
    case AngleRead::NoNumber:
      if (angle.length != 0) std::abort();
      return;
    case AngleRead::Ok:
      if (angle.parts < 1 || angle.parts > 3 || !IsHemisphere(angle.hemisphere) ||
          !std::isfinite(angle.degrees) || (!angle.signed_ && std::signbit(angle.degrees)) ||
          (angle.signed_ && angle.hemisphere) || angle.length == 0)
        std::abort();
      return;
    case AngleRead::NumberTooLarge:
    case AngleRead::MinutesTooLarge:
    case AngleRead::SecondsTooLarge:
    case AngleRead::FractionNotLast:
    case AngleRead::SignAndHemisphere:
    case AngleRead::TwoHemispheres:
      if (angle.length == 0) std::abort();
      return;
  }
  std::abort();
}

bool Within(std::string_view outer, std::string_view inner) {
  return inner.empty() || (inner.data() >= outer.data() &&
                           inner.data() + inner.size() <= outer.data() + outer.size());
}

// The --angles text of value reads back as the value to the printed precision;
// only the window's texts may show a minute or second of 60.00.
void CheckRoundTrip(double value, bool latitude, AngleForm form, AngleRounding rounding,
                    bool latin1) {
  std::string latitudeText, longitudeText;
  AngleColumnTexts(latitude ? value : 0, latitude ? 0 : value, form, rounding, latin1,
                   latitudeText, longitudeText);
  const std::string& text = latitude ? latitudeText : longitudeText;
  Angle angle;
  const AngleRead result = ReadAngle(text, angle);
  const bool sixty = text.find("60.00") != std::string::npos;
  if (sixty && form != AngleForm::Dd && rounding == AngleRounding::AsWindow) {
    const AngleRead expected =
        form == AngleForm::Dm ? AngleRead::MinutesTooLarge : AngleRead::SecondsTooLarge;
    if (result != expected) std::abort();
    return;
  }
  if (result != AngleRead::Ok || angle.length != text.size()) std::abort();
  const char positive = latitude ? 'N' : 'E', negative = latitude ? 'S' : 'W';
  if (angle.hemisphere != (value < 0 ? negative : positive)) std::abort();
  // Half a unit of the last printed digit, and a little for the sums.
  const double half = form == AngleForm::Dd   ? 0.5e-5
                      : form == AngleForm::Dm ? 0.5e-2 / 60
                                              : 0.5e-2 / 3600;
  if (!(std::fabs(angle.degrees - std::fabs(value)) <= half + 1e-9)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read past the end is caught.
  const std::unique_ptr<char[]> copy(new char[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  const std::string_view text(copy.get(), size);

  Angle angle;
  CheckAngle(text, ReadAngle(text, angle), angle);
  AnglePair pair;
  const AnglePairRead read = ReadAnglePair(text, pair);
  if (!Within(text, pair.firstText) || !Within(text, pair.secondText) ||
      !Within(text, pair.faultText))
    std::abort();
  if (read == AnglePairRead::Pair && (pair.firstText.empty() || pair.secondText.empty()))
    std::abort();
  if (read == AnglePairRead::Faulty && pair.fault == AngleFault::None) std::abort();

  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value)) {
      const double longitude = std::fmod(value, 180.0);
      const double latitude = std::fmod(value, 90.0);
      for (AngleForm form : {AngleForm::Dd, AngleForm::Dm, AngleForm::Dms}) {
        for (AngleRounding rounding : {AngleRounding::Carried, AngleRounding::AsWindow}) {
          for (bool latin1 : {false, true}) {
            CheckRoundTrip(latitude, true, form, rounding, latin1);
            CheckRoundTrip(longitude, false, form, rounding, latin1);
          }
        }
      }
    }
  }
  return 0;
}
