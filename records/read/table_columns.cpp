/*
 * Chooses a table's position columns from its header. A non-blank --columns value goes to
 * ChooseNamed, which splits it at commas and resolves each part as a 1-based number or a
 * normalised header name. Otherwise each header column is sorted by role through
 * PositionColumnNames, and the one kind of position the header fully holds is picked. Every
 * failure comes back through Failure as a ColumnChoice with a problem and a message naming columns
 * in the "3 (lat)" form.
 */
#include "records/read/table_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "geodesy/characters.h"

namespace gridwise::records {
namespace {

// Every role in ColumnRole's declared order: its size sizes byRole, which is indexed by a role's
// underlying value, and its order is the line order of PositionColumnNamesHelp.
constexpr std::array kRoles = {ColumnRole::Latitude, ColumnRole::Longitude, ColumnRole::Easting,
                               ColumnRole::Northing, ColumnRole::GridRef};

// "3 (lat)": a column as messages name it, 1-based.
std::string ColumnText(std::span<const std::string_view> header, std::size_t index) {
  return std::to_string(index + 1) + " (" + std::string(header[index]) + ")";
}

std::string ColumnsText(std::span<const std::string_view> header,
                        const std::vector<std::size_t>& indices) {
  std::string text;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) text += ", ";
    text += ColumnText(header, indices[i]);
  }
  return text;
}

// Names in PositionColumnNames order; for example, Latitude gives "lat, latitude".
std::string NamesOf(ColumnRole role) {
  std::string text;
  for (const ColumnName& name : PositionColumnNames) {
    if (name.role != role) continue;
    if (!text.empty()) text += ", ";
    text += name.name;
  }
  return text;
}

ColumnChoice Failure(ColumnChoiceProblem problem, std::string message) {
  ColumnChoice choice;
  choice.problem = problem;
  choice.message = std::move(message);
  return choice;
}

// A --columns reference: a 1-based number or a header name.
bool ResolveReference(std::span<const std::string_view> header, std::string_view reference,
                      std::size_t& index, std::string& error) {
  reference = TrimLineBlanksOrFeeds(reference);
  if (reference.empty()) {
    error = "--columns has an empty column name";
    return false;
  }
  // Digits only means a number, even when a header column is named by the same digits. from_chars
  // fails past unsigned long long, and the range check rejects 0 and anything above the column
  // count, for example "4" in a three-column header.
  if (std::all_of(reference.begin(), reference.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    unsigned long long number = 0;
    const auto [end, ec] = std::from_chars(reference.data(), reference.data() + reference.size(), number);
    if (ec != std::errc{} || number == 0 || number > header.size()) {
      error = "--columns: column " + std::string(reference) + " is not in the header, which has " +
              std::to_string(header.size()) + " columns";
      return false;
    }
    index = static_cast<std::size_t>(number - 1);
    return true;
  }
  // Both sides are normalised, so "Grid_Ref" finds a column headed "grid ref". A name shared by
  // two columns is refused, not guessed.
  const std::string wanted = NormaliseColumnName(reference);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (NormaliseColumnName(header[i]) == wanted) found.push_back(i);
  }
  if (found.empty()) {
    error = "--columns: no column named \"" + std::string(reference) + "\" in the header";
    return false;
  }
  if (found.size() > 1) {
    error = "--columns: several columns are named \"" + std::string(reference) +
            "\": " + ColumnsText(header, found) + "; give its number";
    return false;
  }
  index = found.front();
  return true;
}

