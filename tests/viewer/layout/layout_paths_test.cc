// The layout's ways agree: runs of plain ASCII taken whole and UTF-8
// decoded in place hand over the very lines that the walk one character at
// a time through the locale's iterator does, and the layout for the line
// starts alone the same lines without their printed forms.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "layout-paths.h"

namespace {

using layout_paths::way;
using std::string;

class LayoutPaths : public testing::Test {
protected:
  void TearDown() override
  {
    display_layout_reset_settings();
    setlocale(LC_ALL, "C");
  }
};

string repeated(const string &piece, int n)
{
  string text;
  for (int i = 0; i < n; i++)
    text += piece;
  return text;
}

const string texts[] = {
    "",
    "plain words on a line\nand another\n",
    repeated("abcdefghij", 30) + "\nshort\n" + repeated("x", 79) + "\n" + repeated("y", 80),
    "tabs\tand\tmore\ttabs\t\t\tend\n\tleading\n",
    "controls \001\002\037\177 and CR\r here\n",
    string("NUL \0 inside\n", 13),
    string("a tag \0\b[image src=\"x.png\"\0\b] in text, and one \0\b[unclosed\n", 60),
    "colour \033[1mbold\033[0m \033[1;31mred\033[m and \033[38;5;196mmore\033[0m\n",
    "other escapes \033]2;title\007 \033]52;c;aGk=\033\\ \033[2J\033[H \033[1\n",
    "C1 bytes \x9b" "2J \x85 \x90x\x9c and Latin-1 \xe9t\xe9 \xff\n",
    "UTF-8: h\xc3\xa9llo w\xc3\xb6rld, \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n",
    "wide \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e and \xe4\xb8\xad\xe6\x96\x87 here.\n" +
        repeated("\xe6\x97\xa5", 60) + "\n",
    "four bytes \xf0\x9f\x98\x80\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf\n",
    "combining " + repeated("e\xcc\x81", 50) + "\n",
    "C1 as characters \xc2\x9b" "2J \xc2\x85 and a line separator \xe2\x80\xa8 here\n",
    // Not well formed: overlong forms, surrogates, beyond U+10FFFF, stray
    // continuation bytes and lead bytes that never begin a character.
    "overlong \xc0\x80 \xc1\xbf \xe0\x80\x80 \xf0\x80\x80\x80\n",
    "surrogate \xed\xa0\x80 \xed\xbf\xbf and beyond \xf4\x90\x80\x80 \xf5\x80\x80\x80 \xf8\x88\x80\x80\x80\n",
    "stray \x80\xbf lead \xc3 \xe6\x97 \xf0\x9f\x98 mid-text\n",
    "cut at the end \xe6\x97",
    "cut at the end \xf0\x9f\x98",
    "\xc3",
    "no newline at the end, and \xe6\x97\xa5 wide",
    repeated("\xe6\x97\xa5" "a", 45) + "\n" + repeated("a\t\xe6\x97\xa5\001", 20) + "\n",
    "mixed \xd0\xaf\t\xe6\x97\xa5\033[1m\xc3\xa9\033[0m\x9b\xe2\x80\xa8\001" +
        repeated("wrap me ", 15) + "\n",
};

}  // namespace

TEST_F(LayoutPaths, EveryWayHandsOverTheSameLines)
{
  const int widths[] = {1, 2, 3, 4, 7, 13, 80};
  for (const char *locale : {"C", "C.UTF-8"}) {
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr);
    for (int settings = 0; settings < 8; settings++) {
      raw_escapes_p = settings & 1;
      ISO_Latin_p = (settings >> 1) & 1;
      show_malformed_multibyte_p = (settings >> 2) & 1;
      for (const string &text : texts)
        for (int width : widths)
          for (int flags : {0, static_cast<int>(WF_TRUNCATE)})
            for (long from : {0L, static_cast<long>(text.size() / 2)}) {
              screenheight = 1000;
              const string context = string(locale) + ", settings " + std::to_string(settings) +
                                     ", width " + std::to_string(width) + ", flags " +
                                     std::to_string(flags) + ", from " + std::to_string(from) +
                                     ": " + testing::PrintToString(text);
              EXPECT_EQ(layout_paths::transcript(text, from, width, flags, way::fast),
                        layout_paths::transcript(text, from, width, flags, way::by_character))
                  << context;
              EXPECT_EQ(layout_paths::transcript(text, from, width, flags, way::starts, false),
                        layout_paths::transcript(text, from, width, flags, way::fast, false))
                  << context;
            }
    }
  }
}

// A text much longer than a screen line, in both locales: the runs of ASCII
// that the faster way takes whole end where the walk would end them.
TEST_F(LayoutPaths, LongRunsOfASCIIBreakWhereTheWalkBreaksThem)
{
  const string text = repeated("0123456789abcdef", 1000) + "\n" + repeated("x ", 3000);
  for (const char *locale : {"C", "C.UTF-8"}) {
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr);
    for (int width : {8, 9, 80, 81, 200}) {
      string fast = layout_paths::transcript(text, 0, width, 0, way::fast);
      EXPECT_EQ(fast, layout_paths::transcript(text, 0, width, 0, way::by_character))
          << locale << " " << width;
      EXPECT_EQ(layout_paths::transcript(text, 0, width, 0, way::starts, false),
                layout_paths::transcript(text, 0, width, 0, way::fast, false))
          << locale << " " << width;
      EXPECT_GT(fast.size(), text.size()) << "every line handed over";
    }
  }
}
