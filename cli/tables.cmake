# Tables and tracks: CSV/TSV records and columns, GPX in and out (no Qt).
find_package(EXPAT REQUIRED)
add_library(gridwise_cli_tables STATIC
  read/csv_blocks.cpp
  read/csv_records.cpp
  read/gpx_reader.cpp
  read/table_columns.cpp
  read/table_messages.cpp
  write/csv_fields.cpp
  write/gpx_writer.cpp
)
target_include_directories(gridwise_cli_tables PUBLIC ${PROJECT_SOURCE_DIR})
# gridwise_cli_parts for the fixed-decimal formatter.
target_link_libraries(gridwise_cli_tables PUBLIC gridwise_cli_parts PRIVATE EXPAT::EXPAT)
