// Line starts, logical lines and the columns of point's line.
#include <gtest/gtest.h>

#include <clocale>

#include "layout-fixture.h"

using std::string;

namespace {

// Checks the tables that tie a window's text to the screen: the byte where each screen line
// starts, the logical line it belongs to, and the character shown in each column of point's line.
// A test wraps its text in a text_window and fills line_starts and log_line_no with
// calculate_line_starts. It then sets point and asks for the column map or for a single column or
// line end. All these results are kept in the window itself, so one test can move point or change
// the flags and look at the same tables again.
std::vector<long> starts_of(text_window &w)
{
  std::vector<long> starts;
  for (long i = 0; i < w.win()->line_count; i++)
    starts.push_back(w.win()->line_starts[i] - w.at(0));
  return starts;
}

// Reads line_count entries, which leaves out the closing zero entry that follows them.
std::vector<int> logical_of(text_window &w)
{
  return std::vector<int>(w.win()->log_line_no, w.win()->log_line_no + w.win()->line_count);
}

}  // namespace

TEST(LineStarts, RecordEveryLineTheUncountedLastOneIncluded)
{
  // Width 5 leaves four columns for text, so the first line breaks after "abcd" and "efg" starts
  // at 4. "last" has no newline, yet it has an entry here, although process_node_text would not
  // count it.
  text_window w("abcdefg\nhi\nlast", 5);
  calculate_line_starts(w.win());
  EXPECT_EQ(starts_of(w), (std::vector<long>{0, 4, 8, 11}));
  EXPECT_EQ(logical_of(w), (std::vector<int>{0, 0, 1, 2}));
  // The tables are closed at index line_count by a null start and a logical number of 0.
  EXPECT_EQ(w.win()->line_starts[4], nullptr);
  EXPECT_EQ(w.win()->log_line_no[4], 0);

  // Truncation keeps "abcdefg" on one row, so the start at 4 goes away while 8 and 11 stay.
  w.win()->flags = WF_TRUNCATE;
  recalculate_line_starts(w.win());
  EXPECT_EQ(starts_of(w), (std::vector<long>{0, 8, 11}));
  EXPECT_EQ(logical_of(w), (std::vector<int>{0, 1, 2}));
}

TEST(LineStarts, GrowPastTheFirstHundredLines)
{
  string text;
  for (int i = 0; i < 1000; i++)
    text += "line\n";
  text_window w(text, 80);
  calculate_line_starts(w.win());
  ASSERT_EQ(w.win()->line_count, 1000);
  EXPECT_EQ(w.win()->line_starts[999] - w.at(0), 999 * 5);
  EXPECT_EQ(w.win()->log_line_no[999], 999);
  EXPECT_EQ(w.win()->line_starts[1000], nullptr);
}

TEST(LineStarts, NoNodeNoLines)
{
  text_window w("abc");
  w.win()->node = nullptr;
  calculate_line_starts(w.win());
  EXPECT_EQ(w.win()->line_count, 0);
  EXPECT_EQ(w.win()->line_starts, nullptr);
  EXPECT_EQ(window_physical_lines(nullptr), 0);
}

TEST(LineStarts, LogicalToPhysical)
{
  // Physical lines 0-1 are logical 0, 2 is 1, 3-5 are 2, 6 is 3.
  text_window w("abcdefg\nhi\nabcdefghij\nz", 5);
  calculate_line_starts(w.win());
  ASSERT_EQ(logical_of(w), (std::vector<int>{0, 0, 1, 2, 2, 2, 3}));
  struct {
    long logical;
    unsigned physical;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 6}, {7, 7}, {8, 0}};
  // Logical 7 equals the number of screen lines and comes back as 7; 8 lies beyond that and gives
  // 0.
  for (const auto &c : cases)
    EXPECT_EQ(window_log_to_phys_line(w.win(), c.logical), c.physical) << c.logical;
  // Counts the lines of the node's text, not the window's rows: three newlines and the unended "z"
  // make 4, where the window has 7 rows.
  EXPECT_EQ(window_physical_lines(w.win()->node), 4);
}

TEST(LineMap, ColumnsOfPointsLine)
{
  // Columns: a 0, TAB 1-7, b 8, ^A 9-10, the tag none, c 11, newline 12.
  string text = string("a\tb\001\0\b[t\0\b]c\nnext", 18);
  text_window w(text, 80);
  calculate_line_starts(w.win());
  w.win()->point = 2;
  window_compute_line_map(w.win());
  const LINE_MAP &map = w.win()->line_map;
  // The index is a column and the value a byte offset. The tag's bytes, 4 to 10, take no column,
  // so the values jump from 3 to 11.
  EXPECT_EQ(std::vector<long>(map.map, map.map + map.used),
            (std::vector<long>{0, 1, 1, 1, 1, 1, 1, 1, 2, 3, 3, 11, 12}));

  struct {
    long offset;
    int column;
    // Offset of the character that answered, which differs from the one asked for when that has no
    // column of its own: 50, past the line, gives the newline at 12.
    long shown;
  } cases[] = {
    // A character of several columns answers its last one.
    {0, 0, 0}, {1, 7, 1}, {2, 8, 2}, {3, 10, 3},
    // Inside the tag: the character before it.
    {5, 10, 3}, {11, 11, 11}, {12, 12, 12}, {50, 12, 12},
  };
  for (const auto &c : cases) {
    long shown = -1;
    EXPECT_EQ(window_point_to_column(w.win(), c.offset, &shown), c.column) << c.offset;
    EXPECT_EQ(shown, c.shown) << c.offset;
  }
}

