// Shared by the geodesy tables of input a conversion refuses: the shape of a
// row, and the check that the refusal is said and no figure is guessed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace gridwise::test {

// Input a conversion refuses, and the status it gives.
template <class Status>
struct RefusedCase {
  const char* name;
  double a, b;  // latitude, longitude for the forward; easting, northing for the inverse
  Status status;
};

// convert(leading..., a, b, out1, out2) gives the row's status and NaN in
// both outputs.
template <class Status, class Convert, class... Leading>
void ExpectRefused(const RefusedCase<Status>& c, Convert convert, const Leading&... leading) {
  double out1 = 0, out2 = 0;
  EXPECT_EQ(convert(leading..., c.a, c.b, out1, out2), c.status);
  EXPECT_TRUE(std::isnan(out1) && std::isnan(out2));
}

// One name of an overloaded function (a point form beside an array form) as
// a callable that the templates above can take.
#define GRIDWISE_ONE_POINT(function) \
  [](auto&&... args) { return function(std::forward<decltype(args)>(args)...); }

}  // namespace gridwise::test
