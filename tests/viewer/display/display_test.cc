// Drawing the windows on the screen model.
#include <gtest/gtest.h>

#include <set>

#include "display-layout.h"
#include "terminal.h"
#include "windows-fixture.h"

using std::string;

namespace {

// Which rows the display writes text to, and where it moves the cursor,
// recorded on the way to the screen model.
struct write_log {
  // Holds one entry for each call of the put-text hook, repeats included; rows() reduces them to a
  // set.
  static inline std::vector<int> rows_written;
  static inline std::vector<std::pair<int, int>> moves;
  static inline void (*model_goto)(int, int);
  static inline void (*model_put)(const char *);
  // The row of the last logged move, which is taken as the row of the text that follows. clear()
  // leaves it alone.
  static inline int row = 0;

  static void install()
  {
    // A screen model must exist already, since its hooks are the ones saved and called on.
    // Installing twice over the same model would save the logging functions themselves, which
    // would then call themselves without end.
    model_goto = terminal_goto_xy_hook;
    model_put = terminal_put_text_hook;
    terminal_goto_xy_hook = [](int x, int y) {
      moves.emplace_back(x, y);
      row = y;
      model_goto(x, y);
    };
    terminal_put_text_hook = [](const char *text) {
      rows_written.push_back(row);
      model_put(text);
    };
    clear();
  }
  static void clear()
  {
    rows_written.clear();
    moves.clear();
  }
  static std::set<int> rows() { return {rows_written.begin(), rows_written.end()}; }
};

string row_of(int length, char c)
{
  return string(length, c);
}

string padded(string text)
{
  // Fills with dashes up to the 80 columns of the screens it is used with; a longer text would be
  // cut.
  text.resize(80, '-');
  return text;
}

}  // namespace

// On 24 rows a single window has text in rows 0 to 21 and its mode line in row 22, and row 23 is
// the echo area.
TEST(Display, DrawsTextModeLinesInInverseAndTheEchoArea)
{
  screen_session session(80, 24);
  test_node text(numbered_lines(30));
  window_set_node_of_window(windows, text.get());
  window_message_in_echo_area("Hello %s", "there");
  // The echo area is drawn at once.
  EXPECT_EQ(session.screen.row(23), "Hello there");

  display_update_display(windows);
  EXPECT_EQ(session.screen.row(0), "line 0");
  EXPECT_EQ(session.screen.row(21), "line 21");
  EXPECT_EQ(session.screen.row(22), padded("-----Kivo: (manual.kivo)Top, 30 lines --Top--"));
  for (int x = 0; x < 80; x++) {
    EXPECT_TRUE(session.screen.inverse(x, 22));
    EXPECT_FALSE(session.screen.inverse(x, 21));
  }
  // A finished drawing takes the redraw mark off the window.
  EXPECT_EQ(windows->flags & WF_REDRAW, 0);
  EXPECT_EQ(session.screen.row(23), "Hello there");

  window_clear_echo_area();
  EXPECT_EQ(session.screen.row(23), "");
}

TEST(Display, RewritesOnlyTheWindowsMarkedAndChangedModeLines)
{
  screen_session session(80, 24);
  test_node text(numbered_lines(30));
  window_set_node_of_window(windows, text.get());
  WINDOW *lower = window_make_window(nullptr);
  // The first drawing fills the image and clears the marks, so what is logged afterwards comes
  // from later changes alone.
  display_update_display(windows);
  write_log::install();

  // Nothing marked: nothing but the (empty) echo area is looked at.
  display_update_display(windows);
  EXPECT_TRUE(write_log::rows().empty());

  // The lower window's text rows again; its unchanged mode line not.
  lower->flags |= WF_REDRAW;
  display_update_display(windows);
  std::set<int> expected;
  // The split leaves the lower window text rows 12 to 21 and its mode line in row 22.
  for (int row = 12; row < 22; row++)
    expected.insert(row);
  EXPECT_EQ(write_log::rows(), expected);

  // A changed mode line is written again.
  write_log::clear();
  // Moving the top of the page changes the percentage in the mode line: 5 of 30 lines is 16
  // percent, rounded down.
  lower->pagetop = 5;
  lower->flags |= WF_REDRAW;
  display_update_display(windows);
  EXPECT_TRUE(write_log::rows().count(22));
  EXPECT_EQ(session.screen.row(12), "line 5");
  // The percentage starts at column 38, after 11 characters up to the file name, 13 for the file,
  // 3 for the node and 11 for the line count with its comma and blanks.
  EXPECT_EQ(session.screen.row(22).substr(38, 7), "--16%--");
}

