#include "python/kept_memory.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "python/first_touch.h"

namespace gridwise::python {
namespace {

struct Block {
  void* memory;
  std::size_t capacity;
};

std::mutex keptMutex;
std::vector<Block> kept;  // the blocks given back and kept
std::size_t keptBytes = 0;

}  // namespace

void* TakeBlock(std::size_t bytes, std::size_t& capacity) noexcept {
  {
    const std::lock_guard lock(keptMutex);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].capacity >= bytes && kept[i].capacity / 2 <= bytes) {
        const Block block = kept[i];
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        keptBytes -= block.capacity;
        capacity = block.capacity;
        return block.memory;
      }
    }
  }
  void* memory = std::malloc(bytes);
  if (!memory) return nullptr;
  // Fresh pages: fewer, larger faults while they are first written.
  AdviseHugePages(memory, bytes);
  capacity = bytes;
  return memory;
}

void GiveBlock(void* block, std::size_t capacity) noexcept {
  {
    const std::lock_guard lock(keptMutex);
    if (keptBytes + capacity <= KeptMemoryMaxBytes) {
      try {
        kept.push_back({block, capacity});
        keptBytes += capacity;
        return;
      } catch (...) {
        // No room to note it: free it below.
      }
    }
  }
  std::free(block);
}

}  // namespace gridwise::python