TEST(LineMap, ColumnsOfWideAndCombiningCharacters)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // Columns: a 0, the wide character 1-2, e 3 with its accent in no column,
  // ESC as ^[ 4-5, b 6, newline 7.
  string text = "a\xe6\x97\xa5" "e\xcc\x81\033b\n";
  text_window w(text, 80);
  calculate_line_starts(w.win());
  window_compute_line_map(w.win());
  const LINE_MAP &map = w.win()->line_map;
  EXPECT_EQ(std::vector<long>(map.map, map.map + map.used),
            (std::vector<long>{0, 1, 1, 4, 7, 7, 8, 9}));
  EXPECT_EQ(window_end_of_line(w.win()), 9);
  EXPECT_EQ(window_point_to_column(w.win(), 9, nullptr), 7);
  // The accent shows in the column of its letter.
  long shown = -1;
  EXPECT_EQ(window_point_to_column(w.win(), 5, &shown), 3);
  EXPECT_EQ(shown, 4);
  // The locale belongs to the whole process and these tests have no TearDown, so it is put back by
  // hand.
  setlocale(LC_ALL, "C");
}

TEST(LineMap, KeptWhilePointStaysOnItsLine)
{
  text_window w("abc\ndef\n", 80);
  calculate_line_starts(w.win());
  w.win()->point = 1;
  window_compute_line_map(w.win());
  EXPECT_EQ(w.win()->line_map.nline, 0u);
  w.win()->line_map.map[0] = 42;  // would be rebuilt, were it not kept
  w.win()->point = 2;
  window_compute_line_map(w.win());
  EXPECT_EQ(w.win()->line_map.map[0], 42);
  w.win()->point = 5;
  window_compute_line_map(w.win());
  EXPECT_EQ(w.win()->line_map.nline, 1u);
  EXPECT_EQ(w.win()->line_map.map[0], 4);
  window_line_map_init(w.win());
  EXPECT_EQ(w.win()->line_map.used, 0u);
}

TEST(LineMap, AnOffsetBeforeTheLineIsColumnZero)
{
  text_window w("abc\ndef\n", 80);
  calculate_line_starts(w.win());
  w.win()->point = 5;
  long shown = -1;
  EXPECT_EQ(window_point_to_column(w.win(), 1, &shown), 0);
  // The result argument is left untouched in this case, so a caller has to give it a value
  // beforehand.
  EXPECT_EQ(shown, -1);
}

TEST(LineMap, EndOfLogicalLineAcrossWrappedLines)
{
  text_window w("abcdefg\nxy", 5);
  calculate_line_starts(w.win());
  struct {
    // The end is the newline's offset, 7, even from the first of two wrapped rows. The last line
    // has no newline, so its end is its last character, "y" at 9, not the text's length of 10.
    long point, end;
  } cases[] = {{0, 7}, {5, 7}, {8, 9}, {9, 9}};
  for (const auto &c : cases) {
    w.win()->point = c.point;
    EXPECT_EQ(window_end_of_line(w.win()), c.end) << c.point;
  }
  // One screen line only, without phys.
  EXPECT_EQ(window_scan_line(w.win(), 0, 0, nullptr, nullptr), 4);
}

TEST(LineMap, EmptyText)
{
  text_window w("", 80);
  calculate_line_starts(w.win());
  EXPECT_EQ(w.win()->line_count, 0);
  EXPECT_EQ(window_line_of_point(w.win()), 0);
  EXPECT_EQ(window_end_of_line(w.win()), 0);
  EXPECT_EQ(window_point_to_column(w.win(), 0, nullptr), 0);
}

TEST(LineMap, GivesBackWhatALongTruncatedLineTookOnceItIsLeft)
{
  const size_t long_line = 200000;
  text_window w("short\n" + std::string(long_line, 'x') + "\nshort again\n", 80, WF_TRUNCATE);
  calculate_line_starts(w.win());
  const LINE_MAP &map = w.win()->line_map;
  w.win()->point = 0;
  window_compute_line_map(w.win());
  const unsigned short_size = map.size;

  w.win()->point = 6 + 1000;
  window_compute_line_map(w.win());
  ASSERT_EQ(map.nline, 1u);
  // The map covers the whole line, not just the 80 columns on screen: 200000 characters and the
  // newline.
  EXPECT_EQ(map.used, long_line + 1);
  EXPECT_GE(map.size, long_line + 1);
  EXPECT_EQ(window_point_to_column(w.win(), w.win()->point, nullptr), 1000);

  // The short line after it, and the one before: no more room than a short
  // line took before the long one.
  for (long point : {static_cast<long>(6 + long_line + 1), 0L}) {
    w.win()->point = point;
    window_compute_line_map(w.win());
    // "short again" and its newline take 12 columns, "short" and its newline 6.
    EXPECT_EQ(map.used, point ? 12u : 6u);
    EXPECT_LE(map.size, short_size) << point;
  }
}