TEST(Display, ClearsAFormerModeLineRowAndNarrowerRows)
{
  screen_session session(80, 24);
  test_node wide("a long first line of text\nsecond\n");
  test_node narrow("a\n");
  window_set_node_of_window(windows, wide.get());
  window_make_window(nullptr);
  display_update_display(windows);
  // Makes sure that row 11 really was a mode line, or the later check for its inverse video would
  // prove nothing.
  ASSERT_TRUE(session.screen.inverse(0, 11));

  // The lower window goes; the upper one's text now covers the old mode
  // line, which is cleared of its inverse video.
  window_delete_window(windows->next);
  display_update_display(windows);
  for (int x = 0; x < 80; x++)
    EXPECT_FALSE(session.screen.inverse(x, 11)) << x;
  EXPECT_EQ(session.screen.row(11), "");
  EXPECT_TRUE(session.screen.inverse(0, 22));

  // The new text is shorter than the old in both rows, so leftovers of the longer lines would show
  // here.
  window_set_node_of_window(windows, narrow.get());
  display_update_display(windows);
  EXPECT_EQ(session.screen.row(0), "a");
  EXPECT_EQ(session.screen.row(1), "");
  // The image must forget the old text as well, since textlen tells how much of a row it believes
  // to be filled.
  EXPECT_EQ(the_display[0]->textlen, 1);
  EXPECT_EQ(the_display[1]->textlen, 0);
}

TEST(Display, WrapsAndCutsLongLinesAtTheScreenWidth)
{
  // The last column is kept for the mark, so 100 characters take 79 and 21 on a screen of 80, and
  // 39, 39 and 22 on one of 40. When lines are cut, a dollar sign takes that column and the next
  // line follows at once.
  string text = row_of(100, 'x') + "\nend\n";
  struct {
    int width, flags;
    std::vector<string> rows;
  } cases[] = {
    {80, 0, {row_of(79, 'x') + "\\", row_of(21, 'x'), "end"}},
    {40, 0, {row_of(39, 'x') + "\\", row_of(39, 'x') + "\\", row_of(22, 'x'), "end"}},
    {80, WF_TRUNCATE, {row_of(79, 'x') + "$", "end", ""}},
    {40, WF_TRUNCATE, {row_of(39, 'x') + "$", "end", ""}},
  };
  for (const auto &c : cases) {
    screen_session session(c.width, 24);
    test_node node(text);
    // The flag is set before the node is given, so the window already cuts lines when it receives
    // the text.
    windows->flags |= c.flags;
    window_set_node_of_window(windows, node.get());
    display_update_display(windows);
    for (size_t row = 0; row < c.rows.size(); row++)
      EXPECT_EQ(session.screen.row(row), c.rows[row]) << c.width << " " << c.flags << " " << row;
  }
}

// Without a final newline the end of the text is the only thing that ends the last line, including
// one that wraps.
TEST(Display, TheLastLineOfATextWithoutANewlineStaysShown)
{
  struct {
    string text;
    std::vector<string> rows;
  } cases[] = {
    {"hello\nworld", {"hello", "world", ""}},
    {"one line", {"one line", ""}},
    {"a\n" + row_of(100, 'x'), {"a", row_of(79, 'x') + "\\", row_of(21, 'x'), ""}},
  };
  for (const auto &c : cases) {
    screen_session session(80, 24);
    test_node node(c.text);
    window_set_node_of_window(windows, node.get());
    // Drawn, then drawn again over what the screen already holds.
    for (int pass = 0; pass < 2; pass++) {
      // The second pass needs the mark, because an unmarked window is not written again.
      windows->flags |= WF_REDRAW;
      display_update_display(windows);
      for (size_t row = 0; row < c.rows.size(); row++)
        EXPECT_EQ(session.screen.row(row), c.rows[row]) << c.text << ", pass " << pass;
    }
  }
}

