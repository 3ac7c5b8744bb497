#include "records/column_names.h"

#include <set>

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

std::vector<std::string> OutputHeader(std::span<const std::string_view> inputHeader,
                                      std::span<const std::string_view> added) {
  std::vector<std::string> out(inputHeader.begin(), inputHeader.end());
  std::set<std::string> taken;
  for (const std::string_view name : inputHeader) taken.insert(NormaliseColumnName(name));
  auto add = [&](std::string_view name) {
    std::string chosen(name);
    if (taken.count(NormaliseColumnName(chosen)) > 0) {
      const std::string base = std::string(name) + std::string(ClashSuffix);
      chosen = base;
      for (int n = 2; taken.count(NormaliseColumnName(chosen)) > 0; ++n) {
        chosen = base + std::to_string(n);
      }
    }
    taken.insert(NormaliseColumnName(chosen));
    out.push_back(std::move(chosen));
  };
  for (const std::string_view name : added) add(name);
  add("message");
  return out;
}

}  // namespace gridwise::records
