/*
 * Normalises column names and makes added names unique against a table's header. UniqueNames is
 * built knowing every reserved name and every name Add will be given. Each Add then claims its
 * name once and suffixes any later use. OutputHeader reserves the input names and passes the added
 * ones, plus "message", through Add.
 */
#include "records/column_names.h"

#include "geodesy/characters.h"

namespace gridwise::records {

std::string NormaliseColumnName(std::string_view name) {
  name = TrimLineBlanksOrFeeds(name);
  std::string out;
  out.reserve(name.size());
  bool gap = false;
  for (const char c : name) {
    if (IsLineBlankOrFeed(c) || c == '_' || c == '-') {
      gap = true;
      continue;
    }
    // The name is trimmed first, so this only drops a gap before the first kept character: "_x"
    // gives "x", not " x".
    if (gap && !out.empty()) out.push_back(' ');
    gap = false;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

std::string_view UniqueNames::Key(std::string_view name, std::string& storage) const {
  // Nothing is stored in this case, so the view lives as long as the caller's name.
  if (comparison_ == Exact) return name;
  storage = NormaliseColumnName(name);
  return storage;
}

UniqueNames::UniqueNames(Comparison comparison, std::span<const std::string_view> reserved,
                         std::span<const std::string_view> names)
    : comparison_(comparison) {
  names_.reserve(reserved.size() + names.size());
  // Reserved names are in use from the start. The try_emplace below leaves a name that is also
  // reserved marked true.
  for (const std::string_view name : reserved) names_.insert_or_assign(std::string(Key(name, key_)), true);
  for (const std::string_view name : names) names_.try_emplace(std::string(Key(name, key_)), false);
}

std::string UniqueNames::Add(std::string_view name, std::string_view suffix) {
  const std::string_view key = Key(name, key_);
  const auto found = names_.find(key);
  if (found == names_.end()) {  // not among the names given (a caller's slip): in use now
    names_.emplace(std::string(key), true);
    return std::string(name);
  }
  if (!found->second) {
    found->second = true;
    return std::string(name);
  }
  // The suffixed name, then numbered ones, from where this name stopped:
  // every one before was given or taken then, and still is.
  std::string base(name);
  base += suffix;
  // With "easting" reserved and added, the first try is "easting_gridwise" (count 1, no number),
  // then "easting_gridwise2".
  const auto next = next_.try_emplace(std::string(Key(base, key_)), 1).first;
  for (;; ++next->second) {
    candidate_ = base;
    if (next->second > 1) candidate_ += std::to_string(next->second);
    if (!names_.contains(Key(candidate_, key_))) {
      ++next->second;
      return candidate_;
    }
  }
}

std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added) {
  std::vector<std::string> out;
  out.reserve(inputHeader.size() + added.size() + 1);
  out.assign(inputHeader.begin(), inputHeader.end());
  std::vector<std::string_view> names(added.begin(), added.end());
  names.push_back("message");
  // Because input names are reserved, an added name equal to one is suffixed even on its first
  // use.
  UniqueNames unique(UniqueNames::Normalised, inputHeader, names);
  for (const std::string_view name : names) out.push_back(unique.Add(name, ClashSuffix));
  return out;
}

}  // namespace gridwise::records
