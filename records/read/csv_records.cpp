#include "records/read/csv_records.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gridwise::records {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One step of the scan; true when c ends a record.
inline bool Step(QuoteState& quote, char c, char separator) noexcept {
  switch (quote) {
    case QuoteState::FieldStart:
    case QuoteState::Unquoted:
      if (c == '\n') {
        quote = QuoteState::FieldStart;
        return true;
      }
      if (c == separator) {
        quote = QuoteState::FieldStart;
      } else if (c == '"' && quote == QuoteState::FieldStart) {
        quote = QuoteState::Quoted;
      } else {
        quote = QuoteState::Unquoted;
      }
      return false;
    case QuoteState::Quoted:
      if (c == '"') quote = QuoteState::QuoteSeen;
      return false;
    case QuoteState::QuoteSeen:
      if (c == '"') {
        quote = QuoteState::Quoted;  // a doubled quote
      } else if (c == '\n') {
        quote = QuoteState::FieldStart;
        return true;
      } else if (c == separator) {
        quote = QuoteState::FieldStart;
      } else {
        quote = QuoteState::Unquoted;  // text after the closing quote
      }
      return false;
  }
  return false;
}

// Eight bytes at a time: a word's high bit set in each byte that differs
// from the byte repeated in `pattern` (exact: no carry crosses a byte).
constexpr std::uint64_t LowBits = 0x0101010101010101;
constexpr std::uint64_t HighBits = 0x8080808080808080;

inline std::uint64_t Load(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline std::uint64_t Differs(std::uint64_t word, std::uint64_t pattern) noexcept {
  const std::uint64_t x = word ^ pattern;
  return (((x & ~HighBits) + ~HighBits) | x) & HighBits;
}

constexpr bool LittleEndian = std::endian::native == std::endian::little;

// Offset of the first separator or '\n' at or after pos, or n.
inline std::size_t FieldEnd(const char* data, std::size_t pos, std::size_t n,
                            char separator) noexcept {
  if constexpr (LittleEndian) {
    const std::uint64_t seps = LowBits * static_cast<unsigned char>(separator);
    const std::uint64_t ends = LowBits * static_cast<unsigned char>('\n');
    for (; pos + 8 <= n; pos += 8) {
      const std::uint64_t word = Load(data + pos);
      const std::uint64_t found = ~(Differs(word, seps) & Differs(word, ends)) & HighBits;
      if (found != 0) return pos + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (pos < n && data[pos] != separator && data[pos] != '\n') ++pos;
  return pos;
}

}  // namespace

unsigned long long CountLineEnds(std::string_view text) noexcept {
  const char* data = text.data();
  const std::size_t n = text.size();
  unsigned long long count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: each '\n' is -1 in its lane of the comparison,
  // subtracted into byte sums for up to 255 rounds, which one sum of
  // absolute differences then adds up.
  const __m128i ends = _mm_set1_epi8('\n');
  while (n - i >= 16) {
    __m128i sums = _mm_setzero_si128();
    const std::size_t rounds = std::min<std::size_t>((n - i) / 16, 255);
    for (std::size_t r = 0; r < rounds; ++r, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(bytes, ends));
    }
    const __m128i halves = _mm_sad_epu8(sums, _mm_setzero_si128());
    count += static_cast<unsigned long long>(_mm_cvtsi128_si64(halves)) +
             static_cast<unsigned long long>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
  }
#else
  const std::uint64_t ends = LowBits * static_cast<unsigned char>('\n');
  // Up to 255 words add into each byte of sums before it is summed up.
  while (n - i >= 8) {
    std::uint64_t sums = 0;
    const std::size_t words = std::min<std::size_t>((n - i) / 8, 255);
    for (std::size_t w = 0; w < words; ++w, i += 8)
      sums += (~Differs(Load(data + i), ends) & HighBits) >> 7;
    // Bytes to 16-bit lanes, then the four lanes summed in the top one.
    constexpr std::uint64_t EvenBytes = 0x00FF00FF00FF00FF;
    const std::uint64_t lanes = (sums & EvenBytes) + ((sums >> 8) & EvenBytes);
    count += (lanes * 0x0001000100010001) >> 48;
  }
#endif
  for (; i < n; ++i) count += data[i] == '\n' ? 1 : 0;
  return count;
}

LineEnds FindLineEnds(std::string_view text, std::size_t most) noexcept {
  LineEnds found;
  const unsigned long long all = CountLineEnds(text);
  if (all <= most) {
    // The common case: every end counts, and the last one is found from
    // the back.
    found.count = static_cast<std::size_t>(all);
    if (const void* last = all > 0 ? memrchr(text.data(), '\n', text.size()) : nullptr)
      found.end = static_cast<std::size_t>(static_cast<const char*>(last) - text.data()) + 1;
    return found;
  }
  // More ends than wanted (very short lines): walk to the last one wanted.
  const char* data = text.data();
  const char* p = data;
  for (; found.count < most; ++found.count)
    p = static_cast<const char*>(std::memchr(p, '\n', text.size() - static_cast<std::size_t>(p - data))) + 1;
  found.end = static_cast<std::size_t>(p - data);
  return found;
}

std::size_t ByteOrderMarkLength(std::string_view bytes) noexcept {
  return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

Utf16Order Utf16Of(std::string_view b) noexcept {
  if (b.starts_with("\xFF\xFE")) return Utf16Order::LittleEndian;
  if (b.starts_with("\xFE\xFF")) return Utf16Order::BigEndian;
  if (b.size() >= 4) {
    if (b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0) return Utf16Order::LittleEndian;
    if (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0) return Utf16Order::BigEndian;
  }
  return Utf16Order::None;
}

std::size_t FindLastRecordEnd(std::string_view bytes, ScanState& state,
                              TableDialect dialect) noexcept {
  const char separator = Separator(dialect);
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  QuoteState quote = state.quote;
  std::size_t last = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (quote == QuoteState::Quoted) {
      // Within quotes only a quote matters: jump to the next one.
      const void* q = std::memchr(data + i, '"', size - i);
      if (q == nullptr) break;
      i = static_cast<std::size_t>(static_cast<const char*>(q) - data);
    } else if (quote != QuoteState::QuoteSeen) {
      // Outside quotes every line end ends a record, up to the next quote;
      // the state there follows from the byte before it.
      const void* q = std::memchr(data + i, '"', size - i);
      const std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - data) : size;
      if (end > i) {
        if (const void* n = ::memrchr(data + i, '\n', end - i))
          last = static_cast<std::size_t>(static_cast<const char*>(n) - data) + 1;
        const char before = data[end - 1];
        quote = before == '\n' || before == separator ? QuoteState::FieldStart
                                                      : QuoteState::Unquoted;
      }
      if (q == nullptr) break;
      i = end;
    }
    if (Step(quote, data[i], separator)) last = i + 1;
  }
  state.quote = quote;
  return last;
}

