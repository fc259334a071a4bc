// The driver through its hooks, drawing into the in-memory screen.
#include <gtest/gtest.h>

#include <clocale>

#include "screen-model.h"
#include "terminal.h"

// Runs the driver's operations with the hooks of a screen_model installed, so that what they draw
// lands in cells a test can read back. Making a model takes over the driver and sets the screen
// size; destroying it puts the earlier hooks and size back. Each test therefore keeps its model in
// scope while it draws, then checks text, inverse video, cursor or size through the model and the
// driver's globals.
TEST(ScreenModel, RecordsTextInverseVideoCursorAndBell)
{
  screen_model screen(20, 5);
  terminal_initialize_terminal("anything");
  EXPECT_EQ(terminal_is_dumb_p, 0);
  EXPECT_EQ(screenwidth, 20);
  EXPECT_EQ(screenheight, 5);

  terminal_prep_terminal();
  EXPECT_TRUE(screen.prepared());
  terminal_clear_screen();
  terminal_put_text("first row");
  terminal_goto_xy(0, 4);
  terminal_begin_inverse();
  terminal_put_text("mode line");
  terminal_end_inverse();
  // The count limits the output to "!", which lands in column 9, just after the nine inverse
  // columns of "mode line".
  terminal_write_chars("!?", 1);
  terminal_goto_xy(6, 0);
  // Clearing from column 6 leaves "first " on the row; text() drops the trailing blank.
  terminal_clear_to_eol();
  terminal_goto_xy(3, 2);
  // From row 2 the cursor goes to 3, back to 2 and on to 1, keeping column 3.
  terminal_down_line();
  terminal_up_line();
  terminal_up_line();
  terminal_ring_bell();
  terminal_ring_bell();
  terminal_unprep_terminal();

  EXPECT_FALSE(screen.prepared());
  EXPECT_EQ(screen.text(), "first\n\n\n\nmode line!");
  EXPECT_TRUE(screen.inverse(0, 4));
  EXPECT_TRUE(screen.inverse(8, 4));
  EXPECT_FALSE(screen.inverse(9, 4));
  EXPECT_EQ(screen.cursor_x(), 3);
  EXPECT_EQ(screen.cursor_y(), 1);
  EXPECT_EQ(screen.bells(), 2);
}

TEST(ScreenModel, ColourEscapesTakeNoCellAndTextPastTheEdgeGoes)
{
  screen_model screen(12, 2);
  terminal_put_text("a\033[1mb\033[22mc\033[1;2md\033[me");
  EXPECT_EQ(screen.row(0), "abcde");
  terminal_goto_xy(9, 1);
  terminal_put_text("overflow");
  // Starting at column 9 of 12 leaves three cells, so "ove" fits and the cursor rests at 12, one
  // past the last column.
  EXPECT_EQ(screen.row(1), "         ove");
  EXPECT_EQ(screen.cursor_x(), 12);
}

TEST(ScreenModel, UTF8CharactersTakeOneCellEach)
{
  // The locale decides how bytes form characters. It belongs to the whole process, so the test
  // sets it back at the end, after the model is gone.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  {
    screen_model screen(6, 1);
    terminal_put_text("h\xc3\xa9llo!");
    EXPECT_EQ(screen.cell(1, 0).text, "\xc3\xa9");
    EXPECT_EQ(screen.row(0), "h\xc3\xa9llo!");
  }
  setlocale(LC_ALL, "C");
}

TEST(ScreenModel, WideCharactersTakeTwoCellsCombiningMarksNone)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  {
    screen_model screen(6, 1);
    terminal_put_text("\xe6\x97\xa5xe\xcc\x81y");
    EXPECT_EQ(screen.cell(0, 0).text, "\xe6\x97\xa5");
    // The second half of a wide character is a cell with empty text. With the accent joined to the
    // e, the widths add up to 2 + 1 + 1 + 1, which puts the cursor at 5.
    EXPECT_EQ(screen.cell(1, 0).text, "");
    EXPECT_EQ(screen.cell(2, 0).text, "x");
    EXPECT_EQ(screen.cell(3, 0).text, "e\xcc\x81");
    EXPECT_EQ(screen.cell(4, 0).text, "y");
    EXPECT_EQ(screen.cursor_x(), 5);
  }
  setlocale(LC_ALL, "C");
}

namespace {

// Gives each row its own number as text, so that a row can be recognized after it has moved.
void fill_rows(int height)
{
  for (int y = 0; y < height; y++) {
    terminal_goto_xy(0, y);
    terminal_put_text(std::to_string(y).c_str());
  }
}

}  // namespace

TEST(ScreenModel, BlockScrollMovesOnlyTheBlock)
{
  struct {
    int start, end, amount;
    const char *rows;
  } cases[] = {
    // Rows 5-9 move down two; 10 and 11 are pushed out, 12 on stay.
    {5, 10, 2, "0 1 2 3 4 . . 5 6 7 8 9 12 13"},
    // Rows 5-9 move up two over 3 and 4; 8 and 9 become blank.
    {5, 10, -2, "0 1 2 5 6 7 8 9 . . 10 11 12 13"},
    {0, 14, 0, "0 1 2 3 4 5 6 7 8 9 10 11 12 13"},
  };
  for (const auto &c : cases) {
    screen_model screen(4, 14);
    fill_rows(14);
    terminal_scroll_terminal(c.start, c.end, c.amount);
    // Blank rows are written as a dot, which keeps the position of each row visible in the joined
    // string.
    std::string rows;
    for (int y = 0; y < 14; y++)
      rows += (y ? " " : "") + (screen.row(y).empty() ? std::string(".") : screen.row(y));
    EXPECT_EQ(rows, c.rows) << c.start << " " << c.end << " " << c.amount;
  }
}

TEST(ScreenModel, ATerminalThatCannotScrollIsNeverAskedTo)
{
  screen_model screen(4, 6, false);
  // Initializing is what carries the model's answer about scrolling into terminal_can_scroll.
  terminal_initialize_terminal(nullptr);
  EXPECT_EQ(terminal_can_scroll, 0);
  fill_rows(6);
  terminal_scroll_terminal(0, 4, 1);
  EXPECT_EQ(screen.text(), "0\n1\n2\n3\n4\n5");
}

TEST(ScreenModel, ResizeIsReportedAtTheNextSizeQuery)
{
  screen_model screen(80, 24);
  screen.resize(100, 30);
  EXPECT_EQ(screenwidth, 80);
  terminal_get_screen_size();
  EXPECT_EQ(screenwidth, 100);
  EXPECT_EQ(screenheight, 30);
}

TEST(ScreenModel, RemovingTheModelRestoresTheDriver)
{
  // A width unlike the model's 10, so that the value put back can be told from the one it set.
  screenwidth = 33;
  {
    screen_model screen(10, 10);
    EXPECT_EQ(screenwidth, 10);
    EXPECT_NE(terminal_goto_xy_hook, nullptr);
  }
  EXPECT_EQ(screenwidth, 33);
  EXPECT_EQ(terminal_goto_xy_hook, nullptr);
  EXPECT_EQ(terminal_prep_terminal_hook, nullptr);
}
