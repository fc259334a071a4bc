// The search commands in the built reader, with the keys a user presses:
// searching on into the next nodes and subfiles, wrapping, backward, the
// repeat commands, letter case, regular expressions and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "search-steps.h"

namespace {

class Search : public testing::Test {
protected:
  void SetUp() override
  {
    write_book(kivo);
    ASSERT_TRUE(start_on(kivo, "book", "Top"));
    ASSERT_TRUE(shows(kivo, "(book)Top"));
  }

  kivo_pty kivo;
};

TEST_F(Search, GoesOnIntoTheNextNodesAndSubfilesAndWrapsToTheStart)
{
  ASSERT_TRUE(says(kivo, "s", "Regexp search []:"));
  ASSERT_TRUE(lands(kivo, "needle\r", "(book)Alpha", 12, 2));
  EXPECT_EQ(kivo.echo_area(), "");
  // Letter case aside: the capital one next, then into the other subfile.
  ASSERT_TRUE(lands(kivo, "}", "(book)Alpha", 6, 3));
  ASSERT_TRUE(lands(kivo, "}", "(book)Gamma", 19, 2));
  ASSERT_TRUE(says(kivo, "}", "Search continued from the beginning of the document."));
  ASSERT_TRUE(shows(kivo, "(book)Alpha"));
  EXPECT_TRUE(cursor_at(kivo, 12, 2));
  // Where the search began is one step back in the history.
  ASSERT_TRUE(lands(kivo, "l", "(book)Gamma", 19, 2));
}

TEST_F(Search, BackwardAndTheRepeatCommandsInBothDirections)
{
  ASSERT_TRUE(says(kivo, "\x1b-s", "Regexp search backward []:"));
  ASSERT_TRUE(says(kivo, "needle\r", "Search continued from the end of the document."));
  ASSERT_TRUE(shows(kivo, "(book)Gamma"));
  EXPECT_TRUE(cursor_at(kivo, 19, 2));
  // search-next goes on backward, search-previous turns round.
  ASSERT_TRUE(lands(kivo, "}", "(book)Alpha", 6, 3));
  ASSERT_TRUE(lands(kivo, "}", "(book)Alpha", 12, 2));
  ASSERT_TRUE(lands(kivo, "{", "(book)Alpha", 6, 3));
  // Twice more backward, round the end of the document.
  ASSERT_TRUE(says(kivo, "\x1b" "2}", "Search continued from the end of the document."));
  EXPECT_TRUE(shows(kivo, "(book)Gamma"));
  EXPECT_TRUE(cursor_at(kivo, 19, 2));
}

TEST(SearchCounted, ACountBeyondTheMatchesStopsWhereItComesRound)
{
  // Three matches of "needle" in the book: the search comes round to its
  // first on the fourth, long before such a count would end. Backward from
  // the text of Top, ".*" matches once in each node it enters, in its first
  // line: the round of the nodes never comes back to the first match, and
  // ends at the first node it enters twice.
  struct count_case {
    const char *keys;
    const char *node_name;
    int x, y;
    const char *next_prompt;
  };
  const count_case cases[] = {
      {"\x1b" "999999999sneedle\r", "(book)Alpha", 12, 2, "Regexp search [needle]:"},
      {"\x1b-999999999sneedle\r", "(book)Gamma", 19, 2, "Regexp search [needle]:"},
      {"\x0e\x0e\x0e\x1b-999999999s.*\r", "(book)Gamma", 19, 0, "Regexp search [.*]:"},
  };
  for (const count_case &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    write_book(run);
    ASSERT_TRUE(start_on(run, "book", "Top"));
    ASSERT_TRUE(shows(run, "(book)Top"));
    ASSERT_TRUE(lands(run, c.keys, c.node_name, c.x, c.y));
    // The reader takes keys again.
    ASSERT_TRUE(says(run, "s", c.next_prompt));
    run.send("\x07q");
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 0);
  }
}

TEST_F(Search, SearchBackwardAsksForItsOwnDirection)
{
  kivo_pty run;
  write_book(run);
  ASSERT_TRUE(run.write_key_file("K\tsearch-backward\n"));
  ASSERT_TRUE(start_on(run, "book", "Gamma"));
  ASSERT_TRUE(shows(run, "(book)Gamma"));
  ASSERT_TRUE(says(run, "K", "Regexp search backward []:"));
  ASSERT_TRUE(lands(run, "needle\r", "(book)Alpha", 6, 3));
  // A negative count turns it forward.
  ASSERT_TRUE(says(run, "\x1b-K", "Regexp search [needle]:"));
  ASSERT_TRUE(lands(run, "\r", "(book)Gamma", 19, 2));
}

