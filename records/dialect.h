// How a table's fields are separated, as both its reader and its writer see
// it: neither stage owns it.
#pragma once

namespace gridwise::records {

enum class TableDialect {
  Csv,  // fields separated by ','
  Tsv,  // fields separated by a tab
};

constexpr char Separator(TableDialect dialect) noexcept {
  return dialect == TableDialect::Csv ? ',' : '\t';
}

}  // namespace gridwise::records
