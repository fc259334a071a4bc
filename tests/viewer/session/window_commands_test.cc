// The window commands on the windows of an in-memory screen: which window
// each selects, splits or deletes, and what the histories, the echo area and
// the layout look like afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "gc.h"
#include "kivo-messages.h"
#include "nodes-hooks.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-window.h"
#include "windows-fixture.h"
#include "xalloc.h"

namespace {

using fixture::node;

char node_menu_name[] = "*Node Menu*";

// Gives each test a document of two nodes, both taller than the 80 by 24 screen, and a single
// window to start from. The helpers build the chain of windows and read the screen back.
class WindowCommands : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
    init_messages();
    std::vector<fixture::Node> nodes = {node("Top", "\n" + numbered_lines(60)),
                                        node("Second", "\n" + numbered_lines(60))};
    doc = write("doc", fixture::document(fixture::lay_out("", nodes)));
  }

  NODE *doc_node(const char *name) { return kivo_get_node(doc.c_str(), name, PN_DEFAULT); }

  // The windows of the chain from the top, each showing a node recorded in
  // its history: one window split into COUNT.
  std::vector<WINDOW *> windows_showing_top(int count)
  {
    // The node is set before the splits, so that each new window has a document node to take over.
    // With three windows the last one is split each time: 22 rows become 11 and 10, then the 10
    // become 5 and 4, as each split spends a row on a mode line.
    kivo_set_node_of_window(0, windows, doc_node("Top"));
    for (int i = 1; i < count; i++)
      kivo_split_window(screen_session::chain().back(), 1, 0);
    return screen_session::chain();
  }

  // Row 23 is the last of the 24, below the mode line of the bottom window.
  std::string echo_area() const { return session.screen.row(23); }

  // Declared before the session, so it is built first and destroyed last, after the screen that
  // stands on it.
  fresh_viewer viewer;
  screen_session session{80, 24};
  std::string doc;
};

TEST_F(WindowCommands, SelectingAWindowNeedsAnotherOneOrALineBeingRead)
{
  windows_showing_top(1);
  kivo_next_window(windows, 1, 0);
  EXPECT_EQ(echo_area(), "Only one window.");
  EXPECT_EQ(active_window, windows);

  // While a line is read, the echo area lies after the last window and
  // before the first.
  echo_area_is_active = 1;
  const struct {
    void (*command)(WINDOW *, int, unsigned char);
    WINDOW *from, *to;
  } steps[] = {
      {kivo_next_window, windows, the_echo_area},
      {kivo_next_window, the_echo_area, windows},
      {kivo_prev_window, windows, the_echo_area},
      {kivo_prev_window, the_echo_area, windows},
  };
  for (const auto &step : steps) {
    // Set by hand, so that each step starts from its own window whatever the step before it
    // selected.
    active_window = step.from;
    step.command(step.from, 1, 0);
    EXPECT_EQ(active_window, step.to);
  }
}

// The chain is a ring in both directions: from window 2 a count of 4 passes 0, 1 and 2 and ends on
// 0, and from window 0 a count of -1 ends on 2. A count of 0 stays where it is.
TEST_F(WindowCommands, ACountStepsOverThatManyWindowsRoundTheChain)
{
  std::vector<WINDOW *> three = windows_showing_top(3);
  ASSERT_EQ(three.size(), 3u);
  const struct {
    int from, count, to;
  } cases[] = {
      {1, 2, 0}, {0, 1, 1}, {0, 3, 0}, {0, -1, 2}, {2, 4, 0}, {1, 0, 1},
  };
  for (const auto &c : cases) {
    active_window = three[c.from];
    // Cleared first, so that finding the flag set further down shows that a move to the window
    // asked for the redraw.
    three[c.to]->flags &= ~WF_REDRAW;
    kivo_next_window(three[c.from], c.count, 0);
    EXPECT_EQ(active_window, three[c.to]) << c.from << " " << c.count;
    // prev-window with the count negated goes the same way.
    active_window = three[c.from];
    kivo_prev_window(three[c.from], -c.count, 0);
    EXPECT_EQ(active_window, three[c.to]) << c.from << " " << -c.count;
    if (c.from != c.to) {
      EXPECT_TRUE(three[c.to]->flags & WF_REDRAW);
    }
  }
}