TEST_F(Search, ACapitalMakesTheSearchExactAsSearchCaseSensitivelyDoes)
{
  ASSERT_TRUE(lands(kivo, "sNeedle\r", "(book)Alpha", 6, 3));
  ASSERT_TRUE(lands(kivo, "l", "(book)Top", 0, 0));
  ASSERT_TRUE(says(kivo, "S", "Regexp search case-sensitively [Needle]:"));
  ASSERT_TRUE(lands(kivo, "needle\r", "(book)Alpha", 12, 2));
  ASSERT_TRUE(lands(kivo, "}", "(book)Gamma", 19, 2));
}

TEST_F(Search, TakesARegularExpression)
{
  ASSERT_TRUE(lands(kivo, "s[gG]am+a h\r", "(book)Gamma", 0, 2));
  kivo.send("sne(dle\r");
  // A bad pattern is reported, and nothing else.
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.echo_area().rfind("regexp error: ", 0) == 0; }))
      << kivo.text();
  EXPECT_TRUE(shows(kivo, "(book)Gamma"));
}

TEST_F(Search, TakesAPlainStringOnceRegularExpressionsAreSwitchedOff)
{
  // As a pattern, "l." is already in this node's menu.
  ASSERT_TRUE(lands(kivo, "sl.\r", "(book)Top", 3, 6));
  ASSERT_TRUE(says(kivo, "R", "Using literal strings for searches."));
  ASSERT_TRUE(says(kivo, "s", "Search [l.]:"));
  ASSERT_TRUE(lands(kivo, "\r", "(book)Alpha", 26, 3));
  ASSERT_TRUE(says(kivo, "sne(dle\r", "Search failed."));
  ASSERT_TRUE(says(kivo, "R", "Using regular expressions for searches."));
  ASSERT_TRUE(says(kivo, "s", "Regexp search [ne(dle]:"));
}

TEST_F(Search, ReportsWhatItCannotDo)
{
  ASSERT_TRUE(says(kivo, "}", "No previous search string"));
  ASSERT_TRUE(says(kivo, "{", "No previous search string"));
  ASSERT_TRUE(says(kivo, "s\r", "Search string too short"));
  ASSERT_TRUE(says(kivo, "szebra\r", "Search failed."));
  EXPECT_TRUE(shows(kivo, "(book)Top"));
  ASSERT_TRUE(says(kivo, "s\x07", "Quit"));
  // The string of the failed search is the next default.
  ASSERT_TRUE(says(kivo, "s", "Regexp search [zebra]:"));
}

TEST(SearchInterrupted, ControlGEndsASearchThatWouldTakeVeryLong)
{
  // The expression takes time exponential in the length of the line of
  // "a": far beyond the deadlines of the waits below.
  kivo_pty run;
  fixture::Split split = fixture::split_document(
      "long", "Made for a test.\n",
      {{node("Top", "Next: Long,  Up: (dir)", "\nThe top.\n")},
       {node("Long", "Up: Top", "\n" + std::string(30000, 'a') + "\nb\n")}});
  run.write("long", split.main);
  for (size_t k = 0; k < split.subfiles.size(); k++)
    run.write(split.subfile_names[k], split.subfiles[k]);
  ASSERT_TRUE(start_on(run, "long", "Top"));
  ASSERT_TRUE(shows(run, "(long)Top"));

  ASSERT_TRUE(says(run, "s(a*)*\\1\\1b\r", "Searching subfile long-2 ..."));
  const auto a_few_seconds = std::chrono::seconds(5);
  run.send("\x07");
  EXPECT_TRUE(run.wait_for_echo_area("Quit", a_few_seconds)) << run.text();
  EXPECT_TRUE(shows(run, "(long)Top"));
  // The reader goes on as before.
  ASSERT_TRUE(lands(run, "s^b\r", "(long)Long", 0, 10));
  run.send("q");
  ASSERT_TRUE(run.wait_for_exit());
  EXPECT_EQ(run.exit_status(), 0);
}

}  // namespace
