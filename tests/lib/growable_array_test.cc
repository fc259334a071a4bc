/*
 * Exercises growable_array: when its storage grows, what closes its entries, and which operations
 * release an entry rather than hand it to the caller. The growth tests record slots() after each
 * push and compare the whole history. The ownership tests use an array whose release functor
 * writes to a log reached through two globals, which the fixture sets up and clears again. The
 * death tests check that an index, count or step out of range aborts.
 */
#include "growable-array.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Copies the entries up to the closing null, so it works only on arrays that keep one. An array
// with no storage yet gives an empty list.
std::vector<std::string> entries_of(char **array)
{
  std::vector<std::string> all;
  for (char **entry = array; entry && *entry; entry++)
    all.emplace_back(*entry);
  return all;
}

// Records what is released and what the array held at that moment.
struct released_log {
  std::vector<std::string> names;
  // The watched array's index() at each release, or -1 when none was being watched. It shows
  // whether an entry had already been taken off when its release ran.
  std::vector<int> held_then;
};
struct logged_release {
  void operator()(char *entry) const;
};
using logged_array = growable_array<char *, logged_release>;
// The release functor is a type argument with no members of its own, so it finds its log and the
// array to look at through these globals. The log must be set before any logged_array releases an
// entry, as the functor does not test it for null.
released_log *log_of_releases = nullptr;
const logged_array *watched = nullptr;

void logged_release::operator()(char *entry) const
{
  // Copies the name and frees nothing, so the entries may be string literals.
  log_of_releases->names.emplace_back(entry);
  log_of_releases->held_then.push_back(watched ? watched->index() : -1);
}

class GrowableArrayReleases : public testing::Test {
protected:
  GrowableArrayReleases() { log_of_releases = &log; }
  // An array local to a test body is gone before the fixture is destroyed, so its last releases
  // still reach the log. Clearing the pointers keeps a later test from using this one's log or
  // array.
  ~GrowableArrayReleases() override
  {
    log_of_releases = nullptr;
    watched = nullptr;
  }

  // An array of the names given, watched by the release.
  void fill(logged_array &array, std::initializer_list<const char *> names)
  {
    for (const char *name : names)
      array.push_back(const_cast<char *>(name));
    watched = &array;
  }

  released_log log;
};

}  // namespace

TEST(GrowableArray, GrowsByItsStepWhenTheNextIndexPlusTwoReachesTheSlots)
{
  // A push at index i grows the array when i + 2 >= slots. With a step of 4 the third push finds 2
  // + 2 >= 4 and goes to 8 slots, and the seventh finds 6 + 2 >= 8 and goes to 12.
  struct Case {
    int step;
    std::vector<int> slots_after_each;
  } cases[] = {
      {4, {4, 4, 8, 8, 8, 8, 12}},
      {10, {10, 10, 10, 10, 10, 10, 10, 10, 20, 20}},
      // A step of 1 would leave no room for the closing null; 2 just does.
      {2, {2, 4, 6, 6}},
  };
  char names[][2] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  for (const Case &c : cases) {
    growable_array<char *> array(c.step);
    // Nothing is allocated until the first push.
    EXPECT_EQ(array.data(), nullptr);
    std::vector<int> seen;
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.slots_after_each.size(); i++) {
      array.push_back(names[i]);
      seen.push_back(array.slots());
      expected.emplace_back(names[i]);
      ASSERT_EQ(entries_of(array.data()), expected) << "step " << c.step;
      // The closing null must stand after each push, not just at the end, because callers may walk
      // data() at any time.
      ASSERT_EQ(array.data()[array.index()], nullptr);
    }
    EXPECT_EQ(seen, c.slots_after_each) << "step " << c.step;
    EXPECT_EQ(array.index(), static_cast<int>(c.slots_after_each.size()));
  }
}

TEST(GrowableArray, AnEmptiedArrayIsFilledAgainInPlace)
{
  char first[] = "first", second[] = "second";
  growable_array<char *> array(50);
  array.push_back(first);
  array.push_back(first);
  char **before = array.data();
  array.clear();
  EXPECT_EQ(array.data()[0], nullptr);
  array.push_back(second);
  // clear() keeps the storage, so the same address and 50 slots remain. Only reset() gives them
  // up.
  EXPECT_EQ(array.data(), before);
  EXPECT_EQ(array.slots(), 50);
  EXPECT_EQ(entries_of(array.data()), std::vector<std::string>{"second"});
}

TEST(GrowableArray, StepsAndEndsOfEachKind)
{
  // An open array (a ring) grows only when it is full; a step given for
  // one entry applies to that growth alone; numbers end with a 0.
  growable_array<char *, entries_borrowed, array_end::open> ring(15);
  char text[] = "kill";
  std::vector<int> ring_slots;
  for (int i = 0; i < 16; i++) {
    ring.push_back(text);
    ring_slots.push_back(ring.slots());
  }
  // Without a closing null all 15 slots can hold entries, so only the sixteenth push grows the
  // ring.
  EXPECT_EQ(ring_slots, std::vector<int>({15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
                                          15, 15, 30}));

  growable_array<char *> mixed(20);
  std::vector<int> mixed_slots;
  for (int step : {10, 100, 100, 10, 10, 10, 10, 10, 100, 10}) {
    mixed.push_back(text, step);
    mixed_slots.push_back(mixed.slots());
  }
  // The steps of 100 at the second and third push change nothing, as there is still room. The
  // ninth push is the first to need more, 8 + 2 >= 10, and its own step of 100 makes 110. The
  // constructor's 20 is never used.
  EXPECT_EQ(mixed_slots, std::vector<int>({10, 10, 10, 10, 10, 10, 10, 10, 110, 110}));

  growable_array<long> points(20);
  for (long point : {7L, 8L, 9L})
    points.push_back(point);
  points.take_back();
  EXPECT_EQ(points.index(), 2);
  EXPECT_EQ(points.data()[1], 8);
  // Taking off the 9 puts the closing 0 in the slot it had.
  EXPECT_EQ(points.data()[2], 0);
}

