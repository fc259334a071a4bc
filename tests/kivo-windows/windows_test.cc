// The window commands of the built reader, driven in a pseudo-terminal by
// the keys a user presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

using fixture::node;

const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";
const char top_header[] = "File: doc,  Node: Top,  Up: (dir)";

// Keys of the default bindings.
const char split[] = "\x18" "2";
const char delete_window[] = "\x18" "0";
const char keep_one[] = "\x18" "1";
const char next_window[] = "\x18o";
const char grow[] = "\x18^";
const char tile[] = "\x18t";
const char toggle_wrap[] = "\x18w";
const char scroll_other[] = "\x1b\x16";
const char scroll_other_backward[] = "\x1b\x1b[5~";  // ESC PageUp

// "line 0" to "line 59": physical line n + 2 of the node, after the header
// line and an empty one.
std::string sixty_lines()
{
  std::string text = "\n";
  for (int i = 0; i < 60; i++)
    text += "line " + std::to_string(i) + "\n";
  return text;
}

class Windows : public testing::Test {
protected:
  void start(const std::string &body = sixty_lines())
  {
    kivo.write_document("doc", {node("Top", body)});
    ASSERT_TRUE(kivo.start({"--file", "doc"}));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  // Types KEYS and waits until the mode lines stand on ROWS.
  void expect_mode_lines(const std::string &keys, const std::vector<int> &rows)
  {
    kivo.send(keys);
    EXPECT_TRUE(kivo.wait_until([&] { return kivo.mode_line_rows() == rows; }))
        << keys << "\n" << kivo.text();
  }

  void expect_message(const std::string &keys, const std::string &message)
  {
    kivo.send(keys);
    EXPECT_TRUE(kivo.wait_for_echo_area(message)) << keys << "\n" << kivo.text();
  }

  // The active window is the one whose first row holds the cursor, point
  // being at the start of the window's top line.
  void expect_cursor_row(int row)
  {
    EXPECT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == row; }))
        << "cursor on row " << kivo.cursor_y() << ", not " << row << "\n" << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(Windows, SplittingGivesTheLowerHalfToANewWindowOnTheSameNode)
{
  start();
  expect_mode_lines(split, {11, 22});
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(12, top_header)) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (doc)Top, "))
      << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(1, "-----Kivo: (doc)Top, "))
      << kivo.text();
  // The window split stays the active one.
  expect_cursor_row(0);
}

TEST_F(Windows, AWindowTooSmallToSplitIsReported)
{
  start();
  // 22 rows become 11, then 6, then 3, which cannot be halved.
  expect_mode_lines(split, {11, 22});
  expect_mode_lines(split, {6, 11, 22});
  expect_mode_lines(split, {3, 6, 11, 22});
  expect_message(split, "Resulting window would be too small.");
  EXPECT_EQ(kivo.mode_line_rows(), (std::vector<int>{3, 6, 11, 22}));
}

TEST_F(Windows, DeletingAWindowGivesItsRowsToItsNeighbour)
{
  start();
  expect_message(delete_window, "Cannot delete the last window.");
  expect_mode_lines(split, {11, 22});
  kivo.send(next_window);
  expect_cursor_row(12);
  expect_mode_lines(delete_window, {22});
  expect_cursor_row(0);
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
}

TEST_F(Windows, NextWindowStepsDownTheChainAndRoundToTheTop)
{
  start();
  expect_message(next_window, "Only one window.");
  expect_mode_lines(std::string(split) + split, {6, 11, 22});
  kivo.send(next_window);
  expect_cursor_row(7);
  // Two windows on from the second: round past the last to the first.
  kivo.send(std::string("\x15" "2") + next_window);
  expect_cursor_row(0);
  // A negative count goes the other way: from the first to the last.
  kivo.send(std::string("\x15-") + next_window);
  expect_cursor_row(12);
  // Whole rounds, however many, come back where they began: 2147483647 is
  // one step past a multiple of three, either way.
  kivo.send(std::string("\x15" "2147483647") + next_window);
  expect_cursor_row(0);
  kivo.send(std::string("\x15-2147483647") + next_window);
  expect_cursor_row(12);
}

TEST_F(Windows, KeepingOneWindowDeletesAllTheOthers)
{
  start();
  expect_mode_lines(std::string(split) + split, {6, 11, 22});
  kivo.send(next_window);
  expect_cursor_row(7);
  expect_mode_lines(keep_one, {22});
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(21, "line 19")) << kivo.text();
  expect_cursor_row(0);
  // With one window there is nothing to delete.
  expect_mode_lines(keep_one, {22});
}

TEST_F(Windows, GrowingTakesRowsFromTheNeighbourTilingSharesThemOut)
{
  start();
  expect_mode_lines(split, {11, 22});
  expect_mode_lines(std::string("\x15" "3") + grow, {14, 22});
  // A shrink gives the rows back.
  expect_mode_lines(std::string("\x15-2") + grow, {12, 22});
  // A grow that would leave the neighbour fewer than 3 rows is refused.
  expect_mode_lines(std::string("\x15" "9") + grow, {12, 22});
  // 21 rows between two windows: 10 each, the last one the row left over.
  expect_mode_lines(tile, {10, 22});
  EXPECT_TRUE(kivo.wait_for_row(11, top_header)) << kivo.text();
}

TEST_F(Windows, ScrollOtherWindowPagesTheOneBelowOrFromTheLastAbove)
{
  start();
  expect_mode_lines(split, {11, 22});
  // The lower window has 10 rows: a page moves 8 lines.
  kivo.send(scroll_other);
  EXPECT_TRUE(kivo.wait_for_row(12, "line 6")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
  kivo.send(next_window);
  expect_cursor_row(12);
  // From the last window the one above scrolls, by its 11 rows less 2.
  kivo.send(scroll_other);
  EXPECT_TRUE(kivo.wait_for_row(0, "line 7")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(12, "line 6")) << kivo.text();
  kivo.send(scroll_other_backward);
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
  expect_cursor_row(12);
}

TEST_F(Windows, ScrollOtherWindowNeedsAnotherWindow)
{
  start();
  expect_message(scroll_other, "Only one window.");
  EXPECT_TRUE(kivo.wait_for_row(0, top_header)) << kivo.text();
}

TEST_F(Windows, ToggleWrapCutsLongLinesAndWrapsThemAgain)
{
  start("\n" + std::string(100, 'x') + "\nshort\n");
  EXPECT_TRUE(kivo.wait_for_row(2, std::string(79, 'x') + "\\")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(3, std::string(21, 'x'))) << kivo.text();
  kivo.send(toggle_wrap);
  EXPECT_TRUE(kivo.wait_for_row(3, "short")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(2, std::string(79, 'x') + "$")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-$---Kivo: (doc)Top, "))
      << kivo.text();
  kivo.send(toggle_wrap);
  EXPECT_TRUE(kivo.wait_for_row(3, std::string(21, 'x'))) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (doc)Top, "))
      << kivo.text();
}

TEST_F(Windows, ToggleRegexpSaysWhichSearchesComeNext)
{
  start();
  expect_message("R", "Using literal strings for searches.");
  expect_message("R", "Using regular expressions for searches.");
}

}  // namespace
