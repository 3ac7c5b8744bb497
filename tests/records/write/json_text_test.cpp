// JSON strings of any bytes: escapes, well-formed UTF-8 kept, everything
// else replaced, so that a message quoting a line never breaks the GeoJSON.
#include "records/write/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gridwise::records;

std::string Json(std::string_view text) {
  OutputBuffer out(OutputBuffer::InMemory, 64);
  AppendJsonString(out, text);
  return std::string(out.Text());
}

TEST(JsonText, EscapesQuotesBackslashesAndControls) {
  EXPECT_EQ(Json("plain"), "\"plain\"");
  EXPECT_EQ(Json("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(Json(std::string("\n\t\x01\x1f\x7f", 5)), "\"\\u000a\\u0009\\u0001\\u001f\x7f\"");
  EXPECT_EQ(Json(std::string("a\0b", 3)), "\"a\\u0000b\"");
}

TEST(JsonText, KeepsWellFormedUtf8) {
  for (const char* text : {"53\xC2\xB0", "\xE2\x80\xB2\xE2\x80\xB3", "\xF0\x9F\x97\xBA",
                           "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF"})
    EXPECT_EQ(Json(text), "\"" + std::string(text) + "\"") << text;
}

TEST(JsonText, ReplacesEachByteOfIllFormedUtf8) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Row { const char* text; std::string json; };
  const Row rows[] = {
      {"53\xBA", "\"53" + r + "\""},                   // Latin-1 º
      {"\xFF\xFE", "\"" + r + r + "\""},
      {"\xC2", "\"" + r + "\""},                       // cut short at the end
      {"\xE2\x80", "\"" + r + r + "\""},
      {"\xC0\xAF", "\"" + r + r + "\""},               // overlong
      {"\xE0\x80\xAF", "\"" + r + r + r + "\""},       // overlong
      {"\xED\xA0\x80", "\"" + r + r + r + "\""},       // surrogate
      {"\xF4\x90\x80\x80", "\"" + r + r + r + r + "\""},  // above U+10FFFF
      {"\xC2x", "\"" + r + "x\""},
  };
  for (const Row& row : rows) EXPECT_EQ(Json(row.text), row.json) << row.text;
}

}  // namespace
