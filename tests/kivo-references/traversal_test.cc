// Moving through a whole document in the built reader with ] and [: down
// into menus, along Next, up to the next branch, and back; the ends of a
// document; walks whose Up pointers or menus lead in a circle, and counts
// that would go round one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader-steps.h"

namespace {

TEST(Traversal, ForwardThroughTheWholeGuideAndBack)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  // Into Top's menu, then Basics', then up from its last section to the
  // Next of Basics.
  for (const char *name : {"Basics", "Step One", "Step Two", "Details"}) {
    run.send("]");
    ASSERT_TRUE(shows(run, "(guide)" + std::string(name)));
  }
  // Details has no Next and is Top's child: the last node.
  ASSERT_TRUE(says(run, "]", "No more nodes within this document."));
  EXPECT_TRUE(shows(run, "(guide)Details"));
  // Back down to the deepest last entry of Basics' menu, along Prev, up to
  // a Prev that is the parent, and no further.
  for (const char *name : {"Step Two", "Step One", "Basics", "Top"}) {
    run.send("[");
    ASSERT_TRUE(shows(run, "(guide)" + std::string(name)));
  }
  ASSERT_TRUE(says(run, "[", "No `Prev' or `Up' for this node within this document."));
  // Every node on the way was recorded: back through the walk backward, then
  // the descent from Details by way of Basics.
  for (const char *name : {"Basics", "Step One", "Step Two", "Basics", "Details", "Basics"}) {
    run.send("l");
    ASSERT_TRUE(shows(run, "(guide)" + std::string(name)));
  }
}

TEST(Traversal, ANumberRepeatsTheMoveAndAMinusTurnsIt)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  run.send("\x15" "3]");
  ASSERT_TRUE(shows(run, "(guide)Step Two"));
  run.send("\x15" "-2]");
  ASSERT_TRUE(shows(run, "(guide)Basics"));
  run.send("\x15" "-1[");
  ASSERT_TRUE(shows(run, "(guide)Step One"));
}

TEST(Traversal, ARepeatedMoveStopsAtTheFirstThatCannotBeMade)
{
  // Top's first entry names a node that is not there: one report, one bell.
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top", "broken"));
  ASSERT_TRUE(shows(run, "(broken)Top"));
  const int bells = run.bells();
  ASSERT_TRUE(says(run, "\x15" "3]", "Gone: No such file or directory"));
  // Each report rings the bell, the moves' before the one of z.
  ASSERT_TRUE(says(run, "z", "Unknown command (z)."));
  ASSERT_TRUE(run.wait_until([&] { return run.bells() >= bells + 2; }));
  EXPECT_EQ(run.bells(), bells + 2);
  EXPECT_TRUE(shows(run, "(broken)Top"));
}

// A section deep in a chapter that is the last one: the climb finds no
// next node.
std::vector<fixture::Node> tree()
{
  fixture::Node section = node("Section", "Up: Chapter", "\nThe section.\n");
  for (int line = 3; line <= 60; line++)
    section.body += "Section line " + std::to_string(line) + "\n";
  anchor_at(section, "deep", "Section line 40\n");
  return {
      node("Top", "Next: Chapter,  Up: (dir)", "\n* Menu:\n\n* Chapter::\n"),
      node("Chapter", "Prev: Top,  Up: Top", "\n* Menu:\n\n* Section::\n"),
      section,
  };
}

TEST(Traversal, AClimbFindingNoNextNodeLeavesWindowAndHistory)
{
  kivo_pty run;
  run.write_document("tree", tree());
  ASSERT_TRUE(run.start({"--file", "tree", "--node", "deep"}));
  ASSERT_TRUE(shows(run, "(tree)Section"));
  ASSERT_TRUE(run.wait_until([&] { return run.row(run.cursor_y()) == "Section line 40"; }));
  const std::vector<std::string> rows = run.window_rows();
  const int x = run.cursor_x(), y = run.cursor_y();
  ASSERT_TRUE(says(run, "]", "No more nodes within this document."));
  // A screen that is drawn as it was writes nothing but the cursor's place.
  EXPECT_TRUE(cursor_at(run, x, y));
  EXPECT_EQ(run.window_rows(), rows);
  ASSERT_TRUE(says(run, "l", "Cannot kill the last node"));
}

// Up pointers that lead in a circle, and a menu whose last entry leads back
// to the node above it.
std::vector<fixture::Node> circles()
{
  return {
      node("Top", "Next: X,  Up: (dir)", "\n* Menu:\n\n* A::\n"),
      node("A", "Up: B", "\nA.\n"),
      node("B", "Up: A", "\nB.\n"),
      node("X", "Next: Y,  Up: (dir)", "\n* Menu:\n\n* Z::\n"),
      node("Y", "Prev: X,  Up: (dir)", "\nY.\n"),
      node("Z", "Up: X", "\n* Menu:\n\n* X::\n"),
  };
}

TEST(Traversal, WalksInACircleStopAtANodeTheyPassed)
{
  kivo_pty run;
  run.write_document("circles", circles());
  ASSERT_TRUE(run.start({"--file", "circles", "--node", "A"}));
  ASSERT_TRUE(shows(run, "(circles)A"));
  // Up to B, up to A again: no way on.
  ASSERT_TRUE(says(run, "]", "No more nodes within this document."));
  EXPECT_TRUE(shows(run, "(circles)A"));
  ASSERT_TRUE(says(run, "l", "Cannot kill the last node"));

  // Back from Y: Prev X, down its menu to Z, whose last entry is X again.
  kivo_pty back;
  back.write_document("circles", circles());
  ASSERT_TRUE(back.start({"--file", "circles", "--node", "Y"}));
  ASSERT_TRUE(shows(back, "(circles)Y"));
  back.send("[");
  ASSERT_TRUE(shows(back, "(circles)X"));
  back.send("l");
  ASSERT_TRUE(shows(back, "(circles)Z"));
}

TEST(Traversal, ACountRoundACircleStopsWhereItComesRound)
{
  // Two nodes whose Next and Prev lead to each other.
  const std::vector<fixture::Node> ring = {
      node("Ring", "Next: Round,  Prev: Round,  Up: (dir)", "\nRing.\n"),
      node("Round", "Next: Ring,  Prev: Ring,  Up: (dir)", "\nRound.\n"),
  };
  const struct {
    const char *keys;
    int x, y;
  } cases[] = {
      {"\x15" "2147483647]", 0, 0},
      {"\x15" "2147483647[", 0, 0},
      {"\x15" "2147483647\x06", 0, 0},    // C-f
      {"\x15" "2147483647\x0e", 0, 0},    // C-n
      {"\x15" "2147483647\x02", 5, 2},    // C-b
      {"\x15" "2147483647\x10", 0, 2},    // C-p
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    run.write_document("ring", ring);
    ASSERT_TRUE(run.start({"--file", "ring", "--node", "Ring"}));
    ASSERT_TRUE(shows(run, "(ring)Ring"));
    // Round and back, once: the history holds the one round.
    EXPECT_TRUE(lands(run, c.keys, "(ring)Ring", c.x, c.y));
    run.send("l");
    EXPECT_TRUE(shows(run, "(ring)Round"));
    EXPECT_TRUE(says(run, "ll", "Cannot kill the last node"));
  }
}

}  // namespace
