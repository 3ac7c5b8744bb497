// Column names as a table's reader matches them and its writer adds to them:
// shared by both stages.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <functional>
#include <vector>

namespace gridwise::records {

// The name normalised as the matching compares it: case folded (ASCII),
// surrounding blanks dropped, and each run of blanks, '_' and '-' made one
// space ("Grid_Ref" and "grid ref" are one name).
std::string NormaliseColumnName(std::string_view name);

// Suffix given to an added column whose name an input column already has.
inline constexpr std::string_view ClashSuffix = "_gridwise";

// Names made unique in one pass: the first use of a name keeps it, unless a
// reserved name has it; a later use gets a suffix, then a number after the
// suffix ("easting_gridwise", "easting_gridwise2", ...), the first free one.
//
// Every name to come is known at the start, so a suffixed name is checked
// against those and the reserved ones only. It never equals another
// suffixed name: each ends in the suffix and its own number (no digit ends
// the suffix), and the numbers of one name rise from where they stopped. So
// the names made need not be kept: time and memory grow with the distinct
// names given, one look-up each, and a header of 100,000 names alike costs
// as little as one of 100,000 distinct ones.
class UniqueNames {
 public:
  enum Comparison {
    Exact,       // names compare byte for byte (JSON keys)
    Normalised,  // as NormaliseColumnName has them (header names)
  };
  // reserved: names no name may take. names: every name Add will be given.
  UniqueNames(Comparison comparison, std::span<const std::string_view> reserved,
              std::span<const std::string_view> names);

  // The unique form of name, one of the names given at the start; suffix:
  // the same for every call.
  [[nodiscard]] std::string Add(std::string_view name, std::string_view suffix);

 private:
  // A hash of the text, so that a look-up by string_view makes no string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  template <class Value>
  using Table = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  // The name as names compare; exact names need no copy.
  std::string_view Key(std::string_view name, std::string& storage) const;

  Comparison comparison_;
  Table<bool> names_;                  // every name's key: whether it is in use
  Table<unsigned long long> next_;     // a suffixed name's key: the number to try next
  std::string key_, candidate_;        // storage reused from call to call
};

// The output header: every input name as it is, then the added names, then
// "message". An added name that (normalised) equals an input name or an
// earlier added one gets ClashSuffix ("easting_gridwise"), then a number
// after it if that clashes too ("easting_gridwise2").
std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added);

}  // namespace gridwise::records
