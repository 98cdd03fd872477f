// Fixed-size nodes handed out from zero-filled blocks of about 8 KB, for a
// table whose items are many small records; released block by block.
//
// Nodes lie NodeSize bytes apart from a block start aligned for any type, so
// a NodeSize of sizeof(T) keeps every node aligned for T.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/object.h"

class TNodeAllocator : public TObject {
 public:
  // Called with the first node of a block and the number of nodes used in it,
  // before the block is released (to destroy what the nodes hold).
  using FreeBlockEvent = std::function<void(void* firstNode, int32_t nodesUsed)>;

  // NodeSize from 1 up; larger than a block's usual 8,184 bytes gives
  // blocks of one node.
  explicit TNodeAllocator(int32_t nodeSize);
  ~TNodeAllocator() override;

  // A zero-filled node.
  void* Alloc();
  // Releases every block (calling OnFreeBlock first) and empties the chain.
  void FreeBlocks();

  int32_t NodeSize() const { return nodeSize_; }
  int32_t BlockBytes() const { return blockBytes_; }
  int32_t BlockCount() const;

  FreeBlockEvent OnFreeBlock;

 private:
  struct Block;

  int32_t nodeSize_;
  int32_t blockBytes_;
  Block* first_ = nullptr;
  Block* last_ = nullptr;
};
