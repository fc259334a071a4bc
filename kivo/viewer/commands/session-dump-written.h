// The nodes that a dump has written, by document and node name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hash-slots.h"

// Two documents may well both have a "Top". A dump asks once for every node
// it meets, so the names lie end to end in one text, each entry with the
// number of its document, and are found by their hashes (hash-slots.h).
class written_nodes {
 public:
  void clear();
  // False when the node was written already; else it counts as written now.
  bool insert(std::string_view document, std::string_view name);

 private:
  struct entry {
    size_t hash;
    size_t name;  // its offset in names_, a NUL after it
    uint32_t document;
  };
  using document_numbers = std::map<std::string, uint32_t, std::less<>>;

  uint32_t number_of(std::string_view document);

  std::string names_;
  std::vector<entry> entries_;  // in the order written
  hash_slots slots_;
  document_numbers documents_;
  document_numbers::const_iterator last_document_ = documents_.end();
};