// The list window's history is Gone, Second, then the node list. The split skips the list, which
// no document holds, and Gone, whose file was never written, and so shows Second.
TEST_F(WindowCommands, ASplitOffTheNodeListShowsTheFirstDocumentNodeFoundAgain)
{
  // A node whose file is gone comes first in the history; it is passed over.
  test_node gone("File: gone,  Node: Gone\n\nText.\n", "Gone", path("gone"));
  kivo_set_node_of_window(0, windows, gone.record());
  kivo_set_node_of_window(1, windows, doc_node("Second"));
  kivo_set_node_of_window(1, windows, internal_node("* Menu:\n", node_menu_name));
  WINDOW *list_window = windows;

  kivo_split_window(list_window, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  WINDOW *split = windows->next;
  EXPECT_STREQ(split->node->nodename, "Second");
  EXPECT_FALSE(internal_kivo_node_p(split->node));
  const KIVO_WINDOW *info = get_kivo_window_of_window(split);
  ASSERT_NE(info, nullptr);
  // The new window starts a history of its own with this single entry; it does not copy the three
  // of the window it came from.
  ASSERT_EQ(info->nodes.index(), 1);
  EXPECT_EQ(info->nodes[0], split->node);
  EXPECT_EQ(active_window, list_window);
}

TEST_F(WindowCommands, ASplitOffAReaderMadeNodeKeepsItWhenNoDocumentNodeIsFound)
{
  kivo_set_node_of_window(0, windows, internal_node("* Menu:\n", node_menu_name));
  NODE *shown = windows->node;
  kivo_split_window(windows, 1, 0);
  WINDOW *split = windows->next;
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->node, shown);
  // Either window going leaves the record to the other.
  kivo_delete_window_internal(split);
  EXPECT_EQ(windows->node, shown);
  EXPECT_STREQ(windows->node->nodename, "*Node Menu*");
  kivo_split_window(windows, 1, 0);
  // This time the first window goes, and windows then names the survivor, so the checks below look
  // at the other half of the split.
  kivo_delete_window_internal(windows);
  EXPECT_EQ(windows->node, shown);
  EXPECT_EQ(get_kivo_window_of_window(windows)->nodes[0], shown);
}

// With automatic tiling the windows showing documents share their rows out;
// a window showing a reader-made node keeps its height.
class SplitTiling : public WindowCommands, public testing::WithParamInterface<int> {};

TEST_P(SplitTiling, TheWindowsShowingDocumentsShareTheirRowsWhenAsked)
{
  kivo_set_node_of_window(0, windows, doc_node("Top"));
  kivo_split_window(windows, 1, 0);
  kivo_set_node_of_window(1, windows->next, internal_node("* Menu:\n", node_menu_name));
  // Taking 6 rows from the lower window turns 11 and 10 into 17 and 4.
  window_change_window_height(windows->next, -6);
  ASSERT_EQ(screen_session::heights(), (std::vector<int>{17, 4}));

  // Set only after the layout above is built, so both parameters start from the same heights.
  auto_tiling_p = GetParam();
  kivo_split_window(windows, 1, 0);
  // The 17 rows and their mode line make 18. Shared evenly that is 8 and 8 with two mode lines; a
  // plain split gives 9 and 7. The two results differ, so the test can tell whether tiling ran,
  // and the 4 rows of the node list stay in both.
  const std::vector<int> tiled = {8, 8, 4}, split_only = {9, 7, 4};
  EXPECT_EQ(screen_session::heights(), auto_tiling_p ? tiled : split_only);
  EXPECT_EQ(windows->next->node, windows->node);
  EXPECT_EQ(active_window, windows);
}

INSTANTIATE_TEST_SUITE_P(AutomaticTiling, SplitTiling, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int> &tiling) {
                           return std::string(tiling.param ? "On" : "Off");
                         });

TEST_F(WindowCommands, DeletingIsRefusedForTheLastWindowAndTheEchoArea)
{
  windows_showing_top(1);
  kivo_delete_window(windows, 1, 0);
  EXPECT_EQ(echo_area(), "Cannot delete the last window.");
  // With two windows in the chain, the refusal that follows is about the echo area and not about
  // the last window.
  kivo_split_window(windows, 1, 0);
  kivo_delete_window(the_echo_area, 1, 0);
  EXPECT_EQ(echo_area(), "Cannot delete a permanent window");
  EXPECT_EQ(screen_session::chain().size(), 2u);
}

