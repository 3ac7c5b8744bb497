// CSV and TSV output fields: quoted only where a reader needs it, and read
// back by the splitter as written.
#include "records/read/csv_records.h"
#include "records/write/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridwise::records {
namespace {

// Each field is written alone with AppendField for comma, tab and semicolon, and compared with the
// expected text, then written as one row per dialect and split back. Each FieldCase holds a raw
// field and its expected text for each delimiter, and kFields drives both tests. In the expected
// texts a field is quoted when it holds that delimiter, a quote, LF or CR, and an inner quote is
// doubled.
struct FieldCase {
  const char* field;
  const char* csv;
  const char* tsv;
  const char* semicolon;
};

// For example, 53° 07' 48.86" N becomes "53° 07' 48.86"" N" under every delimiter, because its
// quote must be doubled and the whole field wrapped in quotes.
constexpr FieldCase kFields[] = {
    {"SH 60986 54381", "SH 60986 54381", "SH 60986 54381", "SH 60986 54381"},
    {"", "", "", ""},
    {"Snowdon, summit", "\"Snowdon, summit\"", "Snowdon, summit", "Snowdon, summit"},
    {"a\tb", "a\tb", "\"a\tb\"", "a\tb"},
    {"a;b", "a;b", "a;b", "\"a;b\""},
    {"53° 07' 48.86\" N", "\"53° 07' 48.86\"\" N\"", "\"53° 07' 48.86\"\" N\"",
     "\"53° 07' 48.86\"\" N\""},
    {"two\nlines", "\"two\nlines\"", "\"two\nlines\"", "\"two\nlines\""},
    {"cr\r", "\"cr\r\"", "\"cr\r\"", "\"cr\r\""},
    {"\"", "\"\"\"\"", "\"\"\"\"", "\"\"\"\""},
    {" spaces kept ", " spaces kept ", " spaces kept ", " spaces kept "},
};

TEST(CsvFields, QuotedOnlyWhereNeeded) {
  for (const FieldCase& c : kFields) {
    std::string csv, tsv, semicolon;
    AppendField(csv, c.field, ',');
    AppendField(tsv, c.field, '\t');
    AppendField(semicolon, c.field, ';');
    EXPECT_EQ(csv, c.csv) << c.field;
    EXPECT_EQ(tsv, c.tsv) << c.field;
    EXPECT_EQ(semicolon, c.semicolon) << c.field;
  }
}

TEST(CsvFields, RowsReadBackAsWritten) {
  std::vector<std::string_view> fields;
  for (const FieldCase& c : kFields) fields.push_back(c.field);
  for (const TableDialect dialect :
       {TableDialect::Csv, TableDialect::Tsv, TableDialect::Semicolon}) {
    std::string out;
    // The CRLF line end must end the row, while the CR inside the quoted "cr\r" field stays part
    // of that field.
    AppendRow(out, fields, dialect, "\r\n");
    const std::vector<std::string_view> lone = {""};
    AppendRow(out, lone, dialect);  // one empty field, not a blank line
    RecordSplitter splitter(out, dialect, 1);
    Record record;
    ASSERT_TRUE(splitter.Next(record));
    ASSERT_EQ(record.FieldCount(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(record.Field(i), fields[i]);
    ASSERT_TRUE(splitter.Next(record));
    ASSERT_EQ(record.FieldCount(), 1u);
    EXPECT_EQ(record.Field(0), "");
    // The second row is the last one, so a third Next must return false.
    EXPECT_FALSE(splitter.Next(record));
  }
}

}  // namespace
}  // namespace gridwise::records
