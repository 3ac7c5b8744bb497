#include "python/batch_convert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "geodesy/decimal_digits.h"
#include "geodesy/grid_reference.h"
#include "geodesy/grid_reference_strict.h"
#include "geodesy/letter_grid.h"
#include "python/first_touch.h"
#include "python/parallel_chunks.h"
#include "sun/sun_calculator.h"
#include "sun/sun_dates.h"
#include "sun/zoned_sun_time.h"

namespace gridwise::python {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void Note(FirstProblem& first, std::size_t index, PositionStatus status) noexcept {
  if (status != PositionStatus::Ok && first.status == PositionStatus::Ok) first = {index, status};
}

// A missing input (NaN) is no problem: any other status is the element's.
PositionStatus ProblemOf(double a, double b, PositionStatus status) noexcept {
  return std::isnan(a) || std::isnan(b) ? PositionStatus::Ok : status;
}

// The reference with Digits digits a half, as EastNorthToGridRef writes it
// ("SH 674 610" for three), straight into the '<U14' element, zero-padded.
template <int Digits>
void WriteReference(const GridRefParts& parts, char32_t* out) noexcept {
  static_assert(ReferenceWidth == 14 && 4 + 2 * Digits <= ReferenceWidth);
  // Cut toward the south-west corner of the square of side 10^(5 - Digits).
  constexpr auto Cut = static_cast<std::uint32_t>(SquareSide(Digits));
  const auto east = static_cast<std::uint32_t>(parts.east) / Cut;
  const auto north = static_cast<std::uint32_t>(parts.north) / Cut;
#if defined(__SSE2__)
  // The fourteen characters made as bytes in two registers (the digits of
  // each half the last Digits of eight), then widened to UCS-4 sixteen at a
  // time: no byte goes through memory before the wide stores.
  constexpr int Drop = 8 * (8 - Digits);  // bits of the leading zeros to drop
  using Bytes = unsigned __int128;
  Bytes text = static_cast<unsigned char>(parts.letters[0]) |
               static_cast<unsigned>(static_cast<unsigned char>(parts.letters[1])) << 8 |
               unsigned{' '} << 16;
  text |= static_cast<Bytes>(EightDigitBytes(east) >> Drop) << 24;
  text |= static_cast<Bytes>(' ') << (8 * (3 + Digits));
  text |= static_cast<Bytes>(EightDigitBytes(north) >> Drop) << (8 * (4 + Digits));
  const __m128i bytes = _mm_set_epi64x(static_cast<long long>(text >> 64),
                                       static_cast<long long>(static_cast<std::uint64_t>(text)));
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
  auto* units = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(units, _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(units + 1, _mm_unpackhi_epi16(low, zero));
  _mm_storeu_si128(units + 2, _mm_unpacklo_epi16(high, zero));
  _mm_storel_epi64(units + 3, _mm_unpackhi_epi16(high, zero));  // code units 12 and 13
#else
  out[0] = static_cast<unsigned char>(parts.letters[0]);
  out[1] = static_cast<unsigned char>(parts.letters[1]);
  out[2] = U' ';
  WriteDecimalDigits<Digits>(east, out + 3);
  out[3 + Digits] = U' ';
  WriteDecimalDigits<Digits>(north, out + 4 + Digits);
  for (std::size_t k = 4 + 2 * Digits; k < ReferenceWidth; ++k) out[k] = 0;
#endif
}

void WriteNoReference(char32_t* out) noexcept {
  for (std::size_t k = 0; k < ReferenceWidth; ++k) out[k] = 0;
}

// Elements converted at a time: their statuses stay in a small array, and
// their figures in the processor's cache until their references are written.
constexpr std::size_t ToGridBlock = 512;
// Elements whose output memory is faulted in at a time (a multiple of
// ToGridBlock): 448 KiB of references, written while still in the cache.
constexpr std::size_t FaultInStretch = 8192;

template <int Digits>
FirstProblem ToGridChunk(const ConversionSettings& settings, const double* latitude,
                         const double* longitude, std::size_t begin, std::size_t end,
                         double* easting, double* northing, char32_t* refs) noexcept {
  FirstProblem first;
  PositionStatus status[ToGridBlock];
  for (std::size_t block = begin; block < end; block += ToGridBlock) {
    const std::size_t count = std::min(ToGridBlock, end - block);
    if ((block - begin) % FaultInStretch == 0) {
      const std::size_t stretch = std::min(FaultInStretch, end - block);
      FaultInForWriting(easting + block, stretch * sizeof(double));
      FaultInForWriting(northing + block, stretch * sizeof(double));
      FaultInForWriting(refs + block * ReferenceWidth, stretch * ReferenceWidth * sizeof(char32_t));
    }
    LatLongToGrid(settings, latitude + block, longitude + block, count, easting + block,
                  northing + block, status);
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = block + k;
      char32_t* out = refs + i * ReferenceWidth;
      GridRefParts parts;
      // Cut as gridwise-cli cuts it (ReferenceFigure).
      const double e = ReferenceFigure(settings.grid, easting[i]);
      const double n = ReferenceFigure(settings.grid, northing[i]);
      if (status[k] == PositionStatus::Ok && SplitGridRef(e, n, parts) == GridRefFormat::Ok) {
        WriteReference<Digits>(parts, out);
        continue;
      }
      WriteNoReference(out);
      Note(first, i, ProblemOf(latitude[i], longitude[i], status[k]));
    }
  }
  return first;
}


}  // namespace

