// Incremental search in the built reader, with the keys a user presses:
// typing, DEL, the search keys repeating, recalling and turning round,
// Control-Q, Control-G, and the keys that end the search.
#include <gtest/gtest.h>

#include <string>

#include "search-steps.h"

namespace {

class Isearch : public testing::Test {
protected:
  void SetUp() override
  {
    write_book(kivo);
    ASSERT_TRUE(start_on(kivo, "book", "Top"));
    ASSERT_TRUE(shows(kivo, "(book)Top"));
  }

  // Types KEYS during a search and waits for its prompt and the cursor.
  bool prompts(const std::string &keys, const std::string &prompt, const std::string &node, int x,
               int y)
  {
    return says(kivo, keys, prompt) && shows(kivo, node) && cursor_at(kivo, x, y);
  }

  kivo_pty kivo;
};

TEST_F(Isearch, EachCharacterMovesOnAndDelUndoesOneKey)
{
  ASSERT_TRUE(says(kivo, "\x13", "Regexp I-search:"));
  ASSERT_TRUE(prompts("nee", "Regexp I-search: nee", "(book)Alpha", 15, 2));
  ASSERT_TRUE(prompts("dle", "Regexp I-search: needle", "(book)Alpha", 18, 2));
  ASSERT_TRUE(prompts("\x7f", "Regexp I-search: needl", "(book)Alpha", 17, 2));
  ASSERT_TRUE(prompts("\x7f\x7f\x7f\x7f\x7f", "Regexp I-search:", "(book)Top", 0, 0));
  // Nothing left to undo: the bell.
  const int bells = kivo.bells();
  kivo.send("\x7f");
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.bells() == bells + 1; }));
  ASSERT_TRUE(says(kivo, "\r", ""));
  EXPECT_TRUE(shows(kivo, "(book)Top"));
}

TEST_F(Isearch, AFailingSearchSaysSoRingsOnceControlGBacksOutThenQuits)
{
  ASSERT_TRUE(prompts("\x13needle", "Regexp I-search: needle", "(book)Alpha", 18, 2));
  const int bells = kivo.bells();
  ASSERT_TRUE(says(kivo, "qq", "Failing Regexp I-search: needleqq"));
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.bells() == bells + 1; }));
  ASSERT_TRUE(prompts("\x07", "Regexp I-search: needle", "(book)Alpha", 18, 2));
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.bells() == bells + 2; }));
  // Not failing now: Control-G abandons the search where it began.
  ASSERT_TRUE(says(kivo, "\x07", "Quit"));
  EXPECT_TRUE(shows(kivo, "(book)Top"));
  EXPECT_TRUE(cursor_at(kivo, 0, 0));
  // And leaves no trace in the history: there is nothing to go back to.
  ASSERT_TRUE(says(kivo, "l", "Cannot kill the last node"));
}

TEST_F(Isearch, BackingOutOfNodesItEnteredLeavesThemOutOfTheHistory)
{
  ASSERT_TRUE(lands(kivo, "1", "(book)Alpha", 0, 0));
  ASSERT_TRUE(prompts("\x13last", "Regexp I-search: last", "(book)Gamma", 18, 2));
  ASSERT_TRUE(prompts("\x7f\x7f\x7f\x7f", "Regexp I-search:", "(book)Alpha", 0, 0));
  ASSERT_TRUE(says(kivo, "\r", ""));
  ASSERT_TRUE(lands(kivo, "l", "(book)Top", 0, 0));
}

TEST_F(Isearch, TheSearchKeysRepeatAndTurnRound)
{
  ASSERT_TRUE(prompts("\x13needle", "Regexp I-search: needle", "(book)Alpha", 18, 2));
  ASSERT_TRUE(prompts("\x13", "Regexp I-search: needle", "(book)Alpha", 12, 3));
  ASSERT_TRUE(prompts("\x13", "Regexp I-search: needle", "(book)Gamma", 25, 2));
  // Turned round on the same match, then on backward.
  ASSERT_TRUE(prompts("\x12", "Regexp I-search backward: needle", "(book)Gamma", 19, 2));
  ASSERT_TRUE(prompts("\x12", "Regexp I-search backward: needle", "(book)Alpha", 6, 3));
  // DEL brings each step back.
  ASSERT_TRUE(prompts("\x7f", "Regexp I-search backward: needle", "(book)Gamma", 19, 2));
  ASSERT_TRUE(prompts("\x7f", "Regexp I-search: needle", "(book)Gamma", 25, 2));
}

