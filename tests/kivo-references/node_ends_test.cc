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