TEST(Display, TogglingWrapMovesTheRowsThatKeptTheirText)
{
  string text = "short\n" + row_of(100, 'y') + "\n" + numbered_lines(30);
  // With scrolling the driver may move rows, without it they can only be written anew; the screen
  // must come out the same.
  for (bool can_scroll : {true, false}) {
    screen_session session(80, 24, can_scroll);
    test_node node(text);
    window_set_node_of_window(windows, node.get());
    display_update_display(windows);
    // The short line takes row 0 and the wrapped one rows 1 and 2, so the numbered lines start at
    // row 3.
    EXPECT_EQ(session.screen.row(3), "line 0");
    window_toggle_wrap(windows);
    display_update_display(windows);
    EXPECT_EQ(session.screen.row(1), row_of(79, 'y') + "$");
    EXPECT_EQ(session.screen.row(2), "line 0");
    // Cutting the long line frees one row: the numbered lines start at row 2, and row 21 shows
    // number 19 instead of 18.
    EXPECT_EQ(session.screen.row(21), "line 19");
    window_toggle_wrap(windows);
    display_update_display(windows);
    EXPECT_EQ(session.screen.row(2), row_of(21, 'y'));
    EXPECT_EQ(session.screen.row(3), "line 0");
    EXPECT_EQ(session.screen.row(21), "line 18");
    // The image tells what the screen shows.
    for (int row = 0; row < 22; row++)
      EXPECT_EQ(the_display[row]->text, session.screen.row(row)) << row;
  }
}

TEST(Display, MovingRowsMovesTheImageToo)
{
  screen_session session(80, 24);
  test_node node(numbered_lines(30));
  window_set_node_of_window(windows, node.get());
  display_update_display(windows);
  display_scroll_display(5, 10, 2);
  EXPECT_EQ(the_display[5]->textlen, 0);
  EXPECT_EQ(the_display[6]->textlen, 0);
  for (int row = 7; row < 12; row++) {
    EXPECT_EQ(the_display[row]->text, "line " + std::to_string(row - 2));
    EXPECT_EQ(session.screen.row(row), the_display[row]->text);
  }
  display_scroll_display(7, 12, -2);
  for (int row = 5; row < 10; row++)
    EXPECT_EQ(the_display[row]->text, "line " + std::to_string(row));
  EXPECT_EQ(the_display[10]->textlen, 0);

  // Outside the image nothing moves.
  display_scroll_display(20, 24, 2);
  EXPECT_EQ(the_display[21]->text, "line 21");
}

TEST(Display, ATerminalThatCannotMoveRowsKeepsThem)
{
  screen_session session(80, 24, false);
  test_node node(numbered_lines(30));
  window_set_node_of_window(windows, node.get());
  display_update_display(windows);
  // The same move as in the test before, here refused for both image and screen, so that the two
  // still agree.
  display_scroll_display(5, 10, 2);
  EXPECT_EQ(the_display[5]->text, "line 5");
  EXPECT_EQ(session.screen.row(5), "line 5");
}

TEST(Display, TypingAheadStopsTheRedraw)
{
  // Static, because the hook is a plain function pointer and its lambda can capture nothing.
  static int rows_left;
  screen_session session(80, 24);
  test_node node(numbered_lines(30));
  window_set_node_of_window(windows, node.get());
  WINDOW *lower = window_make_window(nullptr);
  window_message_in_echo_area("message");
  // Reports no input three times and then input from the fourth question on, which comes with row
  // 3.
  display_input_waiting_hook = [] { return --rows_left < 0 ? 1 : 0; };
  rows_left = 3;
  display_update_display(windows);
  EXPECT_EQ(display_was_interrupted_p, 1);
  EXPECT_EQ(session.screen.row(3), "line 3");  // the row being drawn ends
  EXPECT_EQ(session.screen.row(4), "");
  // Both windows keep their marks, the half-drawn one too, so the next update knows what is left
  // to do.
  EXPECT_TRUE(windows->flags & WF_REDRAW);
  EXPECT_TRUE(lower->flags & WF_REDRAW);
  EXPECT_EQ(session.screen.row(12), "");
  EXPECT_EQ(session.screen.row(23), "message");

  // The hook outlives this test unless it is taken out, and would stop the drawing below.
  display_input_waiting_hook = nullptr;
  display_update_display(windows);
  EXPECT_EQ(display_was_interrupted_p, 0);
  EXPECT_EQ(session.screen.row(12), "line 0");
  EXPECT_EQ(lower->flags & WF_REDRAW, 0);
}

