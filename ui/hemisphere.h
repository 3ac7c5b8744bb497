// The hemisphere buttons beside the latitude and longitude fields.
#pragma once

namespace gridwise {

// The value read from a field, signed by its hemisphere pair: North or East
// checked (`positiveChecked`) makes a negative value positive, South or West
// checked (`negativeChecked`) makes a positive value negative; with neither
// checked the value keeps the sign typed. Zero is never changed.
[[nodiscard]] double SignedByHemisphere(double value, bool positiveChecked,
                                        bool negativeChecked) noexcept;

}  // namespace gridwise
