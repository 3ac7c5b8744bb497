// Memory for large output arrays, kept when an array goes so that the next
// call's array reuses it. A fresh array of many megabytes comes straight
// from mmap, and the kernel zeroes every page of it on first write: for
// to_grid's references (56 bytes a point) that was a fifth of a call's time.
// A kept block is written over whole before it is handed out again.
#pragma once

#include <cstddef>

namespace gridwise::python {

// Blocks smaller than this come and go as usual.
inline constexpr std::size_t KeptBlockMinBytes = std::size_t{1} << 20;
// The most memory kept between calls.
inline constexpr std::size_t KeptMemoryMaxBytes = std::size_t{256} << 20;

// A block of at least `bytes` (KeptBlockMinBytes or more): a kept one that
// fits (not more than twice the size), else a fresh one. capacity receives
// its size. Null when no memory can be had.
void* TakeBlock(std::size_t bytes, std::size_t& capacity) noexcept;

// Gives a block from TakeBlock back: kept while the kept memory stays under
// KeptMemoryMaxBytes, freed otherwise.
void GiveBlock(void* block, std::size_t capacity) noexcept;

}  // namespace gridwise::python
