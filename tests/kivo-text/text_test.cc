// Text beyond ASCII in the built reader, in a UTF-8 locale as a new user has
// it: every character takes the columns the locale gives it, in the rows, the
// cursor's column and the mode line; and the whole text shows, its last line
// too.
#include <gtest/gtest.h>

#include <string>

#include "kivo-pty.h"
#include "pty-steps.h"

namespace {

using std::string;

const char utf8[] = "LC_ALL=C.UTF-8";
const char view_file[] = "\x18\x06";  // C-x C-f

string repeated(const string &piece, int n)
{
  string text;
  for (int i = 0; i < n; i++)
    text += piece;
  return text;
}

const string wide = "\xe6\x97\xa5";         // 日, two columns
const string accented = "e\xcc\x81";        // e and a combining accent, one column
const string wide_line = "Wide: \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e and \xe4\xb8\xad\xe6\x96\x87 here.";

class Text : public testing::Test {
protected:
  void TearDown() override
  {
    kivo.send("q");
    EXPECT_TRUE(kivo.wait_for_exit()) << kivo.text();
    EXPECT_EQ(kivo.exit_status(), 0);
  }

  void start(const std::vector<fixture::Node> &nodes, std::vector<string> options = {})
  {
    kivo.write_document("doc", nodes);
    options.insert(options.begin(), {"--file", "doc"});
    ASSERT_TRUE(kivo.start(options, {utf8}));
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  kivo_pty kivo{100, 24};
};

TEST_F(Text, WideCharactersWrapWholeAndCombiningMarksTakeNoColumn)
{
  start({fixture::plain_node("Top", "\n" + repeated(wide, 60) + "\n" + repeated(accented, 50) +
                                        "\n" + repeated("x", 98) + wide + "y\nend\n")});
  // 49 wide characters and the mark fill 99 columns; the 50th goes whole to
  // the next row with the other ten.
  EXPECT_TRUE(kivo.wait_for_row(2, repeated(wide, 49) + "\\")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(3, repeated(wide, 11))) << kivo.text();
  // Fifty accented letters are fifty columns: one row.
  EXPECT_TRUE(kivo.wait_for_row(4, repeated(accented, 50))) << kivo.text();
  // Two columns left before the mark's: the wide character does not fit.
  EXPECT_TRUE(kivo.wait_for_row(5, repeated("x", 98) + "\\")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(6, wide + "y")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(7, "end")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (doc)Top, ")) << kivo.text();
}

TEST_F(Text, TheCursorGoesByColumns)
{
  start({fixture::plain_node("Top", "\n" + wide_line + "\nnext line is longer than that\n")});
  // Row 2 is the line of wide characters: W0 i1 d2 e3 :4 5 日6 本8 語10 a13
  // n14 d15 中17 文19 h22 e23 r24 e25 .26, its end 27.
  struct {
    string keys;
    int x, y;
  } steps[] = {
      {"\x0e\x0e", 0, 2},
      {"\x05", 27, 2},                             // C-e
      {"\x01" + repeated("\x06", 6), 6, 2},        // C-a, then C-f six times: on 日
      {"\x06", 8, 2},                              // the next character is two columns on
      {"\x06\x06", 12, 2},                          // past 語 to the blank after it
      {"\x02", 10, 2},                             // C-b: on 語, shown from its first column
      // C-n keeps the goal column, 語's last: column 11 of the next line;
      // C-p goes back to the character shown there.
      {"\x0e", 11, 3},
      {"\x10", 10, 2},
      // From column 9 of the line below, C-p lands on 本, which holds it.
      {"\x0e\x01" + repeated("\x06", 9), 9, 3},
      {"\x10", 8, 2},
  };
  for (const auto &step : steps)
    EXPECT_TRUE(lands(kivo, step.keys, "(doc)Top", step.x, step.y)) << testing::PrintToString(step.keys);
}

TEST_F(Text, ModeLinesReachTheEdgeByColumns)
{
  // Seven wide characters in one node's name, 42 in the other's: one more
  // than the mode line has room for.
  const string name = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x8e\xe3\x83\xbc\xe3\x83\x89";
  const string long_name = repeated(wide, 42);
  fixture::Node first = fixture::linked_node(name, "Next: " + long_name + ",  Up: (dir)", "\nOne.\n");
  fixture::Node second = fixture::linked_node(long_name, "Prev: " + name + ",  Up: (dir)", "\nTwo.\n");
  kivo.write_document("docs", {first, second});
  ASSERT_TRUE(kivo.start({"--file", "docs", "--node", name}, {utf8}));
  // 17 + 14 + 17 columns, then the padding to column 100. The long name
  // in the header line wraps it to a second row.
  const string mode_line = "-----Kivo: (docs)" + name + ", 4 lines --All--";
  EXPECT_TRUE(kivo.wait_for_row(22, mode_line + string(100 - 48, '-'))) << kivo.row(22);
  EXPECT_TRUE(kivo.inverse(99, 22));
  kivo.send("n");
  // 17 columns and 41 wide characters: the 42nd would cross the edge.
  EXPECT_TRUE(kivo.wait_for_row(22, "-----Kivo: (docs)" + repeated(wide, 41) + "-")) << kivo.row(22);
  EXPECT_TRUE(kivo.inverse(99, 22));
}

TEST_F(Text, TheLastLineOfATextWithoutANewlineShows)
{
  kivo.write("two-lines", "hello\nworld");
  kivo.write("plain", "\x1f\nFile: plain,  Node: Top,  Up: (dir)\n\nthe last words \xe6\x97\xa5");
  start({fixture::plain_node("Top", "\nA node.\n")});
  kivo.send(string(view_file) + "two-lines\r");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (two-lines)*, 2 lines")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(0, "hello")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(1, "world")) << kivo.text();
  kivo.send("g(plain)Top\r");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (plain)Top, 3 lines")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(2, "the last words " + wide)) << kivo.text();
}

}  // namespace
