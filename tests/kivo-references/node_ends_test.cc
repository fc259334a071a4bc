// Motion that runs off a node goes on through the document's structure:
// paging, line, character and word motion at the ends of a node, with the
// keys a user presses, and the page-only commands that stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader-steps.h"

namespace {

// Keys at one end of a node, the node they lead to and the cursor's place.
struct crossing {
  const char *from;     // a node or an anchor of the guide
  const char *keys;
  const char *to;
  int x, y;
};

TEST(NodeEnds, MotionPastANodesEndGoesOnInTheNextOrPreviousNode)
{
  const crossing crossings[] = {
      // Top fits in the window: a page goes into its first menu entry.
      {"Top", " ", "(guide)Basics", 0, 0},
      // The last line, the last character and the last word of Step One.
      {"Step One", "\x0e\x0e\x0e", "(guide)Step Two", 0, 0},
      {"Step One", "\x1b>\x06", "(guide)Step Two", 0, 0},
      {"Step One", "\x1b>\x1b" "f", "(guide)Step Two", 0, 0},
      // Back from the first line: the last line of the node before.
      {"Step Two", "\x10", "(guide)Step One", 0, 2},
      {"Step Two", "\x02", "(guide)Step One", 9, 2},
      // A page back from Basics: Prev is its parent, shown at its last page.
      {"Basics", "\x7f", "(guide)Top", 0, 0},
  };
  for (const crossing &c : crossings) {
    SCOPED_TRACE(std::string(c.from) + " " + c.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, c.from));
    ASSERT_TRUE(shows(run, "(guide)" + std::string(c.from)));
    EXPECT_TRUE(lands(run, c.keys, c.to, c.x, c.y));
  }
}

TEST(NodeEnds, AtTheLastNodeAPageStopsOnTheLastCharacter)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Details"));
  ASSERT_TRUE(shows(run, "(guide)Details"));
  ASSERT_TRUE(says(run, " ", "No more nodes within this document."));
  // On the newline that ends the node.
  EXPECT_TRUE(cursor_at(run, 21, 4));
  EXPECT_TRUE(shows(run, "(guide)Details"));
}

// A long node whose one menu entry leads nowhere, and the node after it,
// whose Next names a node that is not there.
std::vector<fixture::Node> gaps()
{
  std::string long_body = "\n";
  for (int line = 2; line <= 31; line++)
    long_body += "Long line " + std::to_string(line) + "\n";
  return {
      node("Long", "Next: After,  Up: (dir)", long_body + "\n* Menu:\n\n* Gone::\n"),
      node("After", "Next: Missing,  Prev: Long,  Up: (dir)", "\nAfter line 2\nAfter line 3\n"),
  };
}

bool start_on_gaps(kivo_pty &run, const std::string &node_name)
{
  run.write_document("gaps", gaps());
  return run.start({"--file", "gaps", "--node", node_name}) && shows(run, "(gaps)" + node_name);
}

TEST(NodeEnds, BackIntoANodeWithABrokenLastMenuEntryEndsAtItsEnd)
{
  // The move reached Long, which it could not descend from: the cursor goes
  // where it would in any node before, at its end, its last page shown.
  const struct {
    const char *keys;
    int x, y;
  } moves[] = {
      {"\x02", 8, 21},  // on the newline after "* Gone::"
      {"\x10", 0, 21},
      {"\x7f", 0, 0},   // a page back: the top of the last page
  };
  for (const auto &move : moves) {
    SCOPED_TRACE(move.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on_gaps(run, "After"));
    ASSERT_TRUE(says(run, move.keys, "Gone: No such file or directory"));
    EXPECT_TRUE(shows(run, "(gaps)Long"));
    EXPECT_TRUE(cursor_at(run, move.x, move.y));
    EXPECT_EQ(run.row(0), "Long line 14");
    EXPECT_EQ(run.row(21), "* Gone::");
  }
}

TEST(NodeEnds, ANextThatIsNotThereIsReportedAndTheCursorStays)
{
  const struct {
    const char *to_place;  // keys that put the cursor at X, Y first
    const char *keys;
    int x, y;
  } moves[] = {
      {"\x0e\x0e", " ", 0, 2},
      // Line and character motion stay at the node's end, as at any other.
      {"\x1b>", "\x0e", 12, 3},
      {"\x1b>", "\x06", 12, 3},
  };
  for (const auto &move : moves) {
    SCOPED_TRACE(std::string(move.to_place) + move.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on_gaps(run, "After"));
    run.send(move.to_place);
    ASSERT_TRUE(cursor_at(run, move.x, move.y));
    ASSERT_TRUE(says(run, move.keys, "Cannot find node `(" + run.path("gaps") + ")Missing'."));
    EXPECT_TRUE(shows(run, "(gaps)After"));
    EXPECT_TRUE(cursor_at(run, move.x, move.y));
  }
}

TEST(NodeEnds, ThePageOnlyCommandsStayInTheNode)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  ASSERT_TRUE(says(run, "\x16", "You are already at the last page of this node."));
  ASSERT_TRUE(says(run, "\x1bv", "You are already at the first page of this node."));
  ASSERT_TRUE(says(run, "l", "Cannot kill the last node"));
}

}  // namespace