std::size_t FindFirstRecordEnd(std::string_view bytes, ScanState& state,
                               TableDialect dialect) noexcept {
  const char separator = Separator(dialect);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (Step(state.quote, bytes[i], separator)) return i + 1;
  }
  return 0;
}

std::size_t ChunkLength(std::string_view records, std::size_t targetBytes,
                        TableDialect dialect) noexcept {
  ScanState state;
  const std::size_t head = std::min(targetBytes, records.size());
  const std::size_t last = FindLastRecordEnd(records.substr(0, head), state, dialect);
  if (last > 0) return last;
  const std::size_t next = FindFirstRecordEnd(records.substr(head), state, dialect);
  return next > 0 ? head + next : records.size();
}

bool RecordSplitter::Next(Record& record) {
  const std::size_t n = bytes_.size();
  if (position_ >= n) return false;
  record.text_.clear();
  record.spans_.clear();
  record.problem = RecordProblem::None;
  record.firstLine = line_;
  const unsigned long long startLine = line_;
  const std::size_t start = position_;
  const char* data = bytes_.data();
  record.source_ = data;
  std::size_t pos = position_;
  bool endedByLineEnd = false;

  // A blank line ("\n", "\r\n", or a lone "\r" at the end) has no fields.
  if (data[pos] == '\n' || (data[pos] == '\r' && (pos + 1 == n || data[pos + 1] == '\n'))) {
    pos += data[pos] == '\r' ? 1 : 0;
    if (pos < n) {
      ++pos;
      ++line_;
      endedByLineEnd = true;
    }
    position_ = pos;
    record.lineCount = line_ - startLine + (endedByLineEnd ? 0 : 1);
    record.length = 0;
    return true;
  }

  std::string& text = record.text_;
  // A field stays a view into data until it needs unescaping; then its bytes
  // so far move to text, and the rest goes after them.
  std::size_t offset = 0;  // the field's first byte, in data or in text
  bool inText = false;
  const auto moveToText = [&](std::size_t viewEnd) {
    if (inText) return;
    inText = true;
    const std::size_t from = offset;
    offset = text.size();
    text.append(data + from, viewEnd - from);
  };
  for (;;) {
    offset = pos;
    inText = false;
    std::size_t viewEnd = pos;  // one past the view's last byte
    const bool quoted = pos < n && data[pos] == '"';
    if (quoted) {
      offset = ++pos;
      for (;;) {
        const void* q = std::memchr(data + pos, '"', n - pos);
        const std::size_t at = q ? static_cast<std::size_t>(static_cast<const char*>(q) - data) : n;
        line_ += CountLineEnds(std::string_view(data + pos, at - pos));
        if (inText) text.append(data + pos, at - pos);
        viewEnd = at;
        if (q == nullptr) {
          pos = n;
          record.problem = RecordProblem::UnterminatedQuote;
          break;
        }
        pos = at + 1;
        if (pos < n && data[pos] == '"') {  // a doubled quote stands for one
          moveToText(viewEnd);
          text.push_back('"');
          ++pos;
          continue;
        }
        break;
      }
    }
    // Unquoted text: the whole field, or what follows a closing quote.
    const std::size_t stop = FieldEnd(data, pos, n, separator_);
    std::size_t length = stop - pos;
    // A CR before the line end (or at the very end) belongs to the line end.
    if (length > 0 && data[stop - 1] == '\r' && (stop == n || data[stop] == '\n')) --length;
    if (length > 0) {
      if (quoted) {
        if (record.problem == RecordProblem::None) record.problem = RecordProblem::TextAfterQuote;
        moveToText(viewEnd);
        text.append(data + pos, length);
      } else {
        viewEnd = pos + length;
      }
    }
    // Built in place: a Span copied through the stack stalls its stores.
    record.spans_.emplace_back(offset, (inText ? text.size() : viewEnd) - offset, inText);
    pos = stop;
    if (pos >= n) break;
    if (data[pos] == '\n') {
      ++pos;
      ++line_;
      endedByLineEnd = true;
      break;
    }
    ++pos;  // the separator; a field follows, empty if the record ends here
  }
  position_ = pos;
  record.lineCount = line_ - startLine + (endedByLineEnd ? 0 : 1);
  // The line end: the '\n' and a CR before it, or a CR outside quotes at
  // the very end.
  std::size_t end = pos - (endedByLineEnd ? 1 : 0);
  if (end > start && data[end - 1] == '\r' && record.problem != RecordProblem::UnterminatedQuote)
    --end;
  record.length = end - start;
  return true;
}

}  // namespace gridwise::records
