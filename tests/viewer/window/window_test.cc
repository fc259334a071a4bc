// How the windows share the screen's rows, and which line each shows first.
#include <gtest/gtest.h>

#include <climits>

#include "terminal.h"
#include "windows-fixture.h"

using ints = std::vector<int>;

namespace {

// Gives the windows these heights, each right below the one before.
void lay_out(const ints &heights)
{
  int row = 0;
  WINDOW *win = windows;
  for (int height : heights) {
    win->height = height;
    win->first_row = row;
    row += height + 1;
    win = win->next;
  }
}

// Every window right below its predecessor, the last right above the echo
// area, nothing negative.
void expect_covering(int screen_height)
{
  int row = 0;
  for (WINDOW *win : screen_session::chain()) {
    EXPECT_EQ(win->first_row, row);
    EXPECT_GE(win->height, 0);
    row += win->height + 1;
  }
  EXPECT_EQ(the_echo_area->first_row, screen_height - 1);
  if (the_screen->height != 0) {
    EXPECT_EQ(row, the_echo_area->first_row);
  }
}

}  // namespace

TEST(Windows, StartWithOneWindowAboveTheEchoArea)
{
  screen_session session(80, 24);
  EXPECT_EQ(windows, active_window);
  EXPECT_EQ(windows->next, nullptr);
  EXPECT_EQ(windows->height, 22);
  EXPECT_EQ(windows->first_row, 0);
  EXPECT_EQ(windows->width, 80);
  EXPECT_EQ(the_echo_area->first_row, 23);
  EXPECT_EQ(the_echo_area->height, 1);
  EXPECT_EQ(the_echo_area->flags, WF_PERMANENT | WF_VISIBLE | WF_NO_MODELINE);
  EXPECT_EQ(the_screen->height, 24);
}