TEST(Display, NothingIsDrawnWhileInhibited)
{
  screen_session session(80, 24);
  test_node node(numbered_lines(30));
  window_set_node_of_window(windows, node.get());
  display_inhibited = 1;
  // An inhibited update reports itself as interrupted and keeps the mark, so the window is still
  // due to be drawn.
  display_update_display(windows);
  EXPECT_EQ(display_was_interrupted_p, 1);
  EXPECT_EQ(session.screen.text(), "");
  EXPECT_TRUE(windows->flags & WF_REDRAW);
}

TEST(Display, AnEmptyNodeShowsBlankRowsAndItsModeLine)
{
  screen_session session(80, 24);
  test_node node("");
  window_set_node_of_window(windows, node.get());
  display_update_display(windows);
  EXPECT_EQ(session.screen.row(0), "");
  EXPECT_EQ(session.screen.row(22), padded("-----Kivo: (manual.kivo)Top, 0 lines --All--"));
}

TEST(Display, TheCursorGoesToPoint)
{
  screen_session session(80, 24);
  test_node node(numbered_lines(40));
  window_set_node_of_window(windows, node.get());
  WINDOW *lower = window_make_window(nullptr);
  lower->pagetop = 10;
  lower->point = node.offset_of("line 12") + 3;
  display_cursor_at_point(lower);
  EXPECT_EQ(session.screen.cursor_y(), lower->first_row + 2);
  EXPECT_EQ(session.screen.cursor_x(), 3);
}

// A screen too small for any window: every write stays on the screen.
TEST(Display, ATinyScreenIsNeverWrittenOutside)
{
  // Both are static so that the check, which captures nothing, can use them.
  static int height;
  static bool outside;
  for (height = 1; height <= 4; height++) {
    screen_session session(40, height);
    // Saves the model's own hooks; the check below then replaces the logging move and passes on to
    // the saved one.
    write_log::install();
    outside = false;
    auto check = [](int, int y) {
      if (y < 0 || y >= height)
        outside = true;
      write_log::model_goto(0, y);
    };
    terminal_goto_xy_hook = check;
    test_node node(numbered_lines(10));
    window_set_node_of_window(windows, node.get());
    // Even four rows are too few to split the window, and the attempt gives null.
    EXPECT_EQ(window_make_window(nullptr), nullptr);
    window_message_in_echo_area("small");
    display_update_display(windows);
    display_cursor_at_point(windows);
    EXPECT_EQ(session.screen.row(height - 1), "small") << height;
    // The first block reaches row 3, which exists only at height 4; the second would start at row
    // -1 at every height.
    display_scroll_display(0, 3, 1);
    display_scroll_display(1, 5, -2);
    EXPECT_FALSE(outside) << height;
  }
}

TEST(Display, ARowHoldingAnEscapeIsClearedFirst)
{
  static int clears_of_row_0;
  screen_session session(80, 24);
  for (const char *text : {"\033[1mbold\033[0m\n", "bold\n"}) {
    test_node node(text);
    window_set_node_of_window(windows, node.get());
    display_update_display(windows);
    EXPECT_EQ(session.screen.row(0), "bold");
    // Installed after the first drawing, so only the redraw of an unchanged row is counted.
    write_log::install();
    // Static for the lambda's sake, and therefore set in the first pass only; the hook is put back
    // below, so the value holds for the second.
    static void (*model_clear)() = terminal_clear_to_eol_hook;
    terminal_clear_to_eol_hook = [] {
      // The clear hook is given no position, so the row of the last logged move tells which row is
      // cleared.
      if (write_log::row == 0)
        clears_of_row_0++;
      model_clear();
    };
    clears_of_row_0 = 0;
    windows->flags |= WF_REDRAW;
    display_update_display(windows);
    EXPECT_EQ(clears_of_row_0, text[0] == '\033' ? 1 : 0) << testing::PrintToString(text);
    terminal_clear_to_eol_hook = model_clear;
    // The session outlives the pass, so the model's hooks must be back before install() saves them
    // again.
    terminal_goto_xy_hook = write_log::model_goto;
    terminal_put_text_hook = write_log::model_put;
  }
}
