#include "framework/nodeallocator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/exception.h"

namespace {

constexpr int32_t kBlockDataBytes = 8184;

}  // namespace

// A block header followed by its node bytes; the header is padded so the
// node area starts aligned for any type.
struct alignas(std::max_align_t) TNodeAllocator::Block {
  Block* next = nullptr;
  int32_t used = 0;

  unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

TNodeAllocator::TNodeAllocator(int32_t nodeSize) : nodeSize_(nodeSize) {
  if (nodeSize <= 0) throw Exception("Invalid node size");
  // A block always takes at least one node, however large the node.
  blockBytes_ = nodeSize * std::max(1, kBlockDataBytes / nodeSize);
}

TNodeAllocator::~TNodeAllocator() { FreeBlocks(); }

void* TNodeAllocator::Alloc() {
  if (last_ == nullptr || last_->used + nodeSize_ > blockBytes_) {
    void* memory = ::operator new(sizeof(Block) + static_cast<std::size_t>(blockBytes_));
    std::memset(memory, 0, sizeof(Block) + static_cast<std::size_t>(blockBytes_));
    Block* block = new (memory) Block;
    if (last_ == nullptr) {
      first_ = block;
    } else {
      last_->next = block;
    }
    last_ = block;
  }
  void* node = last_->Data() + last_->used;
  last_->used += nodeSize_;
  return node;
}

void TNodeAllocator::FreeBlocks() {
  Block* block = first_;
  first_ = nullptr;
  last_ = nullptr;
  while (block != nullptr) {
    Block* next = block->next;
    if (OnFreeBlock) OnFreeBlock(block->Data(), block->used / nodeSize_);
    block->~Block();
    ::operator delete(block);
    block = next;
  }
}

int32_t TNodeAllocator::BlockCount() const {
  int32_t count = 0;
  for (Block* block = first_; block != nullptr; block = block->next) ++count;
  return count;
}
