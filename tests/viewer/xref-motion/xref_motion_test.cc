// Cross-reference motion with the settings that no key changes yet: the
// wrap within a node when cursor-movement-scrolls is off, the references
// of a manual page, and the walk with scroll-last-node Top through a
// document without references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document-window.h"
#include "nodes-hooks.h"
#include "session-history.h"
#include "session-motion.h"
#include "session-traversal.h"
#include "session-xref-motion.h"
#include "windows-fixture.h"

namespace {

// Runs the motion on hand-made nodes, without a document on disk, so each test controls the exact
// text and cursor offset.
class XrefMotion : public testing::Test {
protected:
  void SetUp() override { kivo_windows_initialized_p = 1; }

  // Puts a node of TEXT into the first window with the cursor at AT.
  NODE *show(std::string &text, long at, int flags = 0)
  {
    NODE *node = new_node();
    // The node points into the caller's string instead of holding a copy, so text must stay alive
    // and unchanged while the node is shown.
    node->contents = text.data();
    node->nodelen = static_cast<long>(text.size());
    node->nodename = name;
    node->filename = file;
    node->flags = flags;
    // Needs the contents and length set above.
    node_set_body_start(node);
    kivo_set_node_of_window(0, windows, node);
    // Set after the node is shown, because showing a node places the cursor itself.
    windows->point = at;
    return node;
  }

  std::string echo_area() const { return session.screen.row(23); }

  // These arrays are lent to the node as its names; their sizes are exactly the text plus its
  // final NUL.
  char name[4] = "Top";
  char file[10] = "/docs/doc";
  // Members are built in this order and destroyed in reverse, so viewer is there before session
  // and outlives it.
  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(XrefMotion, WithoutScrollingTheCursorWrapsToTheFirstReferenceOfTheNode)
{
  cursor_movement_scrolls_p = 0;
  std::string text = "File: doc,  Node: Top,  Up: (dir)\n\nSee *Note Above::.\n\n"
                     "* Menu:\n\n* A::\n* B::\n";
  const long note = static_cast<long>(text.find("*Note"));
  const long a = static_cast<long>(text.find("* A")), b = static_cast<long>(text.find("* B"));
  show(text, a);
  // Starting from entry A, the second move wraps forward from B to the note, and the fifth wraps
  // back from the note to B. The "* Menu:" line is never a stop.
  const struct {
    int dir;
    long to;
  } moves[] = {{1, b}, {1, note}, {1, a}, {-1, note}, {-1, b}, {-1, a}};
  for (const auto &move : moves) {
    EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, move.dir), 0);
    EXPECT_EQ(windows->point, move.to) << move.dir;
  }
}

TEST_F(XrefMotion, ANodeWithoutReferencesSaysSoUnlessTheWalkMayGoOn)
{
  // The line "* Menu:" is no entry.
  std::string text = "File: doc,  Node: Top,  Up: (dir)\n\nNothing.\n* Menu:\nNone.\n";
  show(text, 0);
  // With scrolling on, 1 and no message tell the caller that this node has nothing, leaving it
  // free to try another node. With scrolling off, the search ends here, so the result is 0 and the
  // user gets the message.
  EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, 1), 1);
  EXPECT_EQ(echo_area(), "");
  cursor_movement_scrolls_p = 0;
  EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, 1), 0);
  EXPECT_EQ(echo_area(), "No cross references in this node.");
  EXPECT_EQ(windows->point, 0);
}

TEST_F(XrefMotion, AManualPageHasTheReferencesOfItsSeeAlsoSection)
{
  std::string text = "LS(1)\n\nNAME\n  ls - list\n\nSEE ALSO\n  dir(1), vdir(1)\n\nNOTES\n";
  // "dir(1)" also occurs inside "vdir(1)", but find returns the first match, which is the separate
  // entry.
  const long dir = static_cast<long>(text.find("dir(1)"));
  const long vdir = static_cast<long>(text.find("vdir(1)"));
  show(text, 0, NF_MANPAGE);
  EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, 1), 0);
  EXPECT_EQ(windows->point, dir);
  EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, 1), 0);
  EXPECT_EQ(windows->point, vdir);
  EXPECT_EQ(kivo_move_to_xref(windows, 1, 0, -1), 0);
  EXPECT_EQ(windows->point, dir);
}

fixture::Node bare(const std::string &name, const std::string &pointers)
{
  return fixture::linked_node(name, pointers, "\nNo references.\n");
}

// Three linked nodes without references, shown from the middle one, so a search for a reference
// has to walk from node to node.
class XrefWalk : public DocumentWindow {
protected:
  void SetUp() override
  {
    DocumentWindow::SetUp();
    write_document({bare("Top", "Next: Second,  Up: (dir)"),
                    bare("Second", "Next: Third,  Prev: Top,  Up: Top"),
                    bare("Third", "Prev: Second,  Up: Top")});
    ASSERT_NE(show("Second"), nullptr);
  }
};

TEST_F(XrefWalk, WithScrollLastNodeTopAWalkThroughNoReferencesEndsWhereItStarted)
{
  scroll_last_node = SCROLL_LAST_TOP;
  kivo_move_to_next_xref(windows, 1, '\t');
  EXPECT_EQ(shown(), "Second");
  EXPECT_EQ(echo_area(), "");
  // Third, Top, Second: three nodes entered.
  EXPECT_EQ(get_kivo_window_of_window(windows)->nodes.index(), 4);
}

TEST_F(XrefWalk, WithStopItEndsAtTheLastNode)
{
  kivo_move_to_next_xref(windows, 1, '\t');
  // Third has no Next and its Up is Top, which makes it the last node.
  EXPECT_EQ(shown(), "Third");
  EXPECT_EQ(echo_area(), "No more nodes within this document.");
}

}  // namespace
