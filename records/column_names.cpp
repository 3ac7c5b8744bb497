#include "records/column_names.h"


#include "geodesy/characters.h"

namespace gridwise::records {
namespace {

std::string_view Trim(std::string_view text) noexcept {
  while (!text.empty() && IsLineBlankOrFeed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsLineBlankOrFeed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string NormaliseColumnName(std::string_view name) {
  name = Trim(name);
  std::string out;
  out.reserve(name.size());
  bool gap = false;
  for (const char c : name) {
    if (IsLineBlankOrFeed(c) || c == '_' || c == '-') {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out.push_back(' ');
    gap = false;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

std::string UniqueNames::Key(std::string_view name) const {
  return comparison_ == Normalised ? NormaliseColumnName(name) : std::string(name);
}

void UniqueNames::Take(std::string_view name) { taken_.insert(Key(name)); }

std::string UniqueNames::Add(std::string_view name, std::string_view suffix) {
  if (taken_.insert(Key(name)).second) return std::string(name);
  std::string base(name);
  base += suffix;
  if (taken_.insert(Key(base)).second) return base;
  // Numbers go on from where the last name with this base stopped: every one
  // before it was taken then and still is.
  unsigned long long& next = next_.try_emplace(Key(base), 2).first->second;
  for (;; ++next) {
    std::string chosen = base + std::to_string(next);
    if (taken_.insert(Key(chosen)).second) {
      ++next;
      return chosen;
    }
  }
}

std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added) {
  std::vector<std::string> out;
  out.reserve(inputHeader.size() + added.size() + 1);
  out.assign(inputHeader.begin(), inputHeader.end());
  UniqueNames names(UniqueNames::Normalised);
  for (const std::string_view name : inputHeader) names.Take(name);
  for (const std::string_view name : added) out.push_back(names.Add(name, ClashSuffix));
  out.push_back(names.Add("message", ClashSuffix));
  return out;
}

}  // namespace gridwise::records
