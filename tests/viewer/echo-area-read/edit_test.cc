// The editing commands with the built-in keys: motion, deletion and its
// count rules, insertion, transposition, killing and yanking.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "echo-area-edit.h"
#include "read-fixture.h"

namespace {

struct edit_case {
  std::vector<std::string> chunks;  // RET follows
  std::string answer;
};

class EchoAreaEdit : public ReadFixture {
protected:
  // Each case is a read of its own, one after another: the kill ring goes
  // on from one to the next.
  void expect_answers(const std::vector<edit_case> &cases)
  {
    for (const edit_case &c : cases) {
      std::vector<std::string> chunks = c.chunks;
      chunks.push_back("\r");
      std::string keys;
      for (const std::string &chunk : c.chunks)
        keys += chunk + "|";
      EXPECT_EQ(read(chunks), c.answer) << keys;
    }
  }
};

TEST_F(EchoAreaEdit, Motion)
{
  expect_answers({
      {{"abc", "\002\002", "X"}, "aXbc"},
      {{"abc", "\001", "X", "\005", "Y"}, "XabcY"},
      {{"abc", "\001\006", "X"}, "aXbc"},
      {{"abc", "\0253\002", "X"}, "Xabc"},      // C-u 3 C-b
      {{"abc", "\025" "9\002", "X"}, "Xabc"},   // stops at the start
      {{"abc", "\001\033-\002", "X"}, "aXbc"},  // a negative count goes the other way
      {{"abc", "\001\033-\006", "X"}, "Xabc"},
  });
}

TEST_F(EchoAreaEdit, WordMotionStopsAfterAndBeforeEachWord)
{
  // A word, two hyphens, a word, a blank and a word.
  expect_answers({
      {{"one--two six", "\001\033f", "|"}, "one|--two six"},
      {{"one--two six", "\001\033f\033f", "|"}, "one--two| six"},
      {{"one--two six", "\001\0253\033f", "|"}, "one--two six|"},
      {{"one--two six", "\033b", "|"}, "one--two |six"},
      {{"one--two six", "\033b\033b", "|"}, "one--|two six"},
      {{"one--two six", "\0259\033b", "|"}, "|one--two six"},
      {{"one--two six", "\001\033-\033b", "|"}, "one|--two six"},
  });
}

TEST_F(EchoAreaEdit, DeletingOneCharacterOrKillingSeveral)
{
  expect_answers({
      {{"abcd", "\002\002\004"}, "abd"},
      {{"abcd", "\004"}, "abcd"},          // nothing at the end
      {{"abcd", "\177"}, "abc"},
      {{"abcd", "\001\177"}, "abcd"},      // nothing at the start
      {{"abcd", "\001\0252\004"}, "cd"},   // C-u 2 C-d kills
      {{"\031"}, "ab"},                    // and yanks back
      {{"abcd", "\0252\177"}, "ab"},
      {{"\031"}, "cd"},
      {{"abcd", "\0251\177"}, "abc"},      // a typed count of 1 kills too
      {{"\031"}, "d"},
      {{"abcd", "\001\033-\177"}, "bcd"},  // negative: the other way
      {{"abcd", "\033-\004"}, "abc"},
  });
}

TEST_F(EchoAreaEdit, InsertingTabsAndQuotedKeys)
{
  expect_answers({
      {{"a\033\tb"}, "a\tb"},
      {{"a", "\021", "\001", "b"}, "a\001b"},  // C-q C-a
      {{"a", "\021", "\r", "b"}, "a\rb"},
  });
}

TEST_F(EchoAreaEdit, Transposition)
{
  expect_answers({
      {{"ab", "\024", "X"}, "baX"},          // at the end: point stays
      {{"abc", "\002\024", "X"}, "acbX"},    // in the middle: point moves on
      {{"ab", "\001\024", "X"}, "Xab"},      // at the start: nothing
      {{"a", "\024"}, "a"},
      {{"abcd", "\001\006\0252\024"}, "bcad"},  // the character moves on
      {{"abcd", "\002\033-\024", "X"}, "abXdc"},
  });
}

TEST_F(EchoAreaEdit, KillsInARowMakeOneEntry)
{
  expect_answers({
      {{"one two three", "\001\033d\033d", "\005\031"}, " threeone two"},
      // Backward kills yank in their order in the line.
      {{"one two three", "\033\177\033\177", "\031"}, "one two three"},
      {{"abcd", "\002\002\013\030\177", "\031"}, "abcd"},  // C-k then C-x DEL
      {{"one two", "\033b\030\177", "\005\031"}, "twoone "},
      {{"one two", "\001\033-\013", "X"}, "Xone two"},  // nothing before point
  });
}

TEST_F(EchoAreaEdit, YankPopGoesBackThroughFifteenKills)
{
  // Seventeen kills, each an entry of its own: typing ends a run.
  std::vector<std::string> chunks;
  for (int i = 1; i <= 17; i++)
    chunks.insert(chunks.end(), {"k" + std::to_string(i), "\001\013"});
  chunks.push_back("\r");
  EXPECT_EQ(read(chunks), "");

  // The 1st and 16th are gone; a yank-pop at the oldest goes round.
  chunks = {"\031"};
  for (int i = 0; i < 16; i++)
    chunks.push_back("\033y");
  chunks.push_back("\r");
  seen.clear();
  EXPECT_EQ(read(chunks), "k15");
  std::vector<std::string> yanked;
  for (size_t i = 1; i < seen.size(); i++)
    yanked.push_back(seen[i].row.substr(3));
  std::vector<std::string> expected = {"k17"};
  for (int i = 15; i >= 2; i--)
    expected.push_back("k" + std::to_string(i));
  expected.insert(expected.end(), {"k17", "k15"});
  EXPECT_EQ(yanked, expected);
}

TEST_F(EchoAreaEdit, YankPopOnlyRightAfterAYank)
{
  expect_answers({
      {{"first", "\001\013", "second", "\001\013"}, ""},
      {{"\033y"}, ""},
      {{"\031", "x", "\033y"}, "secondx"},
      {{"<\031", "\033y", ">"}, "<first>"},
  });
}

TEST_F(EchoAreaEdit, YankPopNeverTakesBackMoreThanTheText)
{
  // A 200-byte kill yanked into a line with room for only part of it.
  std::string long_kill(200, 'k');
  expect_answers({
      {{"zz", "\001\013", long_kill, "\001\013"}, ""},
      {{std::string(60, 't'), "\001\031", "\033y"}, "zz" + std::string(60, 't')},
  });
}

TEST_F(EchoAreaEdit, AnEmptyRingIsSaidSo)
{
  EXPECT_EQ(read({"ab", "\031", "\r"}), "ab");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[2].beside, " [Kill ring is empty]");
}

}  // namespace
