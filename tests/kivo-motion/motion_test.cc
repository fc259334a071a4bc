// Point motion and scrolling in the built reader, driven by keys in a
// pseudo-terminal as a user drives it: where the text and the cursor end up
// and what the mode line says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

const char header[] = "File: doc,  Node: Top,  Up: (dir)";

// The node Top: its header, a blank line, then "line 0" to "line N-1", so
// that screen line k (from 2 on) shows "line k-2".
std::vector<fixture::Node> numbered_node(int lines)
{
  fixture::Node top;
  top.name = "Top";
  top.body = "\n";
  for (int i = 0; i < lines; i++)
    top.body += "line " + std::to_string(i) + "\n";
  return {top};
}

std::vector<fixture::Node> node_of(const std::string &body)
{
  fixture::Node top;
  top.name = "Top";
  top.body = body;
  return {top};
}

bool starts_with(const std::string &text, const std::string &prefix)
{
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Keys typed and what the screen shows then.
struct keys_and_screen {
  const char *keys;
  std::string top_row;   // row 0
  const char *location;  // as the mode line shows it, or null: not looked at
  const char *message;   // the echo area, or null: not looked at
};

// Keys typed and where the cursor goes.
struct keys_and_cursor {
  const char *keys;
  int x, y;
};

class Motion : public testing::Test {
protected:
  // Starts the reader at this size on the document's Top node.
  void start(const std::vector<fixture::Node> &nodes, std::vector<std::string> options = {},
             std::vector<std::string> env = {})
  {
    kivo.write_document("doc", nodes);
    options.insert(options.begin(), {"--file", "doc"});
    ASSERT_TRUE(kivo.start(options, env));
    ASSERT_TRUE(kivo.wait_for_row(0, header)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  std::string location_is(const char *location) const
  {
    return std::string("-----Kivo: (doc)Top, ") + std::to_string(line_count) + " lines --" +
           location + "--";
  }

  void expect_screens(const std::vector<keys_and_screen> &cases)
  {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.keys);
      kivo.send(c.keys);
      EXPECT_TRUE(kivo.wait_until([&] {
        return kivo.row(0) == c.top_row &&
               (!c.location || starts_with(kivo.mode_line(), location_is(c.location))) &&
               (!c.message || kivo.echo_area() == c.message);
      })) << kivo.text();
    }
  }

  void expect_cursors(const std::vector<keys_and_cursor> &cases)
  {
    for (const auto &c : cases) {
      kivo.send(c.keys);
      EXPECT_TRUE(kivo.wait_until([&] { return kivo.cursor_x() == c.x && kivo.cursor_y() == c.y; }))
          << c.keys << ": at " << kivo.cursor_x() << "," << kivo.cursor_y() << "\n" << kivo.text();
    }
  }

  kivo_pty kivo;
  int line_count = 0;  // of the node shown
};

TEST_F(Motion, PagingALongNodeForwardAndBackward)
{
  line_count = 102;
  start(numbered_node(100));
  // A page is the window's 22 rows less two lines kept in view.
  expect_screens({
      {" ", "line 18", "19%", nullptr},
      {" ", "line 38", "39%", nullptr},
      {"\x7f", "line 18", "19%", nullptr},
      {"\x7f", header, "Top", nullptr},
      // The same within the node only, to its last page and beyond.
      {"\x16", "line 18", "19%", nullptr},
      {"\x16\x16\x16", "line 78", "Bot", nullptr},
      {"\x16", "line 98", "Bot", nullptr},
      {"\x16", "line 98", "Bot", "You are already at the last page of this node."},
      {"\x1bv", "line 78", "Bot", nullptr},
      {"\x1bv\x1bv\x1bv\x1bv", header, "Top", nullptr},
      {"\x1bv", header, "Top", "You are already at the first page of this node."},
  });
  // A page that takes point's line out of view puts the cursor on the new
  // top line; paging back puts it at the start of the top line.
  expect_cursors({{"\x0e\x0e\x0e\x0e\x0e", 0, 5}, {" ", 0, 0}, {"\x0e\x0e\x0e", 0, 3}, {"\x7f", 0, 0}});
  EXPECT_EQ(kivo.row(0), header);
}

TEST_F(Motion, ATwoRowWindowPagesALineAtATime)
{
  kivo_pty small(80, 4);
  small.write_document("doc", numbered_node(10));
  ASSERT_TRUE(small.start({"--file", "doc"}));
  ASSERT_TRUE(small.wait_for_row(0, header)) << small.text();
  const std::pair<const char *, const char *> pages[] = {
      {" ", ""}, {" ", "line 0"}, {" ", "line 1"}, {"\x7f", "line 0"}, {"\x7f", ""},
  };
  for (const auto &[keys, top_row] : pages) {
    small.send(keys);
    EXPECT_TRUE(small.wait_until([&] { return small.row(0) == top_row; }))
        << keys << " " << top_row << "\n" << small.text();
  }
}

TEST_F(Motion, APageSizeSetOnceServesLaterPagesLinesScrollOneByOne)
{
  line_count = 102;
  start(numbered_node(100), {"--vi-keys"});
  expect_screens({
      // scroll-forward-page-only-set-window with 5, then plain pages.
      {"5z", "line 3", nullptr, nullptr},
      {"z", "line 8", nullptr, nullptr},
      {"f", "line 13", nullptr, nullptr},
      {"b", "line 8", nullptr, nullptr},
      // down-line and up-line.
      {"e", "line 9", nullptr, nullptr},
      {"3e", "line 12", nullptr, nullptr},
      {"y", "line 11", nullptr, nullptr},
      // Half a 24-row screen, then a half-screen size set to 4.
      {"d", "line 23", nullptr, nullptr},
      {"u", "line 11", nullptr, nullptr},
      {"4d", "line 15", nullptr, nullptr},
      {"u", "line 11", nullptr, nullptr},
  });
}

TEST_F(Motion, TheStartAndEndOfTheNode)
{
  line_count = 102;
  start(numbered_node(100));
  // The last line is brought into view, centred.
  expect_screens({{"e", "line 89", "Bot", nullptr}});
  // On the last byte: the newline that ends the last line.
  expect_cursors({{"", 7, 10}});
  expect_screens({{"b", header, "Top", nullptr}});
  expect_cursors({{"", 0, 0}});
}

TEST_F(Motion, MovingToAWindowLineAndRedrawingAroundTheCursor)
{
  line_count = 102;
  start(numbered_node(100));
  expect_cursors({
      {"\x1br", 0, 11},
      {"\x15" "3\x1br", 0, 3},
      {"\x1b-\x1br", 0, 21},
      {"\x15-30\x1br", 0, 0},
  });
  // The cursor's line to the first row, then to the last as far as the top
  // line can move.
  expect_screens({{"\x1br\x15" "0\x0c", "line 9", nullptr, nullptr}});
  expect_cursors({{"", 0, 0}});
  expect_screens({{"\x15-1\x0c", header, nullptr, nullptr}});
  expect_cursors({{"", 0, 11}});
}

TEST_F(Motion, LinesCharactersAndWordsOverUtf8Text)
{
  start(node_of("\nGrüße aus Köln, naïve café.\nÆble og øl på bordet\n"), {}, {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(kivo.row(2), "Grüße aus Köln, naïve café.");
  expect_cursors({
      {"\x0e\x0e", 0, 2},
      // One character at a time, however many bytes it has.
      {"\x06\x06", 2, 2},
      {"\x06", 3, 2},
      {"\x02", 2, 2},
      // Words: the start of the next one, over punctuation and lines.
      {"\x1b" "f", 6, 2},
      {"\x1b" "f", 10, 2},
      {"\x1b" "f", 16, 2},
      {"\x1b" "f\x1b" "f", 0, 3},
      {"\x1b" "f\x1b" "f", 8, 3},
      {"\x1b" "b", 5, 3},
      {"\x1b" "b\x1b" "b", 22, 2},
      {"\x1b" "b", 16, 2},
      {"\x1b" "b", 10, 2},
      // Columns, not bytes, carry over to the next line.
      {"\x0e", 10, 3},
      {"\x10", 10, 2},
      // The ends of the line.
      {"\x05", 27, 2},
      {"\x01", 0, 2},
  });
}

TEST_F(Motion, VerticalMotionKeepsItsColumnAcrossAShortLine)
{
  start(node_of("\nA line long enough to aim in\nshort\nanother line as long as it\n"));
  expect_cursors({
      {"\x0e\x0e\x15" "10\x06", 10, 2},
      {"\x0e", 5, 3},
      {"\x0e", 10, 4},
      {"\x10\x10", 10, 2},
      // Any other command starts a new column.
      {"\x0e\x02", 4, 3},
      {"\x0e", 4, 4},
  });
}

}  // namespace
