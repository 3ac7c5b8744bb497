// How a table's fields are separated, as both its reader and its writer see
// it: neither stage owns it.
#pragma once

#include <string_view>

namespace gridwise::records {

enum class TableDialect {
  Csv,        // fields separated by ','
  Tsv,        // fields separated by a tab
  Semicolon,  // fields separated by ';', as spreadsheets write CSV where the
              // decimal mark is a comma ("53,0685"); a CSV all the same
};

constexpr char Separator(TableDialect dialect) noexcept {
  switch (dialect) {
    case TableDialect::Csv: return ',';
    case TableDialect::Tsv: return '\t';
    case TableDialect::Semicolon: return ';';
  }
  return ',';
}

// "comma", "tab", "semicolon": the separator as messages and --delimiter name it.
constexpr std::string_view SeparatorName(TableDialect dialect) noexcept {
  switch (dialect) {
    case TableDialect::Csv: return "comma";
    case TableDialect::Tsv: return "tab";
    case TableDialect::Semicolon: return "semicolon";
  }
  return "comma";
}

// A semicolon table comes from a spreadsheet whose decimal mark is a comma:
// its position fields may write "53,0685" for 53.0685. (A tab table may come
// from anywhere, where "267,431" can be a thousands separator: no guess.)
constexpr bool DecimalComma(TableDialect dialect) noexcept {
  return dialect == TableDialect::Semicolon;
}

}  // namespace gridwise::records
