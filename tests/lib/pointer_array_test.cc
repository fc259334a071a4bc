/*
 * Tests add_pointer_to_array, which appends a pointer, keeps a null after the last entry and
 * enlarges the array by a given step. The caller holds the array, index and slot count, and the
 * call updates them.
 */
#include "pointer-array.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> entries_of(char **array)
{
  std::vector<std::string> all;
  for (char **entry = array; entry && *entry; entry++)
    all.emplace_back(*entry);
  return all;
}

}  // namespace

TEST(PointerArray, GrowsByItsStepWhenTheNextIndexPlusTwoReachesTheSlots)
{
  struct Case {
    int step;
    // With step 4 the third entry has index 2, and 2 + 2 reaches 4 slots, so there are 8 from then
    // on.
    std::vector<int> slots_after_each;
  } cases[] = {
      {4, {4, 4, 8, 8, 8, 8, 12}},
      {10, {10, 10, 10, 10, 10, 10, 10, 10, 20, 20}},
      // A step of 1 would leave no room for the closing null; 2 just does.
      {2, {2, 4, 6, 6}},
  };
  char names[][2] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  for (const Case &c : cases) {
    char **array = nullptr;
    int index = 0, slots = 0;
    std::vector<int> seen;
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.slots_after_each.size(); i++) {
      add_pointer_to_array(names[i], index, array, slots, c.step);
      seen.push_back(slots);
      expected.emplace_back(names[i]);
      ASSERT_EQ(entries_of(array), expected) << "step " << c.step;
      ASSERT_EQ(array[index], nullptr);
    }
    EXPECT_EQ(seen, c.slots_after_each) << "step " << c.step;
    EXPECT_EQ(index, static_cast<int>(c.slots_after_each.size()));
    // Only the array is freed; the names are local.
    free(array);
  }
}

TEST(PointerArray, AnEmptiedArrayIsFilledAgainInPlace)
{
  char first[] = "first", second[] = "second";
  char **array = nullptr;
  size_t index = 0, slots = 0;
  add_pointer_to_array(first, index, array, slots, 50);
  add_pointer_to_array(first, index, array, slots, 50);
  char **before = array;
  // Resetting the index alone empties the array for reuse. The next call writes its null over the
  // second old entry.
  index = 0;
  add_pointer_to_array(second, index, array, slots, 50);
  EXPECT_EQ(array, before);
  EXPECT_EQ(slots, 50u);
  EXPECT_EQ(entries_of(array), std::vector<std::string>{"second"});
  free(array);
}
