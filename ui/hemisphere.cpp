#include "ui/hemisphere.h"

namespace gridwise {

double SignedByHemisphere(double value, bool positiveChecked, bool negativeChecked) noexcept {
  // Written as two tests in turn, as the buttons are read; only one button of
  // a pair can be checked, so at most one of them applies.
  if (positiveChecked && !(value >= 0.0)) value = -value;
  if (negativeChecked && value > 0.0) value = -value;
  return value;
}

}  // namespace gridwise