TEST(GrowableArray, TakingOffAnEntryKeepsTheOthersInOrder)
{
  struct Case {
    const char *name;
    int at;
    std::vector<std::string> left;
  } cases[] = {
      {"first", 0, {"b", "c", "d"}},
      {"middle", 2, {"a", "b", "d"}},
      {"last", 3, {"a", "b", "c"}},
  };
  char names[][2] = {"a", "b", "c", "d"};
  for (const Case &c : cases) {
    growable_array<char *> array(10);
    for (char *name : names)
      array.push_back(name);
    EXPECT_STREQ(array.take(c.at), names[c.at]) << c.name;
    EXPECT_EQ(entries_of(array.data()), c.left) << c.name;
    EXPECT_EQ(array.data()[array.index()], nullptr) << c.name;
    // The first name must still be found unless it was the one taken.
    EXPECT_TRUE(array.contains(names[0]) == (c.at != 0)) << c.name;
  }
}

TEST_F(GrowableArrayReleases, OwnedEntriesGoOnceWhateverTakesThemOff)
{
  {
    logged_array array(10);
    fill(array, {"a", "b", "c", "d", "e", "f"});
    array.pop_back();                         // f
    array.erase(1);                           // b
    array.replace(0, const_cast<char *>("z"));  // a
    EXPECT_STREQ(array.take_back(), "e");     // handed over, not released
    EXPECT_STREQ(array.take(0), "z");
    EXPECT_EQ(entries_of(array.data()), std::vector<std::string>({"c", "d"}));
    // The array is about to be destroyed, so the releases that follow must not ask it for its
    // index.
    watched = nullptr;
  }  // c and d with the array
  // The array releases what is left in it from the end, d before c. The entries e and z are
  // missing because take_back and take passed them to the caller.
  EXPECT_EQ(log.names, std::vector<std::string>({"f", "b", "a", "d", "c"}));
}

TEST_F(GrowableArrayReleases, EmptyingReleasesTheLastFirstWithEachAlreadyTakenOff)
{
  logged_array array(10);
  fill(array, {"a", "b", "c", "d"});
  array.truncate(2);
  EXPECT_EQ(log.names, std::vector<std::string>({"d", "c"}));
  // Each count already excludes the entry being released: 3 are left when d goes, 2 when c goes. A
  // release that looks at the array therefore never finds its own entry there.
  EXPECT_EQ(log.held_then, std::vector<int>({3, 2}));
  char **storage = array.data();
  array.clear();
  EXPECT_EQ(log.names, std::vector<std::string>({"d", "c", "b", "a"}));
  EXPECT_EQ(array.data(), storage);
  array.reset();
  EXPECT_EQ(array.data(), nullptr);
  EXPECT_EQ(array.slots(), 0);
  // reset() frees the storage of an array that clear() had already emptied, so no name is logged
  // twice.
  EXPECT_EQ(log.names.size(), 4u);
}

TEST_F(GrowableArrayReleases, MovingOrHandingTheEntriesOverReleasesNothing)
{
  logged_array array(10);
  fill(array, {"a", "b"});
  logged_array moved = std::move(array);
  EXPECT_EQ(array.data(), nullptr);
  EXPECT_EQ(moved.index(), 2);
  // The entries now belong to moved, so the release has to watch that one.
  watched = &moved;
  std::vector<std::string> taken;
  // The callback becomes responsible for the entries, and gets them first to last, the reverse of
  // the order in which clear() releases them.
  moved.hand_over_each([&](char *entry) { taken.emplace_back(entry); });
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(taken, std::vector<std::string>({"a", "b"}));
  EXPECT_EQ(moved.index(), 0);
  ASSERT_NE(moved.data(), nullptr);
  EXPECT_EQ(moved.data()[0], nullptr);
}

// EXPECT_DEATH runs its statement in a child process, so the array here still holds its one entry
// for each check. Index 1 and a count of 2 are the nearest values beyond what one entry allows.
TEST(GrowableArrayDeathTest, AnEntryOutsideTheArrayIsABrokenInvariant)
{
  char name[] = "a";
  growable_array<char *> array(10);
  array.push_back(name);
  EXPECT_DEATH(array[1], "broken invariant: at >= 0 && at < index_");
  EXPECT_DEATH(array[-1], "broken invariant: at >= 0 && at < index_");
  EXPECT_DEATH(array.truncate(2), "broken invariant: count >= 0 && count <= index_");
  growable_array<char *> none(10);
  EXPECT_DEATH(none.take_back(), "broken invariant: index_ > 0");
  EXPECT_DEATH(none.back(), "broken invariant: index_ > 0");
  EXPECT_DEATH(growable_array<char *>(1), "broken invariant: step >= min_step");
}
