// Point motion and scrolling on a window over the in-memory screen: where
// the top line and point go, and when the rows are moved on the terminal
// instead of being drawn again.
#include <gtest/gtest.h>

#include <clocale>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "kivo-messages.h"
#include "nodes-hooks.h"
#include "session-dispatch.h"
#include "session-motion.h"
#include "terminal.h"
#include "windows-fixture.h"

namespace {

using row_move = std::array<int, 3>;  // start, end, amount
// Process-wide, so moves left by one test or by the setup of a case would be seen by the next
// check unless they are cleared first.
std::vector<row_move> row_moves;
// The scroll hook that was in place before record_row_move took over. It is null until show() has
// run, so record_row_move must not be installed by any other route.
void (*model_scroll)(int, int, int) = nullptr;

// Stands in for the terminal's scroll hook: it notes the move, then passes it on so that the
// in-memory screen really shifts its rows. Without the second step the later comparison of screen
// rows would fail even for a correct move.
void record_row_move(int start, int end, int amount)
{
  row_moves.push_back({start, end, amount});
  model_scroll(start, end, amount);
}

// Characters are those of UTF-8 for the time of a test.
class utf8_locale {
public:
  utf8_locale() { setlocale(LC_ALL, "C.UTF-8"); }
  // Goes back to "C", not to whatever locale was set before the object was made.
  ~utf8_locale() { setlocale(LC_ALL, "C"); }
  utf8_locale(const utf8_locale &) = delete;
  utf8_locale &operator=(const utf8_locale &) = delete;
};

// Members are destroyed in reverse order of declaration: the node goes first, then the screen
// session, then the locale. show() drops the old node and session in that same order.
class Motion : public testing::Test {
protected:
  void SetUp() override
  {
    kivo_windows_initialized_p = 1;
    row_moves.clear();
  }

  // A screen of WIDTH columns whose window has HEIGHT rows, showing TEXT.
  WINDOW *show(const std::string &text, int width = 40, int height = 20)
  {
    // Both are dropped before new ones are built. Assigning straight from make_unique would
    // construct the new session while the old one was still alive, and the old one's destructor
    // would then run after the new one's constructor.
    node.reset();
    session.reset();
    // The two rows beyond HEIGHT lie outside the window. With the default height of 20 the screen
    // has 22 rows, which is why half a screen is 11 lines and why a message is looked for on row
    // 21.
    session = std::make_unique<screen_session>(width, height + 2);
    // The hook is read again for each new session. If it still held record_row_move at this point,
    // model_scroll would point back at record_row_move and the first move would recurse without
    // end.
    model_scroll = terminal_scroll_terminal_hook;
    terminal_scroll_terminal_hook = record_row_move;
    node = std::make_unique<test_node>(text);
    window_set_node_of_window(windows, node->get());
    // Draws the node at once, so that the screen already holds its rows before a test moves
    // anything.
    display_update_display(windows);
    return windows;
  }

  // The window shows line TOP first, and its rows show the lines from there.
  void expect_drawn_from(WINDOW *win, int top)
  {
    // Compares the text on the screen and not just the top line, so a row move with a wrong range
    // or amount shows up as a wrong row. The node needs at least TOP plus the window's height
    // lines, numbered from 0.
    EXPECT_EQ(win->pagetop, top);
    display_update_display(windows);
    for (int row = 0; row < win->height; row++)
      EXPECT_EQ(session->screen.row(row), "line " + std::to_string(top + row)) << row;
  }

