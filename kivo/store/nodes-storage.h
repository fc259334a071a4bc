// The store's bookkeeping behind a file buffer: the index of its tags by
// name, and the epochs, holds and retired storage described in nodes.h.
#pragma once

#include <string_view>
#include <vector>

#include "nodes.h"

// The first tag of each node name in list order, in an open-addressing table
// of tag pointers at most half full; a lookup compares a few names at most.
class tag_name_index {
 public:
  void build(TAG **tags);
  void clear() { slots_.clear(); }
  TAG *find(std::string_view name) const;

 private:
  size_t slot_of(std::string_view name) const;
  std::vector<TAG *> slots_;  // null: free; the size is a power of two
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
