// The OSTN15 node shifts of the WebAssembly build. The page fetches them as
// ostn15-shifts.bin.gz (made by encode_ostn15.py), gunzips them, and hands
// the bytes here once at load, before any conversion.
//
// The file: for the east shifts, then the north shifts, the difference of
// each node's value from its west neighbour in the same row (the first node
// of a row from 0), modulo 2^16: first the low bytes of all 876,951
// differences, then their high bytes. Neighbouring shifts differ by a few
// hundred at most, so the high bytes are nearly all 0x00 or 0xFF and the
// whole gzips to about 0.45 MB (the values as they are: 2.3 MB).
#include <cstddef>
#include <cstdint>

#include <emscripten/emscripten.h>

#include "geodesy/ostn15.h"

alignas(64) gridwise::Ostn15Node gridwise_ostn15_nodes[gridwise::Ostn15Columns * gridwise::Ostn15Rows];

namespace {

constexpr std::size_t NodeCount = gridwise::Ostn15Columns * gridwise::Ostn15Rows;

// One of each node's two shifts (east or north, as `shift` picks).
void Decode(const std::uint8_t* low, const std::uint8_t* high,
            std::uint16_t gridwise::Ostn15Node::*shift) {
  for (std::size_t row = 0; row < gridwise::Ostn15Rows; ++row) {
    std::uint16_t value = 0;
    for (std::size_t column = 0; column < gridwise::Ostn15Columns; ++column) {
      const std::size_t node = column + gridwise::Ostn15Columns * row;
      value = static_cast<std::uint16_t>(value + (low[node] | high[node] << 8));
      gridwise_ostn15_nodes[node].*shift = value;
    }
  }
}

}  // namespace

// Fills the nodes from the file's bytes; false (and nothing filled) when
// the size is not the file's.
extern "C" EMSCRIPTEN_KEEPALIVE bool gridwise_web_load_ostn15(const std::uint8_t* bytes,
                                                              std::size_t size) {
  if (size != 4 * NodeCount) return false;
  Decode(bytes, bytes + NodeCount, &gridwise::Ostn15Node::east);
  Decode(bytes + 2 * NodeCount, bytes + 3 * NodeCount, &gridwise::Ostn15Node::north);
  return true;
}
