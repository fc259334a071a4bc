// An open-addressing table of positions in a list that its user keeps, at
// most half full, for finding an entry by its hash in constant time.
//
// Each slot keeps 16 bits of its entry's hash in an array of their own,
// apart from the positions, and an entry is looked at only when those bits
// agree with the hash looked for: a lookup that finds nothing, as most do
// when a batch meets every node of a document once, reads two bytes of that
// small array and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class hash_slots {
 public:
  // Where a lookup ended: the entry found, or the free slot where an entry
  // of that hash goes.
  struct place {
    bool found = false;
    uint32_t position = 0;  // of the entry found
    size_t slot = 0;
  };

  // Empties the table and makes room for COUNT entries.
  void reset(size_t count)
  {
    size_t size = 16;
    while (size < 2 * count)
      size *= 2;
    marks_.assign(size, 0);
    positions_.assign(size, 0);
    count_ = 0;
  }
  // Makes room for twice the ENTRIES there are, placing each position below
  // ENTRIES again by the hash that HASH_OF gives it.
  template <typename HashOf>
  void grow(size_t entries, HashOf &&hash_of)
  {
    reset(2 * entries + 1);
    for (size_t k = 0; k < entries; k++) {
      const size_t hash = hash_of(k);
      add(find(hash, [](uint32_t) { return false; }), hash, static_cast<uint32_t>(k));
    }
  }
  void clear()
  {
    marks_.clear();
    positions_.clear();
    count_ = 0;
  }
  bool empty() const { return marks_.empty(); }
  // Whether one more entry would make the table more than half full.
  bool full() const { return 2 * (count_ + 1) > marks_.size(); }

  // The entry of HASH that IS_IT, called with an entry's position, accepts.
  template <typename Accept>
  place find(size_t hash, Accept &&is_it) const
  {
    const size_t mask = marks_.size() - 1;
    const uint16_t mark = mark_of(hash);
    size_t slot = hash & mask;
    for (; marks_[slot]; slot = (slot + 1) & mask)
      if (marks_[slot] == mark && is_it(positions_[slot]))
        return {true, positions_[slot], slot};
    return {false, 0, slot};
  }
  // Puts POSITION in the free slot that a lookup of HASH ended at; the table
  // must not be full.
  void add(const place &free_slot, size_t hash, uint32_t position)
  {
    marks_[free_slot.slot] = mark_of(hash);
    positions_[free_slot.slot] = position;
    count_++;
  }

 private:
  // Never 0, which marks a free slot.
  static uint16_t mark_of(size_t hash)
  {
    const auto high = static_cast<uint16_t>(static_cast<uint64_t>(hash) >> 48);
    return high ? high : 1;
  }

  std::vector<uint16_t> marks_;  // a power of two of them
  std::vector<uint32_t> positions_;
  size_t count_ = 0;
};