void ElementText(const TextColumn& column, std::size_t index, std::string& text) {
  text.clear();
  const auto* base = static_cast<const unsigned char*>(column.data) + index * column.itemSize;
  if (!column.wide) {
    std::size_t length = column.itemSize;
    while (length > 0 && base[length - 1] == 0) --length;
    text.assign(reinterpret_cast<const char*>(base), length);
    return;
  }
  const auto* units = reinterpret_cast<const char32_t*>(base);
  std::size_t length = column.itemSize / 4;
  while (length > 0 && units[length - 1] == 0) --length;
  for (std::size_t i = 0; i < length; ++i) {
    const char32_t c = units[i];
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

FirstProblem ToGrid(const ConversionSettings& settings, const double* latitude,
                    const double* longitude, std::size_t count, int digitsPerHalf,
                    double* easting, double* northing, char32_t* refs, unsigned threads) {
  // Once, before any worker writes: 72 bytes a point of fresh memory would
  // otherwise be faulted in 4 KiB at a time, the threads queueing in the kernel.
  AdviseHugePages(easting, count * sizeof(double));
  AdviseHugePages(northing, count * sizeof(double));
  AdviseHugePages(refs, count * ReferenceWidth * sizeof(char32_t));
  // The number of digits picks the loop once; within it nothing is chosen
  // per element but what the element needs.
  auto run = [&](auto chunk) {
    return RunInChunks(count, threads, [&](std::size_t begin, std::size_t end) {
      return chunk(settings, latitude, longitude, begin, end, easting, northing, refs);
    });
  };
  switch (std::clamp(digitsPerHalf, 1, 5)) {
    case 1: return run(ToGridChunk<1>);
    case 2: return run(ToGridChunk<2>);
    case 3: return run(ToGridChunk<3>);
    case 4: return run(ToGridChunk<4>);
    default: return run(ToGridChunk<5>);
  }
}

FirstProblem FromGrid(const ConversionSettings& settings, const TextColumn& refs,
                      const bool* missing, std::size_t count, bool centre, double* latitude,
                      double* longitude, double* easting, double* northing, unsigned threads) {
  return RunInChunks(count, threads, [&](std::size_t begin, std::size_t end) {
    FirstProblem first;
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
      latitude[i] = longitude[i] = easting[i] = northing[i] = NaN;
      if (missing && missing[i]) continue;
      ElementText(refs, i, text);
      // Read strictly, as gridwise-cli reads references: one that could
      // mean two things is refused, never guessed at. With centre, two
      // letters alone name their 100 km square, as --centre reads them.
      const StrictGridRef read = ReadGridReferenceStrict(text);
      if (const PositionStatus status = StatusOf(read, centre); status != PositionStatus::Ok) {
        Note(first, i, status);
        continue;
      }
      const double half = centre ? read.squareSide / 2 : 0.0;
      easting[i] = read.easting + half;
      northing[i] = read.northing + half;
      Note(first, i, GridToLatLong(settings, easting[i], northing[i], latitude[i], longitude[i]));
    }
    return first;
  });
}

FirstProblem ToLatLong(const ConversionSettings& settings, const double* easting,
                       const double* northing, std::size_t count, double* latitude,
                       double* longitude, unsigned threads) {
  return RunInChunks(count, threads, [&](std::size_t begin, std::size_t end) {
    FirstProblem first;
    for (std::size_t i = begin; i < end; ++i) {
      latitude[i] = longitude[i] = NaN;
      if (std::isnan(easting[i]) || std::isnan(northing[i])) continue;
      Note(first, i, GridToLatLong(settings, easting[i], northing[i], latitude[i], longitude[i]));
    }
    return first;
  });
}

FirstProblem SunTimes(const double* latitude, const double* longitude, const std::int32_t* year,
                      const std::int32_t* month, const std::int32_t* day, std::size_t count,
                      double* sunrise, double* sunset, std::int8_t* state, unsigned threads) {
  return RunInChunks(count, threads, [&](std::size_t begin, std::size_t end) {
    FirstProblem first;
    for (std::size_t i = begin; i < end; ++i) {
      sunrise[i] = sunset[i] = NaN;
      state[i] = SunNoFigures;
      if (std::isnan(latitude[i]) || std::isnan(longitude[i])) continue;
      PositionStatus status = CheckLatLong(latitude[i], longitude[i]);
      if (status == PositionStatus::Ok && !InSunDates(year[i], month[i], day[i]))
        status = PositionStatus::SunDateOutOfRange;
      if (status != PositionStatus::Ok) {
        Note(first, i, status);
        continue;
      }
      double rise = 0, set = 0;
      const SunOutcome outcome = SunCalculator::SunriseSunset(
          year[i], month[i], day[i], longitude[i], latitude[i], rise, set);
      state[i] = static_cast<std::int8_t>(outcome);
      if (outcome == SunOutcome::RisesAndSets) {
        sunrise[i] = rise * 60.0;
        sunset[i] = set * 60.0;
      }
    }
    return first;
  });
}

void ZonedTimes(const TimeZone& zone, const std::int32_t* year, const std::int32_t* month,
                const std::int32_t* day, const double* minutes, std::size_t count,
                std::int32_t* clock, std::int64_t* wall, std::vector<ZoneClock>& clocks) {
  constexpr std::int64_t MicrosecondsPerSecond = 1000000;
  constexpr double MicrosecondsPerMinute = 60e6;
  constexpr double LargestMinutes = LargestSunHours * 60.0;
  for (std::size_t i = 0; i < count; ++i) {
    clock[i] = -1;
    wall[i] = 0;
    if (!(std::fabs(minutes[i]) <= LargestMinutes)) continue;  // NaN too
    const ZoneClock found =
        OnZoneClock(zone, year[i], month[i], day[i], minutes[i] / 60.0).clock;
    wall[i] = (UnixSecondsOf(year[i], month[i], day[i], 0) + found.offsetSeconds) *
                  MicrosecondsPerSecond +
              std::llround(minutes[i] * MicrosecondsPerMinute);
    // A zone has few clocks (GMT and BST), so a look along them is enough.
    const auto known = std::find_if(clocks.begin(), clocks.end(), [&](const ZoneClock& c) {
      return c.offsetSeconds == found.offsetSeconds && c.abbreviation == found.abbreviation;
    });
    clock[i] = static_cast<std::int32_t>(known - clocks.begin());
    if (known == clocks.end()) clocks.push_back(found);
  }
}

}  // namespace gridwise::python
