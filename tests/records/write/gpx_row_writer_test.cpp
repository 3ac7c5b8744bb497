// The time a GPX point keeps: xsd:dateTime text of a real day and time, or
// none (a GPX file with any other text there is refused by its readers).
// Its <cmt>: the grid reference before the point's own comment, once.
#include "records/write/gpx_row_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gridwise::records {
namespace {

TEST(IsXmlDateTime, TakesRealDaysAndTimesOnly) {
  const struct {
    std::string_view text;
    bool kept;
  } cases[] = {
      {"2024-05-01T10:15:00Z", true},
      {"2024-05-01T10:15:00.25+01:00", true},
      {"2024-05-01T23:59:59-14:00", true},
      {"12024-12-31T00:00:00", true},  // years past 9999, no offset
      {"2024-02-29T12:00:00Z", true},  // a leap year
      {"2000-02-29T12:00:00Z", true},
      {"2023-02-29T12:00:00Z", false},
      {"1900-02-29T12:00:00Z", false},
      {"2024-13-01T10:15:00Z", false},
      {"2024-00-01T10:15:00Z", false},
      {"2024-04-31T10:15:00Z", false},
      {"2024-05-00T10:15:00Z", false},
      {"2024-05-01T24:00:00Z", false},
      {"2024-05-01T10:60:00Z", false},
      {"2024-05-01T10:15:60Z", false},
      {"2024-05-01T10:15:00+14:30", false},
      {"2024-05-01T10:15:00+15:00", false},
      {"2024-05-01T10:15:00+01:60", false},
      {"2024-05-01 10:15:00", false},
      {"2024-05-01T10:15:00.Z", false},
      {"2024-05-01T10:15Z", false},
      {"2024-05-01", false},
      {"0000-01-01T00:00:00Z", false},   // no year 0
      {"00012-01-01T00:00:00Z", false},  // no leading zero past four digits
      {"-0004-02-29T00:00:00Z", true},
      {"0001-01-01T00:00:00+14:00", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsXmlDateTime(c.text), c.kept) << c.text;
}

TEST(MergedComment, TheReferenceFirstAndOnce) {
  struct Case {
    std::string_view reference, own, comment;
  };
  const Case cases[] = {
      {"SH 60981 54376", "", "SH 60981 54376"},
      {"SH 60981 54376", "Trig point", "SH 60981 54376; Trig point"},
      {"", "Trig point", "Trig point"},  // beyond the letter squares
      // A file Gridwise wrote, converted again with the same settings.
      {"SH 60981 54376", "SH 60981 54376", "SH 60981 54376"},
      {"SH 60981 54376", "SH 60981 54376; Trig point", "SH 60981 54376; Trig point"},
      // Another reference (other settings) is the point's own comment now.
      {"SH 6098 5437", "SH 60981 54376; Trig point", "SH 6098 5437; SH 60981 54376; Trig point"},
      {"SH 60981 54376", "SH 60981 54376;", "SH 60981 54376; SH 60981 54376;"},
  };
  for (const Case& c : cases) {
    std::string buffer;
    EXPECT_EQ(MergedComment(c.reference, c.own, buffer), c.comment) << c.own;
  }
}

}  // namespace
}  // namespace gridwise::records