TEST(Windows, SplitGivesTheLowerHalfToANewWindow)
{
  screen_session session(80, 24);
  test_node text(numbered_lines(50));
  window_set_node_of_window(windows, text.get());
  WINDOW *made = window_make_window(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(screen_session::heights(), (ints{11, 10}));
  EXPECT_EQ(screen_session::first_rows(), (ints{0, 12}));
  EXPECT_EQ(active_window, windows);
  EXPECT_EQ(made->node, text.get());
  EXPECT_EQ(made->flags & (WF_REDRAW | WF_VISIBLE), WF_REDRAW | WF_VISIBLE);
  expect_covering(24);
}

TEST(Windows, AWindowOfFewerThanSixRowsDoesNotSplit)
{
  for (auto [screen_rows, result] : {std::pair{8, ints{3, 2}}, std::pair{7, ints{5}}}) {
    screen_session small(80, screen_rows);
    WINDOW *win = window_make_window(nullptr);
    EXPECT_EQ(win != nullptr, result.size() == 2);
    EXPECT_EQ(screen_session::heights(), result);
  }
}

TEST(Windows, DeletingGivesTheRowsToTheHeir)
{
  {
    screen_session session(80, 24);
    WINDOW *top = windows;
    window_make_window(nullptr);
    window_delete_window(top->next);
    EXPECT_EQ(screen_session::heights(), ints{22});
    // The only window and the echo area stay.
    window_delete_window(windows);
    window_delete_window(the_echo_area);
    EXPECT_EQ(screen_session::heights(), ints{22});
  }
  // The active top window goes: the next one takes over and moves up, its
  // text staying on its rows, so its top line goes up by the rows gained.
  for (auto [pagetop, expected] : {std::pair{20, 8}, std::pair{5, 0}}) {
    screen_session session(80, 24);
    test_node text(numbered_lines(100));
    window_set_node_of_window(windows, text.get());
    WINDOW *lower = window_make_window(nullptr);
    lower->pagetop = pagetop;
    window_delete_window(windows);
    EXPECT_EQ(windows, lower);
    EXPECT_EQ(active_window, lower);
    EXPECT_EQ(lower->first_row, 0);
    EXPECT_EQ(lower->height, 22);
    EXPECT_EQ(lower->pagetop, expected);
  }
  // Between two windows, the active one inherits even when above.
  {
    screen_session session(80, 24);
    window_make_window(nullptr);
    window_make_window(nullptr);
    WINDOW *middle = windows->next;
    active_window = windows;
    window_delete_window(middle);
    EXPECT_EQ(screen_session::heights(), (ints{11, 10}));
    expect_covering(24);
  }
}

TEST(Windows, TilingSharesTheRowsOut)
{
  screen_session session(80, 24);
  window_make_window(nullptr);
  window_make_window(nullptr);
  EXPECT_EQ(screen_session::heights(), (ints{6, 4, 10}));
  window_tile_windows(TILE_ALL);
  EXPECT_EQ(screen_session::heights(), (ints{6, 6, 8}));
  expect_covering(24);

  // A reader-made node keeps its window's height.
  test_node help("help\n", "*Help*", "", "", NF_INTERNAL);
  window_set_node_of_window(windows->next, help.get());
  lay_out({4, 6, 10});
  window_tile_windows(TILE_SKIP_INTERNAL);
  EXPECT_EQ(screen_session::heights(), (ints{7, 6, 7}));
  expect_covering(24);
}

TEST(Windows, GrowingAndShrinkingStopAtTheLimits)
{
  struct {
    ints before;
    int window, amount;
    ints after;
  } cases[] = {
    // Next can give 6, prev 3: next gives 3 to even them out, then one row
    // comes from prev and the last from next.
    {{6, 4, 9}, 1, 5, {5, 9, 5}},
    {{6, 4, 9}, 1, 10, {6, 4, 9}},  // more than both can give
    {{6, 4, 9}, 1, 2, {6, 6, 7}},   // all from next
    {{9, 4, 6}, 1, 2, {7, 6, 6}},   // all from prev
    {{6, 10}, 0, 7, {13, 3}},       // a neighbour keeps 3 rows
    {{6, 10}, 0, 8, {6, 10}},
    // Shrinking keeps 2 rows; the smaller neighbour gains.
    {{6, 4, 9}, 1, -3, {6, 4, 9}},
    {{6, 4, 9}, 1, -2, {8, 2, 9}},
    {{9, 4, 6}, 1, -2, {9, 2, 8}},
    {{6, 10}, 1, -4, {10, 6}},
  };
  for (const auto &c : cases) {
    int rows = 1;
    for (int height : c.before)
      rows += height + 1;
    screen_session session(80, rows);
    while (screen_session::chain().size() < c.before.size())
      window_make_window(nullptr);
    lay_out(c.before);
    window_change_window_height(screen_session::chain()[c.window], c.amount);
    EXPECT_EQ(screen_session::heights(), c.after)
        << testing::PrintToString(c.before) << " " << c.window << " by " << c.amount;
    expect_covering(rows);
  }
}

TEST(Windows, ANewScreenSizeSharesTheChange)
{
  screen_session session(80, 24);
  window_make_window(nullptr);
  window_new_screen_size(80, 16);
  EXPECT_EQ(screen_session::heights(), (ints{7, 6}));
  EXPECT_EQ(screen_session::first_rows(), (ints{0, 8}));
  expect_covering(16);
  window_new_screen_size(40, 24);
  EXPECT_EQ(screen_session::heights(), (ints{11, 10}));
  EXPECT_EQ(windows->width, 40);
  EXPECT_EQ(the_echo_area->width, 40);
  expect_covering(24);
}

TEST(Windows, ASmallerScreenDeletesWindowsFromTheTop)
{
  static std::vector<WINDOW *> told;
  // (12 - 2) / 3 is 3 rows each: the top window goes, or a temporary one.
  for (bool temporary : {false, true}) {
    screen_session session(80, 24);
    window_deletion_notifier = [](WINDOW *win) { told.push_back(win); };
    window_make_window(nullptr);
    window_make_window(nullptr);
    WINDOW *victim = windows;
    if (temporary) {
      victim = windows->next->next;
      victim->flags |= WF_TEMPORARY;
    }
    told.clear();
    window_new_screen_size(80, 12);
    EXPECT_EQ(told, std::vector<WINDOW *>{victim});
    EXPECT_EQ(screen_session::chain().size(), 2u);
    expect_covering(12);
  }
}

TEST(Windows, ATinyScreenLeavesNoRowsAndGrowingBackFillsTheScreen)
{
  screen_session session(80, 24);
  test_node text(numbered_lines(40));
  window_set_node_of_window(windows, text.get());
  window_make_window(nullptr);
  window_make_window(nullptr);
  window_new_screen_size(80, 3);
  EXPECT_EQ(screen_session::heights(), (ints{0, 0, 0}));
  EXPECT_EQ(screen_session::first_rows(), (ints{0, 1, 2}));
  EXPECT_EQ(the_echo_area->first_row, 2);
  EXPECT_EQ(the_screen->height, 0);

  window_new_screen_size(80, 24);
  EXPECT_EQ(screen_session::chain().size(), 3u);
  expect_covering(24);
  for (WINDOW *win : screen_session::chain())
    EXPECT_GE(win->height, 6);

  // One window left with no rows on a 5-row screen gets them all back.
  window_new_screen_size(80, 12);
  window_new_screen_size(80, 5);
  EXPECT_EQ(screen_session::heights(), ints{0});
  window_new_screen_size(80, 24);
  EXPECT_EQ(screen_session::heights(), ints{22});
  EXPECT_GT(windows->line_count, 0);
}

TEST(Windows, PointOutsideTheWindowMovesTheTopLine)
{
  struct {
    int step, pagetop, point_line, expected;
  } cases[] = {
    {1, 0, 10, 1},   // one line below: scroll one
    {1, 0, 12, 8},   // three below: centre
    {1, 5, 4, 4},    // one above
    {1, 5, 2, 0},    // further above: centred, not below 0
    {0, 0, 10, 6},   // scroll-step 0 always centres
    {10, 0, 10, 6},  // as does one of the window's height
    {1, 3, 12, 3},   // shown already: nothing
    // Any value of scroll-step: one that is not positive centres too.
    {-1, 5, 4, 0},
    {INT_MIN, 5, 4, 0},
    {INT_MIN, 0, 10, 6},
    {INT_MIN, 90, 10, 6},
    {INT_MAX, 0, 10, 6},
    {INT_MAX, 80, 95, 91},
  };
  for (const auto &c : cases) {
    screen_session session(80, 24);
    test_node text(numbered_lines(100));
    WINDOW *win = windows;
    window_set_node_of_window(win, text.get());
    win->height = 10;
    window_scroll_step = c.step;
    win->pagetop = c.pagetop;
    win->point = text.offset_of("line " + std::to_string(c.point_line) + "\n");
    win->flags &= ~WF_REDRAW;
    window_adjust_pagetop(win);
    EXPECT_EQ(win->pagetop, c.expected) << c.step << " " << c.pagetop << " " << c.point_line;
    EXPECT_EQ(bool(win->flags & WF_REDRAW), c.expected != c.pagetop);
  }
}

TEST(Windows, ShowingANodeStartsAtItsDisplayPosition)
{
  screen_session session(80, 24);
  test_node text(numbered_lines(100));
  text.get()->display_pos = text.offset_of("line 50");
  window_set_node_of_window(windows, text.get());
  EXPECT_EQ(windows->point, text.offset_of("line 50"));
  EXPECT_EQ(windows->pagetop, 50 - 21 / 2);
  EXPECT_EQ(windows->line_count, 100);
  EXPECT_EQ(get_window_of_node(text.get()), windows);

  SEARCH_STATE state;
  window_get_state(windows, &state);
  test_node other("other\n");
  window_set_node_of_window(windows, other.get());
  window_set_state(windows, &state);
  EXPECT_EQ(windows->node, text.get());
  EXPECT_EQ(windows->pagetop, 40);
  EXPECT_EQ(windows->point, text.offset_of("line 50"));
}

TEST(Windows, AReaderMadeWindowIsFoundByName)
{
  screen_session session(80, 24);
  test_node file_node("text\n", "*Help*");
  test_node help("help\n");
  char name[] = "*Help*";
  name_internal_node(help.get(), name);
  EXPECT_STREQ(help.get()->filename, "");
  EXPECT_TRUE(internal_kivo_node_p(help.get()));
  window_set_node_of_window(windows, file_node.get());
  EXPECT_EQ(get_internal_kivo_window("*Help*"), nullptr);
  WINDOW *made = window_make_window(help.get());
  EXPECT_EQ(get_internal_kivo_window("*Help*"), made);
}

TEST(Windows, GoalAndCursorColumnsFollowTheLineMap)
{
  screen_session session(80, 24);
  test_node text("ab\tc\n\001xyz\n");
  WINDOW *win = windows;
  window_set_node_of_window(win, text.get());
  win->point = 2;  // the TAB's spaces fill columns 2 to 7; the cursor ends them
  EXPECT_EQ(window_get_cursor_column(win), 7);
  EXPECT_EQ(window_chars_to_goal(win, 5), 2);    // inside the TAB
  EXPECT_EQ(window_chars_to_goal(win, 8), 3);    // the "c"
  EXPECT_EQ(window_chars_to_goal(win, 50), 4);   // past the end: the newline
  win->point = text.offset_of("x");
  EXPECT_EQ(window_get_goal_column(win), 2);
  win->goal_column = 7;
  EXPECT_EQ(window_get_goal_column(win), 7);
}
