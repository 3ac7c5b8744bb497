// The name GoogleTest gives each row of a table test: the row's own `name`,
// so that a failure, --gtest_filter and ctest -R all speak of the case.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace gridwise::test {

// The last argument of INSTANTIATE_TEST_SUITE_P over rows with a `name`.
struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace gridwise::test
