// Column names as a table's reader matches them and its writer adds to them:
// shared by both stages.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gridwise::records {

// The name normalised as the matching compares it: case folded (ASCII),
// surrounding blanks dropped, and each run of blanks, '_' and '-' made one
// space ("Grid_Ref" and "grid ref" are one name).
std::string NormaliseColumnName(std::string_view name);

// Suffix given to an added column whose name an input column already has.
inline constexpr std::string_view ClashSuffix = "_gridwise";

// The output header: every input name as it is, then the added names, then
// "message". An added name that (normalised) equals an input name or an
// earlier added one gets ClashSuffix ("easting_gridwise"), then a number
// after it if that clashes too ("easting_gridwise2").
std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added);

}  // namespace gridwise::records