TEST_F(WindowCommands, DeletingAWindowDropsItsHistoryAndRetilesWhenAsked)
{
  std::vector<WINDOW *> three = windows_showing_top(3);
  ASSERT_EQ(screen_session::heights(), (std::vector<int>{11, 5, 4}));
  kivo_delete_window(three[2], 1, 0);
  // There is one history record for each window in the chain, so the count has to drop along with
  // the window.
  EXPECT_EQ(kivo_windows.index(), 2);
  consistency_check_kivo_windows();
  EXPECT_EQ(screen_session::heights(), (std::vector<int>{11, 10}));

  kivo_split_window(windows, 1, 0);
  auto_tiling_p = 1;
  kivo_delete_window(windows, 1, 0);
  // Two windows and their mode lines fill the 23 rows above the echo area, leaving 21 to share: 10
  // each, and the odd one goes to the last.
  EXPECT_EQ(screen_session::heights(), (std::vector<int>{10, 11}));
  EXPECT_EQ(kivo_windows.index(), 2);
  consistency_check_kivo_windows();
}

TEST_F(WindowCommands, KeepingOneWindowLeavesTheCommandsWindowOverTheWholeScreen)
{
  std::vector<WINDOW *> three = windows_showing_top(3);
  WINDOW *kept = three[1];
  active_window = kept;
  kept->pagetop = 5;
  // The cursor is put on the line below the new top line, so that it lies inside the part the
  // window shows.
  kept->point = kept->line_starts[6] - kept->node->contents;
  display_update_display(windows);

  kivo_keep_one_window(kept, 1, 0);
  EXPECT_EQ(screen_session::chain(), std::vector<WINDOW *>{kept});
  // 24 rows less the mode line and the echo area.
  EXPECT_EQ(kept->height, 22);
  EXPECT_EQ(kept->first_row, 0);
  EXPECT_TRUE(kept->flags & WF_REDRAW);
  EXPECT_EQ(kivo_windows.index(), 1);
  display_update_display(windows);
  // The window moved up by more rows than it had lines above its top line.
  EXPECT_EQ(session.screen.row(0), "File: doc,  Node: Top,  Up: (dir)");
  EXPECT_EQ(session.screen.row(21), "line 19");
  EXPECT_TRUE(session.screen.inverse(0, 22));
}

TEST_F(WindowCommands, ScrollingTheOtherWindowFromTheEchoAreaScrollsTheLastWindow)
{
  std::vector<WINDOW *> two = windows_showing_top(2);
  echo_area_is_active = 1;
  kivo_scroll_other_window(the_echo_area, 1, 0);
  // The first window has to stay put; for the second, only the fact that it moved is checked, not
  // the distance.
  EXPECT_EQ(two[0]->pagetop, 0);
  EXPECT_GT(two[1]->pagetop, 0);
}

TEST_F(WindowCommands, WindowsThatASmallerScreenDeletesLoseTheirHistories)
{
  // The resize deletes windows without going through a window command, so this notifier is what
  // lets the histories follow. It has to be in place before the screen shrinks.
  window_deletion_notifier = kivo_forget_deleted_window;
  windows_showing_top(3);
  window_new_screen_size(80, 12);
  EXPECT_EQ(screen_session::chain().size(), 2u);
  EXPECT_EQ(kivo_windows.index(), 2);
  consistency_check_kivo_windows();
}

TEST_F(WindowCommands, ToggleRegexpSwitchesBackAndForth)
{
  windows_showing_top(1);
  kivo_toggle_regexp(windows, 1, 0);
  // The first toggle gives 0, so searches start out with regular expressions on.
  EXPECT_EQ(use_regex, 0);
  EXPECT_EQ(echo_area(), "Using literal strings for searches.");
  kivo_toggle_regexp(windows, 1, 0);
  EXPECT_EQ(use_regex, 1);
  EXPECT_EQ(echo_area(), "Using regular expressions for searches.");
}

}  // namespace
