// The store's bookkeeping behind a file buffer: the index of its tags by
// name, and the epochs, holds and retired storage described in nodes.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "nodes.h"

// The first tag of each node name in list order, in an open-addressing table
// of tag positions at most half full; a lookup compares a few names at most,
// and only those whose hash agrees with its own in the bits kept.
// A walk in list order, as a dump makes, asks next for the tag after the one
// found last: that one is tried first, which spares a look at a random place
// of a large table for every node.
class tag_name_index {
 public:
  void build(TAG **tags);
  void clear();
  TAG *find(std::string_view name);

 private:
  struct slot {
    uint32_t position = 0;  // 1 + the tag's position in the list; 0: free
    uint32_t hash = 0;      // the high bits of its name's hash
  };
  TAG *found(size_t position);
  TAG **tags_ = nullptr;
  std::vector<bool> first_of_name_;  // by position in the list
  std::vector<slot> slots_;          // a power of two of them
  size_t next_ = 0;                  // the position after the one found last
};

struct buffer_storage {
  tag_name_index index;
  unsigned long epoch = 0;
  struct holds_of_epoch {
    unsigned long epoch;
    long count;
  };
  std::vector<holds_of_epoch> holds;  // by increasing epoch; none counted 0 first
  struct retired_block {
    unsigned long epoch;
    void *block;
  };
  std::vector<retired_block> retired;  // by increasing epoch
  bool dropped = false;                // out of the cache: freed with its last hold
  unsigned long checked_in_round = 0;  // the file check round that found it fresh
};

// The buffer's bookkeeping, made on first use.
buffer_storage &storage_of(FILE_BUFFER *file_buffer);