ColumnChoice ChooseNamed(std::span<const std::string_view> header, std::string_view option,
                         PairWanted wanted) {
  std::vector<std::string_view> parts;
  // Splits at each comma and keeps empty parts: "lat," gives "lat" and "", and the empty one then
  // fails in ResolveReference.
  for (std::size_t from = 0;;) {
    const std::size_t comma = option.find(',', from);
    parts.push_back(option.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (parts.size() > 2) {
    return Failure(ColumnChoiceProblem::BadColumnsText,
                   "--columns takes one column (a grid reference) or two (latitude,longitude or "
                   "easting,northing), not \"" + std::string(option) + "\"");
  }
  ColumnChoice choice;
  std::string error;
  if (!ResolveReference(header, parts[0], choice.columns.first, error)) {
    return Failure(ColumnChoiceProblem::UnknownColumn, error);
  }
  // One part is always read as a grid reference column, whatever wanted says.
  if (parts.size() == 1) {
    choice.columns.kind = TablePositionKind::GridRef;
    return choice;
  }
  if (!ResolveReference(header, parts[1], choice.columns.second, error)) {
    return Failure(ColumnChoiceProblem::UnknownColumn, error);
  }
  if (choice.columns.first == choice.columns.second) {
    return Failure(ColumnChoiceProblem::BadColumnsText,
                   "--columns names column " + ColumnText(header, choice.columns.first) + " twice");
  }
  // Two parts count as latitude,longitude unless --input asked for easting,northing; the header
  // names are not checked against these roles.
  choice.columns.kind =
      wanted == PairWanted::EastNorth ? TablePositionKind::EastNorth : TablePositionKind::LatLong;
  return choice;
}

}  // namespace

std::string_view RoleText(ColumnRole role) noexcept {
  switch (role) {
    case ColumnRole::Latitude: return "latitude";
    case ColumnRole::Longitude: return "longitude";
    case ColumnRole::Easting: return "easting";
    case ColumnRole::Northing: return "northing";
    case ColumnRole::GridRef: return "grid reference";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::string PositionColumnNamesHelp() {
  std::string text;
  for (const ColumnRole role : kRoles) {
    text += "  ";
    text += RoleText(role);
    text += ": ";
    text += NamesOf(role);
    text += '\n';
  }
  return text;
}

ColumnChoice ChoosePositionColumns(std::span<const std::string_view> header,
                                   std::string_view columnsOption, PairWanted wanted) {
  // A --columns value of only blanks counts as not given.
  if (!TrimLineBlanksOrFeeds(columnsOption).empty()) return ChooseNamed(header, columnsOption, wanted);

  // The columns of each role, in header order.
  std::array<std::vector<std::size_t>, kRoles.size()> byRole;
  // Each column takes the role of the first known name it equals; a column that matches no name
  // gets no role.
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = NormaliseColumnName(header[i]);
    for (const ColumnName& known : PositionColumnNames) {
      if (known.name == name) {
        byRole[static_cast<std::size_t>(known.role)].push_back(i);
        break;
      }
    }
  }
  auto columns = [&byRole](ColumnRole role) -> const std::vector<std::size_t>& {
    return byRole[static_cast<std::size_t>(role)];
  };

  struct Kind {
    TablePositionKind kind;
    ColumnRole first, second;
    bool pair;
    std::string_view text;
  };
  std::vector<Kind> kinds;
  // With Any, the kinds are tried in the order grid reference, latitude/longitude,
  // easting/northing; that order decides which kind complete.front() and half refer to.
  if (wanted != PairWanted::EastNorth && wanted != PairWanted::LatLong) {
    kinds.push_back({TablePositionKind::GridRef, ColumnRole::GridRef, ColumnRole::GridRef, false,
                     "a grid reference column"});
  }
  if (wanted != PairWanted::EastNorth) {
    kinds.push_back({TablePositionKind::LatLong, ColumnRole::Latitude, ColumnRole::Longitude, true,
                     "latitude and longitude columns"});
  }
  if (wanted != PairWanted::LatLong) {
    kinds.push_back({TablePositionKind::EastNorth, ColumnRole::Easting, ColumnRole::Northing, true,
                     "easting and northing columns"});
  }

  // Two columns of one role leave the choice open.
  for (const Kind& kind : kinds) {
    // This is checked before completeness: two "lat" columns are Ambiguous even when no longitude
    // column exists. For GridRef the same role is checked twice.
    for (const ColumnRole role : {kind.first, kind.second}) {
      if (columns(role).size() > 1) {
        return Failure(ColumnChoiceProblem::Ambiguous,
                       "the header has several " + std::string(RoleText(role)) + " columns: " +
                           ColumnsText(header, columns(role)) + "; choose with --columns");
      }
    }
  }

  std::vector<const Kind*> complete;
  const Kind* half = nullptr;
  // half keeps only the first kind, in kinds order, that has one of its two roles. For GridRef
  // both roles are the same, so it is never half.
  for (const Kind& kind : kinds) {
    const bool hasFirst = !columns(kind.first).empty();
    const bool hasSecond = !columns(kind.second).empty();
    if (hasFirst && hasSecond) {
      complete.push_back(&kind);
    } else if ((hasFirst || hasSecond) && half == nullptr) {
      half = &kind;
    }
  }
  auto describe = [&](const Kind& kind) {
    std::vector<std::size_t> used = columns(kind.first);
    if (kind.pair) used.push_back(columns(kind.second).front());
    return std::string(kind.text) + " " + ColumnsText(header, used);
  };

  // Example: columns lat, lon, easting, northing under Any give "the header has both latitude and
  // longitude columns 1 (lat), 2 (lon) and easting and northing columns 3 (easting), 4 (northing);
  // choose with --columns".
  if (complete.size() > 1) {
    std::string message = "the header has both ";
    for (std::size_t i = 0; i < complete.size(); ++i) {
      if (i > 0) message += i + 1 == complete.size() ? " and " : ", ";
      message += describe(*complete[i]);
    }
    return Failure(ColumnChoiceProblem::Ambiguous, message + "; choose with --columns");
  }
  // An Incomplete report wins over NoColumn; the NoColumn message lists each role of the kinds
  // tried, with its names.
  if (complete.empty()) {
    if (half != nullptr) {
      const bool hasFirst = !columns(half->first).empty();
      const ColumnRole present = hasFirst ? half->first : half->second;
      const ColumnRole missing = hasFirst ? half->second : half->first;
      return Failure(ColumnChoiceProblem::Incomplete,
                     "the header has a " + std::string(RoleText(present)) + " column " +
                         ColumnsText(header, columns(present)) + " but no " +
                         std::string(RoleText(missing)) + " column (names: " + NamesOf(missing) +
                         "); name both with --columns");
    }
    std::string looked;
    for (const Kind& kind : kinds) {
      std::vector<ColumnRole> roles = {kind.first};
      if (kind.pair) roles.push_back(kind.second);
      for (const ColumnRole role : roles) {
        if (!looked.empty()) looked += "; ";
        looked += std::string(RoleText(role)) + ": " + NamesOf(role);
      }
    }
    return Failure(ColumnChoiceProblem::NoColumn,
                   "no position column in the header (names looked for: " + looked +
                       "); name it with --columns");
  }
  // Exactly one kind is complete and each of its roles has a single column, so front() is that
  // column; for GridRef, second equals first.
  ColumnChoice choice;
  choice.columns.kind = complete.front()->kind;
  choice.columns.first = columns(complete.front()->first).front();
  choice.columns.second = columns(complete.front()->second).front();
  return choice;
}

}  // namespace gridwise::records