  fresh_viewer viewer;
  utf8_locale locale;
  std::unique_ptr<screen_session> session;
  std::unique_ptr<test_node> node;
};

TEST_F(Motion, TheTopLineMovesRowsOnTheTerminalOnlyWhenThatSavesDrawing)
{
  // A move names its rows as start up to but not including end, and a negative amount goes up.
  // From 50 to 52 in a 20-row window, rows 2 to 19 go up by two, giving {2, 20, -2}; from 50 to
  // 48, rows 0 to 17 go down by two, giving {0, 18, 2}.
  const struct {
    int from, to;
    std::vector<row_move> moves;
  } cases[] = {
      {50, 51, {}},                // one line: drawn
      {50, 52, {{2, 20, -2}}},     // the rest of the window moves up
      {50, 68, {{18, 20, -18}}},   // two of twenty rows stay: a tenth
      {50, 69, {}},                // one row stays: less than a tenth
      {50, 70, {}},                // a window-full
      {50, 49, {}},
      {50, 48, {{0, 18, 2}}},
      {50, 32, {{0, 2, 18}}},
      {50, 31, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    WINDOW *win = show(numbered_lines(200));
    win->pagetop = c.from;
    // line_starts holds pointers into the node's contents while point is a byte offset, hence the
    // subtraction. Five lines below the top, point starts inside the window.
    win->point = win->line_starts[c.from + 5] - win->node->contents;
    // pagetop was set directly here, so the redraw has to be asked for by hand. The update then
    // brings the screen in line with the old top, and any moves it made are cleared before the one
    // under test.
    win->flags |= WF_REDRAW;
    display_update_display(windows);
    row_moves.clear();
    set_window_pagetop(win, c.to);
    EXPECT_EQ(row_moves, c.moves);
    // Moving rows does not finish the job: the rows uncovered by the move still have to be drawn,
    // so the flag must remain set for the next update.
    EXPECT_TRUE(win->flags & WF_REDRAW);
    expect_drawn_from(win, c.to);
  }
}

TEST_F(Motion, TheTopLineStaysInTheNodeAndPointInTheWindow)
{
  const struct {
    int desired;
    int top;         // as it comes out
    int point_line;  // point's line then
  } cases[] = {
      {-5, 0, 15}, {500, 199, 199}, {12, 12, 15}, {16, 16, 16}, {0, 0, 15}, {10, 10, 15},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.desired);
    WINDOW *win = show(numbered_lines(200));
    win->pagetop = 10;
    win->point = win->line_starts[15] - win->node->contents;
    // Cleared so that the flag tested below can come from set_window_pagetop alone, not from
    // show().
    win->flags &= ~WF_REDRAW;
    set_window_pagetop(win, c.desired);
    EXPECT_EQ(win->pagetop, c.top);
    EXPECT_EQ(window_line_of_point(win), c.point_line);
    EXPECT_EQ(win->point, win->line_starts[c.point_line] - win->node->contents);
    // Nothing to draw when nothing moved.
    EXPECT_EQ((win->flags & WF_REDRAW) != 0, c.top != 10);
  }
}

TEST_F(Motion, PagesAndLinesMoveTheTopLine)
{
  using command = void (*)(WINDOW *, int, unsigned char);
  // A window_size of -1 leaves the page to the window's height less two, but at least one line: 18
  // for 20 rows, 1 for 2 rows. An explicit count is a number of lines instead, so -5 takes the top
  // from 30 to 25. Going forward in 42 lines stops at 40: 30 + 30 would be 60, and 38 + 5 would be
  // 43.
  const struct {
    const char *what;
    int lines, height;
    int from;
    command run;
    int count, explicit_arg, window_size;
    int top;
  } cases[] = {
      {"a page keeps two lines in view", 100, 20, 0, kivo_scroll_forward, 1, 0, -1, 18},
      {"a page ending on the last line scrolls once more", 42, 20, 22, kivo_scroll_forward, 1, 0,
       -1, 40},
      {"past the last page, the node's end is shown", 42, 20, 40, kivo_scroll_forward, 1, 0, -1,
       40},
      {"a count past the end stops two lines before it", 42, 20, 30, kivo_scroll_forward, 30, 1,
       -1, 40},
      {"a short node is not paged backward by a count", 5, 20, 4, kivo_scroll_forward, 2, 1, -1, 4},
      {"a short node keeps its top at the end", 5, 20, 0, kivo_scroll_forward, 1, 0, -1, 0},
      {"a two-row window pages by a line", 10, 2, 3, kivo_scroll_forward, 1, 0, -1, 4},
      {"and back by a line", 10, 2, 3, kivo_scroll_backward, 1, 0, -1, 2},
      {"a negative count pages the other way", 100, 20, 30, kivo_scroll_forward, -5, 1, -1, 25},
      {"a page backward stops at the top", 100, 20, 5, kivo_scroll_backward, 1, 0, -1, 0},
      {"the top of the node stays", 100, 20, 0, kivo_scroll_backward, 1, 0, -1, 0},
      {"a page size set serves both ways", 100, 20, 20, kivo_scroll_backward, 1, 0, 5, 15},
      {"the page-only commands page alike", 100, 20, 20, kivo_scroll_backward_page_only, 1, 0,
       -1, 2},
      {"lines down stop two before the end", 42, 20, 38, kivo_down_line, 5, 1, -1, 40},
      {"lines up stop at the top", 42, 20, 3, kivo_up_line, 5, 1, -1, 0},
      {"a negative count of lines goes up", 42, 20, 10, kivo_down_line, -3, 1, -1, 7},
      {"half of the 22-row screen", 100, 20, 0, kivo_scroll_half_screen_down, 1, 0, -1, 11},
      {"a half-screen size given", 100, 20, 20, kivo_scroll_half_screen_up, 4, 1, -1, 16},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WINDOW *win = show(numbered_lines(c.lines), 40, c.height);
    set_window_pagetop(win, c.from);
    default_window_size = c.window_size;
    kivo_explicit_arg = c.explicit_arg;
    c.run(win, c.count, 0);
    EXPECT_EQ(win->pagetop, c.top);
    // The commands read their settings from globals, so these are put back before the next case
    // builds its window.
    session_motion_reset();
    kivo_explicit_arg = 0;
  }
}

TEST_F(Motion, ASetWindowCommandKeepsItsExplicitCountForLaterPages)
{
  WINDOW *win = show(numbered_lines(100));
  kivo_explicit_arg = 1;
  // The explicit 5 serves twice: it moves the top from 0 to 5 and becomes the page size. The plain
  // pages that follow, with a count of 1, therefore go to 10 and 15.
  kivo_scroll_forward_set_window(win, 5, 0);
  kivo_explicit_arg = 0;
  EXPECT_EQ(win->pagetop, 5);
  EXPECT_EQ(default_window_size, 5);
  for (int top : {10, 15}) {
    kivo_scroll_forward(win, 1, 0);
    EXPECT_EQ(win->pagetop, top);
  }
  // The page-only command uses the size that was set as well: 15 less 5 is 10, not 15 less 18.
  kivo_scroll_backward_page_only(win, 1, 0);
  EXPECT_EQ(win->pagetop, 10);
  // Without an argument it leaves the size as it is.
  kivo_scroll_backward_set_window(win, 1, 0);
  EXPECT_EQ(win->pagetop, 5);
  EXPECT_EQ(default_window_size, 5);
}

TEST_F(Motion, CharactersAndWordsOfTheText)
{
  using command = void (*)(WINDOW *, int, unsigned char);
  // Positions are byte offsets: in "Grüße" the ü takes bytes 2 and 3, so one step goes from 2 to
  // 4. In a 10-column window the first row holds nine characters and offset 9 begins the next. The
  // literals with \xff are split in two because a hex escape takes in every hex digit after it,
  // and c and d are hex digits.
  const struct {
    const char *what;
    std::string text;
    int width;
    long from;
    command run;
    long to;
  } cases[] = {
      {"a character of several bytes is one step", "Grüße\n", 40, 2, kivo_forward_char, 4},
      {"and one step back", "Grüße\n", 40, 4, kivo_backward_char, 2},
      {"from a wrapped line's last column to the next", "aaaaaaaaabbb\n", 10, 8,
       kivo_forward_char, 9},
      {"back to the last column of the line before", "aaaaaaaaabbb\n", 10, 9, kivo_backward_char,
       8},
      {"back from a line's start to the newline before", "ab\ncd\n", 40, 3, kivo_backward_char, 2},
      {"forward at the node's end stays on its last byte", "ab\n", 40, 2, kivo_forward_char, 2},
      {"backward at the node's start stays", "ab\n", 40, 0, kivo_backward_char, 0},
      {"words of several-byte letters", "Grüße aus\n", 40, 0, kivo_forward_word, 8},
      {"and back", "Grüße aus\n", 40, 8, kivo_backward_word, 0},
      {"from the second word to the first", "one two\n", 40, 4, kivo_backward_word, 0},
      {"a word wrapped onto the next line", "aaaa bbbbbbbbbb cc\n", 10, 5, kivo_forward_word, 16},
      {"and back to its start on the line before", "aaaa bbbbbbbbbb cc\n", 10, 16,
       kivo_backward_word, 5},
      {"a one-letter word at a wrapped line's start", "aaaa bbb x yy\n", 10, 10,
       kivo_backward_word, 9},
      {"after the last word: the last line's start", "one two\nthree\n", 40, 13,
       kivo_forward_word, 8},
      // An invalid byte ends a word and stops the skipping; each is a word of
      // its own, so that motion never stays on one.
      {"a word ends at an invalid byte", "ab\xff\xff" "cd ef\n", 40, 0, kivo_forward_word, 2},
      {"an invalid byte is stepped over", "ab\xff\xff" "cd ef\n", 40, 2, kivo_forward_word, 3},
      {"onto the word after it", "ab\xff\xff" "cd ef\n", 40, 3, kivo_forward_word, 4},
      {"a word's start after an invalid byte", "ab\xff\xff" "cd ef\n", 40, 7, kivo_backward_word,
       4},
      {"back onto an invalid byte", "ab\xff\xff" "cd ef\n", 40, 4, kivo_backward_word, 3},
      {"back over the word before it", "ab\xff\xff" "cd ef\n", 40, 2, kivo_backward_word, 0},
      {"the start of a wrapped line's logical line", "aaaaaaaaabbb\n", 10, 10,
       kivo_beginning_of_line, 0},
      {"the end of the logical line", "aaaaaaaaabbb\nc\n", 10, 2, kivo_end_of_line, 12},
  };
  cursor_movement_scrolls_p = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WINDOW *win = show(c.text, c.width);
    win->point = c.from;
    c.run(win, 1, 0);
    EXPECT_EQ(win->point, c.to);
  }
}

