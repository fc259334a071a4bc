// Hash slots find each entry of a list by its hash, asking the list only
// about entries whose marks agree.
#include "hash-slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A list of names with their slots, as a user of the table keeps them.
struct Names {
  std::vector<std::string> list;
  std::vector<size_t> hashes;
  hash_slots slots;
  int compared = 0;

  hash_slots::place find(const std::string &name, size_t hash)
  {
    return slots.find(hash, [&](uint32_t position) {
      compared++;
      return list[position] == name;
    });
  }
  // Adds NAME unless it is there; whether it was added.
  bool add(const std::string &name, size_t hash)
  {
    if (slots.empty() || slots.full())
      slots.grow(list.size(), [&](size_t k) { return hashes[k]; });
    const hash_slots::place place = find(name, hash);
    if (place.found)
      return false;
    slots.add(place, hash, static_cast<uint32_t>(list.size()));
    list.push_back(name);
    hashes.push_back(hash);
    return true;
  }
};

TEST(HashSlots, FindsEveryEntryAddedAndNothingElse)
{
  Names names;
  for (int i = 0; i < 1000; i++)
    ASSERT_TRUE(names.add("node " + std::to_string(i), std::hash<std::string>{}("node " + std::to_string(i))));
  EXPECT_FALSE(names.add("node 7", std::hash<std::string>{}("node 7")));
  for (int i = 0; i < 1000; i++) {
    const std::string name = "node " + std::to_string(i);
    const hash_slots::place place = names.find(name, std::hash<std::string>{}(name));
    ASSERT_TRUE(place.found) << name;
    EXPECT_EQ(names.list[place.position], name);
  }
  EXPECT_FALSE(names.find("node 1000", std::hash<std::string>{}("node 1000")).found);
}

TEST(HashSlots, EntriesOfOneHashAreToldApartByTheList)
{
  // Every hash the same: one run of slots, each entry asked in turn.
  Names names;
  for (const char *name : {"a", "b", "c", "d"})
    ASSERT_TRUE(names.add(name, 42));
  EXPECT_FALSE(names.add("c", 42));
  names.compared = 0;
  const hash_slots::place place = names.find("d", 42);
  ASSERT_TRUE(place.found);
  EXPECT_EQ(place.position, 3u);
  EXPECT_EQ(names.compared, 4);
  EXPECT_FALSE(names.find("e", 42).found);
}

TEST(HashSlots, EntriesWhoseMarksDifferAreNotAskedAbout)
{
  // The same slot, but hashes that differ in their high bits.
  Names names;
  const size_t low = 5;
  ASSERT_TRUE(names.add("first", low | (size_t{1} << 60)));
  ASSERT_TRUE(names.add("second", low | (size_t{2} << 60)));
  names.compared = 0;
  EXPECT_TRUE(names.find("second", low | (size_t{2} << 60)).found);
  EXPECT_EQ(names.compared, 1);
  EXPECT_FALSE(names.find("third", low | (size_t{3} << 60)).found);
  EXPECT_EQ(names.compared, 1);
}

TEST(HashSlots, StaysAtMostHalfFull)
{
  hash_slots slots;
  slots.reset(8);
  for (uint32_t k = 0; k < 8; k++) {
    ASSERT_FALSE(slots.full());
    slots.add(slots.find(k, [](uint32_t) { return false; }), k, k);
  }
  EXPECT_TRUE(slots.full());
  slots.clear();
  EXPECT_TRUE(slots.empty());
}

}  // namespace