TEST_F(Isearch, BackwardEachCharacterKeepsTheMatchWhileItStillMatches)
{
  ASSERT_TRUE(lands(kivo, "1\x1b>", "(book)Alpha", 28, 3));
  ASSERT_TRUE(prompts("\x12n", "Regexp I-search backward: n", "(book)Alpha", 6, 3));
  ASSERT_TRUE(prompts("e", "Regexp I-search backward: ne", "(book)Alpha", 6, 3));
  ASSERT_TRUE(prompts("+d", "Regexp I-search backward: ne+d", "(book)Alpha", 6, 3));
  // No longer at the cursor: the one before it.
  ASSERT_TRUE(prompts("le i", "Regexp I-search backward: ne+dle i", "(book)Alpha", 12, 2));
  ASSERT_TRUE(prompts("\x7f\x7f", "Regexp I-search backward: ne+dle", "(book)Alpha", 6, 3));
}

TEST_F(Isearch, APlainStringGrowsInPlaceAndTurnsRoundOnTheSameMatch)
{
  ASSERT_TRUE(says(kivo, "R", "Using literal strings for searches."));
  ASSERT_TRUE(says(kivo, "\x13", "I-search:"));
  ASSERT_TRUE(prompts("ne", "I-search: ne", "(book)Alpha", 14, 2));
  ASSERT_TRUE(prompts("edle", "I-search: needle", "(book)Alpha", 18, 2));
  ASSERT_TRUE(prompts("\x12", "I-search backward: needle", "(book)Alpha", 12, 2));
  ASSERT_TRUE(prompts("\x13", "I-search: needle", "(book)Alpha", 18, 2));
  ASSERT_TRUE(prompts("\x13", "I-search: needle", "(book)Alpha", 12, 3));
  // A longer plain string is not looked for once the search fails.
  ASSERT_TRUE(says(kivo, "s.", "Failing I-search: needles."));
  ASSERT_TRUE(prompts("\x7f\x7f", "I-search: needle", "(book)Alpha", 12, 3));
  // Backward, a string that still begins at the cursor keeps its place.
  ASSERT_TRUE(prompts("\r\x12" "a", "I-search backward: a", "(book)Alpha", 4, 3));
  ASSERT_TRUE(prompts(" N", "I-search backward: a N", "(book)Alpha", 4, 3));
}

TEST_F(Isearch, ASearchKeyOnAnEmptyStringRecallsTheLastOneAccepted)
{
  // Nothing accepted yet: the key only takes its place in the undo list.
  ASSERT_TRUE(says(kivo, "\x13\x13", "Regexp I-search:"));
  ASSERT_TRUE(prompts("needle\r", "", "(book)Alpha", 18, 2));
  ASSERT_TRUE(prompts("\x13\x13", "Regexp I-search: needle", "(book)Alpha", 12, 3));
  ASSERT_TRUE(says(kivo, "\r", ""));
  // One that ended with Control-G is not accepted.
  ASSERT_TRUE(prompts("\x13Gam", "Regexp I-search: Gam", "(book)Gamma", 3, 2));
  ASSERT_TRUE(says(kivo, "\x07", "Quit"));
  ASSERT_TRUE(shows(kivo, "(book)Alpha"));
  ASSERT_TRUE(prompts("\x13\x13", "Regexp I-search: needle", "(book)Gamma", 25, 2));
  // Backward, with the key of that direction: from the cursor, which the
  // match before it touches.
  ASSERT_TRUE(prompts("\r\x12\x12", "Regexp I-search backward: needle", "(book)Alpha", 6, 3));
}

TEST_F(Isearch, ControlQQuotesAKeyWhichThePromptNames)
{
  ASSERT_TRUE(says(kivo, "\x13\x11\x01", "Failing Regexp I-search: C-a"));
  ASSERT_TRUE(says(kivo, "\x7f\x11\t", "Failing Regexp I-search: \\t"));
  ASSERT_TRUE(says(kivo, "\x7f" "a n", "Regexp I-search: a n"));
}

TEST_F(Isearch, KeysThatEndTheSearch)
{
  // RET is taken; any other command runs after the search.
  ASSERT_TRUE(prompts("\x13needle", "Regexp I-search: needle", "(book)Alpha", 18, 2));
  ASSERT_TRUE(says(kivo, "\r", ""));
  EXPECT_TRUE(cursor_at(kivo, 18, 2));
  ASSERT_TRUE(prompts("\x13needle", "Regexp I-search: needle", "(book)Alpha", 12, 3));
  ASSERT_TRUE(lands(kivo, "\x01", "(book)Alpha", 0, 3));
  EXPECT_EQ(kivo.echo_area(), "");
  // A lone ESC only ends it; with a key at once after it, the pair runs.
  ASSERT_TRUE(prompts("\x13the", "Regexp I-search: the", "(book)Gamma", 13, 2));
  ASSERT_TRUE(says(kivo, "\x1b", ""));
  EXPECT_TRUE(cursor_at(kivo, 13, 2));
  ASSERT_TRUE(prompts("\x13" "a", "Regexp I-search: a", "(book)Gamma", 16, 2));
  ASSERT_TRUE(lands(kivo, "\x1b<", "(book)Gamma", 0, 0));
  EXPECT_EQ(kivo.echo_area(), "");
}

}  // namespace