TEST_F(Motion, LineMotionWithinTheNode)
{
  const struct {
    const char *what;
    int from_line;
    void (*run)(WINDOW *, int, unsigned char);
    int count;
    int scrolls;
    int to_line;
  } cases[] = {
      {"down by a count", 2, kivo_next_line, 3, 1, 5},
      {"up by a negative count", 5, kivo_next_line, -2, 1, 3},
      {"above the first line, without scrolling: nowhere", 2, kivo_prev_line, 5, 0, 2},
      {"to the last line", 7, kivo_next_line, 2, 1, 9},
      {"a line the node has", 0, internal_next_line, 9, 1, 9},
      {"no line of the node: nowhere", 0, internal_next_line, 10, 1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WINDOW *win = show(numbered_lines(10));
    win->point = win->line_starts[c.from_line] - win->node->contents;
    cursor_movement_scrolls_p = c.scrolls;
    c.run(win, c.count, 0);
    EXPECT_EQ(window_line_of_point(win), c.to_line);
  }
}

TEST_F(Motion, PointThatCannotBeFoundIsReported)
{
  WINDOW *win = show(numbered_lines(10), 80);
  move_to_new_line(-1, 3, win);
  // Row 21 is the last of the 22 rows, below the window. The whole row is compared, so the screen
  // must be wide enough to hold the message uncut.
  EXPECT_EQ(session->screen.row(21), msg_cant_find_point);
  EXPECT_EQ(win->point, 0);
}

TEST_F(Motion, TheWindowLineToMoveTo)
{
  const struct {
    int count, explicit_arg;
    int lines;
    int line;
  } cases[] = {
      {1, 0, 100, 10 + 10},   // the middle
      {-1, 1, 100, 10 + 19},  // the bottom line
      {-30, 1, 100, 10},      // a window's height and more: the top line
      {3, 1, 100, 10 + 3},
      {25, 1, 100, 10 + 19},
      {1, 0, 14, 13},         // the node's last line
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.count);
    WINDOW *win = show(numbered_lines(c.lines));
    win->pagetop = 10;
    kivo_explicit_arg = c.explicit_arg;
    kivo_move_to_window_line(win, c.count, 0);
    kivo_explicit_arg = 0;
    EXPECT_EQ(win->point, win->line_starts[c.line] - win->node->contents);
  }
}

}  // namespace
