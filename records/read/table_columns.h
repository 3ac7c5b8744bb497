// The position columns of a table, found in its header (the first record) by
// name or named by --columns, and the header of the output rows.
//
// A header name matches when it equals one of PositionColumnNames once both
// are normalised: case folded (ASCII), surrounding blanks dropped, and each
// run of blanks, '_' and '-' made one space ("Grid_Ref" = "grid ref").
// "x" and "y" are not among the names: they may hold degrees or metres.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/column_names.h"

namespace gridwise::records {

enum class ColumnRole { Latitude, Longitude, Easting, Northing, GridRef };

struct ColumnName {
  ColumnRole role;
  std::string_view name;  // normalised
};

inline constexpr ColumnName PositionColumnNames[] = {
    {ColumnRole::Latitude, "lat"},        {ColumnRole::Latitude, "latitude"},
    {ColumnRole::Longitude, "lon"},       {ColumnRole::Longitude, "lng"},
    {ColumnRole::Longitude, "long"},      {ColumnRole::Longitude, "longitude"},
    {ColumnRole::Easting, "easting"},     {ColumnRole::Easting, "east"},
    {ColumnRole::Northing, "northing"},   {ColumnRole::Northing, "north"},
    {ColumnRole::GridRef, "gridref"},     {ColumnRole::GridRef, "grid ref"},
    {ColumnRole::GridRef, "grid reference"}, {ColumnRole::GridRef, "gridreference"},
    {ColumnRole::GridRef, "os grid ref"}, {ColumnRole::GridRef, "os grid reference"},
    {ColumnRole::GridRef, "ngr"},         {ColumnRole::GridRef, "osgb"},
};

// "latitude", "grid reference", ...: the role as a message or the help says it.
std::string_view RoleText(ColumnRole role) noexcept;

// The names by role, one role a line ("  latitude: lat, latitude\n"), for --help.
std::string PositionColumnNamesHelp();

enum class TablePositionKind {
  GridRef,    // one column: a grid reference
  LatLong,    // two columns: latitude, longitude
  EastNorth,  // two columns: easting, northing
};

// What --input asks of two columns: Any when it was not given.
enum class PairWanted { Any, LatLong, EastNorth };

struct PositionColumns {
  TablePositionKind kind = TablePositionKind::GridRef;
  std::size_t first = 0;   // 0-based field index: the grid reference, latitude or easting
  std::size_t second = 0;  // 0-based: longitude or northing (unused for GridRef)
};

enum class ColumnChoiceProblem {
  None,
  NoColumn,        // no header name matches
  Incomplete,      // half a pair (latitude without longitude, ...)
  Ambiguous,       // two roles or two columns of one role could be meant
  BadColumnsText,  // --columns is not one or two column references
  UnknownColumn,   // a --columns name or number that is not in the header
};

struct ColumnChoice {
  ColumnChoiceProblem problem = ColumnChoiceProblem::None;
  PositionColumns columns;
  std::string message;  // the usage error's text, naming the candidates
};

// Chooses the position columns. columnsOption: the value of --columns, empty
// when not given ("3", "lat,lon", "2,Longitude": a name or a 1-based number;
// one column for a grid reference, two for a pair). A field of digits only
// is a column number.
[[nodiscard]] ColumnChoice ChoosePositionColumns(std::span<const std::string_view> header,
                                                 std::string_view columnsOption,
                                                 PairWanted wanted);

}  // namespace gridwise::records
