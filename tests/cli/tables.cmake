# Tests of the table and track parts (gridwise_cli_tables).
find_package(EXPAT REQUIRED)
add_executable(cli_tables_tests
  csv_fields_test.cpp
  csv_records_test.cpp
  gpx_reader_test.cpp
  table_columns_test.cpp
)
target_compile_definitions(cli_tables_tests PRIVATE
  GRIDWISE_GPX_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/gpx")
target_link_libraries(cli_tables_tests PRIVATE gridwise_cli_tables EXPAT::EXPAT GTest::gtest_main)
gtest_discover_tests(cli_tables_tests TEST_PREFIX "cli." NO_PRETTY_VALUES)

# The GPX writer's output read back by python3's xml module and Debian's gpxpy.
add_executable(gpx_writer_sample gpx_writer_sample.cpp)
target_link_libraries(gpx_writer_sample PRIVATE gridwise_cli_tables)
add_test(NAME cli.gpx_writer_read_by_real_parsers
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/gpx_writer_check.py
                 $<TARGET_FILE:gpx_writer_sample>)
