// The store's bookkeeping behind a file buffer: the index of its tags by
// name, and the epochs, holds and retired storage described in nodes.h.
#pragma once

#include <string_view>
#include <vector>

#include "hash-slots.h"
#include "node-ends.h"
#include "nodes.h"

// The first tag of each node name in list order, by the hash of its name
// (hash-slots.h); a lookup compares a few names at most. A walk in list
// order, as a dump makes, asks next for the tag after the one found last:
// that one is tried first, which spares a look into the table for every
// node.
class tag_name_index {
 public:
  void build(TAG **tags);
  void clear();
  TAG *find(std::string_view name);

 private:
  TAG *found(size_t position);
  TAG **tags_ = nullptr;
  std::vector<bool> first_of_name_;  // by position in the list
  hash_slots slots_;
  size_t next_ = 0;  // the position after the one found last
};

struct buffer_storage {
  tag_name_index index;
  node_ends ends;  // of the text as read; cleared when it changes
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
