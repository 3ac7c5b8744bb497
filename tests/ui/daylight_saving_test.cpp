/*
 * Checks that CurrentDaylightSavingFlag follows the TZ environment variable. The fixture saves TZ
 * in SetUp, then restores or unsets it in TearDown and calls tzset, so later tests see the
 * original zone.
 */
#include "ui/daylight_saving.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace gridwise {
namespace {

// ---------------------------------------------------------------- Daylight-saving flag

class DaylightSavingFlag : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) savedTz_ = tz;
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // Sets the zone and calls tzset before reading the flag, so the flag reflects the new zone.
  static int FlagIn(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
    return CurrentDaylightSavingFlag();
  }

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

TEST_F(DaylightSavingFlag, FollowsTheLocalZone) {
  EXPECT_EQ(FlagIn("UTC0"), 0);
  // A POSIX zone whose daylight-saving time runs all year.
  EXPECT_EQ(FlagIn("AAA3BBB,0/0,J365/25"), 1);
}

}  // namespace
}  // namespace gridwise
