// Column names as a table's reader matches them and its writer adds to them:
// shared by both stages.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gridwise::records {

// The name normalised as the matching compares it: case folded (ASCII),
// surrounding blanks dropped, and each run of blanks, '_' and '-' made one
// space ("Grid_Ref" and "grid ref" are one name).
std::string NormaliseColumnName(std::string_view name);

// Suffix given to an added column whose name an input column already has.
inline constexpr std::string_view ClashSuffix = "_gridwise";

// Names made unique in one pass over them. A name already taken gets a
// suffix, then a number after the suffix ("easting_gridwise",
// "easting_gridwise2", ...). Each suffixed name remembers the last number it
// gave, so n names that clash cost about n look-ups, not n squared: a header
// of 100,000 empty names is renamed as fast as one of 100,000 distinct ones.
class UniqueNames {
 public:
  enum Comparison {
    Exact,       // names compare byte for byte (JSON keys)
    Normalised,  // as NormaliseColumnName has them (header names)
  };
  explicit UniqueNames(Comparison comparison) : comparison_(comparison) {}

  // Marks name as taken, whether or not it was: it stands as it is.
  void Take(std::string_view name);
  // name when it is free, else the first free of name + suffix, then
  // name + suffix + 2, 3, ...; taken from then on.
  [[nodiscard]] std::string Add(std::string_view name, std::string_view suffix);

 private:
  std::string Key(std::string_view name) const;

  Comparison comparison_;
  std::unordered_set<std::string> taken_;                 // keys of the names taken
  std::unordered_map<std::string, unsigned long long> next_;  // a suffixed name's key: the number to try next
};

// The output header: every input name as it is, then the added names, then
// "message". An added name that (normalised) equals an input name or an
// earlier added one gets ClashSuffix ("easting_gridwise"), then a number
// after it if that clashes too ("easting_gridwise2").
std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added);

}  // namespace gridwise::records
