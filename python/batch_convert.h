// The Python module's conversions over whole columns: plain loops over
// arrays of doubles, through the same one-position functions as the batch
// converter, so the two agree by construction. No Python here.
//
// latitude, longitude: degrees, north and east positive, on the chosen datum.
// easting, northing: metres from the National Grid's false origin.
// A NaN input is missing: NaN out, no problem reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geodesy/position_conversion.h"
#include "sun/time_zone.h"

namespace gridwise::python {

// The first element that failed, and why, as the core says it
// (geodesy/status_words.h words it).
struct FirstProblem {
  std::size_t index = 0;                          // of the first element that failed
  PositionStatus status = PositionStatus::Ok;     // Ok: every element converted
};

// Characters a written grid reference takes in the output column.
inline constexpr std::size_t ReferenceWidth = 14;

// refs: count * ReferenceWidth UCS-4 code units, each reference padded with
// zeros (numpy's '<U14'); "" where there is no reference (outside the letter
// squares, or no figures). digitsPerHalf 1..5. A reference is cut from its
// easting/northing as written to the millimetre (RoundedToMillimetre,
// geodesy/grid_reference.h), as gridwise-cli writes it beside them; on the
// window's grid from the figures as they are.
FirstProblem ToGrid(const ConversionSettings& settings, const double* latitude,
                    const double* longitude, std::size_t count, int digitsPerHalf,
                    double* easting, double* northing, char32_t* refs, unsigned threads);

// Fixed-width texts as numpy keeps them: itemSize bytes an element, UCS-4
// code units (wide) or bytes, zero-padded.
struct TextColumn {
  const void* data = nullptr;
  std::size_t itemSize = 0;
  bool wide = true;
};

// One element as UTF-8 bytes into text. Only the zeros that pad it end it,
// as numpy reads the element: a NUL within the text stays in it, so that
// "SH 674 611\0junk" is refused, not read as "SH 674 611".
void ElementText(const TextColumn& column, std::size_t index, std::string& text);

// missing (may be null): true for an element that is missing (None, NaN).
// centre: a reference stands for its square's centre, not its south-west
// corner (and two letters alone name their 100 km square).
// A reference that reads but has no latitude/longitude keeps its
// easting/northing.
FirstProblem FromGrid(const ConversionSettings& settings, const TextColumn& refs,
                      const bool* missing, std::size_t count, bool centre, double* latitude,
                      double* longitude, double* easting, double* northing, unsigned threads);

FirstProblem ToLatLong(const ConversionSettings& settings, const double* easting,
                       const double* northing, std::size_t count, double* latitude,
                       double* longitude, unsigned threads);

// The state of an element whose input was missing or unreadable; the others
// take the sun model's -1, 0 and 1 (SunOutcome: AlwaysBelow, RisesAndSets,
// AlwaysAbove).
inline constexpr std::int8_t SunNoFigures = -2;

// year, month, day: the calendar date of each element. sunrise, sunset:
// minutes from 0h UT of the date (hours * 60, not reduced into the day), NaN
// unless state is RisesAndSets.
FirstProblem SunTimes(const double* latitude, const double* longitude, const std::int32_t* year,
                      const std::int32_t* month, const std::int32_t* day, std::size_t count,
                      double* sunrise, double* sunset, std::int8_t* state, unsigned threads);

// Sun times on the clock of `zone`, each with the clock in force at its
// instant. minutes: from 0h UT of the element's date, as SunTimes gives them
// (NaN for none). clock[i]: the index in clocks of that clock, -1 where there
// is no time; clocks: the distinct clocks met, in the order met. wall[i]: the
// time on that clock, microseconds from 1970-01-01 0h of the clock (the
// instant to the microsecond, plus the clock's offset).
void ZonedTimes(const TimeZone& zone, const std::int32_t* year, const std::int32_t* month,
                const std::int32_t* day, const double* minutes, std::size_t count,
                std::int32_t* clock, std::int64_t* wall, std::vector<ZoneClock>& clocks);

}  // namespace gridwise::python
