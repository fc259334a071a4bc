/*
 * Checks the low-level scanners that measure names, blanks, lines and node separators. The skip
 * functions give a count of bytes from the start of their text, 0 if nothing matches, so the
 * result can be added to the pointer. The searching functions give a position, or -1 if there is
 * none. Those that work on a SEARCH_BINDING take the buffer with a start and an end offset, and
 * the tests cover what happens at the edges of that range.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kivo-utils.h"

namespace {

struct NameCase {
  const char *text;
  int mode;
  long length;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
  *os << "mode " << c.mode << ' ' << testing::PrintToString(std::string(c.text));
}

class NodeCharacters : public testing::TestWithParam<NameCase> {};

TEST_P(NodeCharacters, MeasuresTheName)
{
  EXPECT_EQ(skip_node_characters(GetParam().text, GetParam().mode), GetParam().length);
}

// By default a period ends the name before a blank, a tab or ")", so "Files.txt" counts 9 but
// "Files. More text" 5. Nothing inside the leading parentheses ends it: "(a,b\tc.\n d)Top" counts
// 11 + 3 = 14, while a blank right behind them does, as in "(dir) Top". PN_HEADER lets periods
// pass, PN_MULTILINE newlines, and PN_VERBATIM takes everything. The literal with \x7f is split
// because the "b" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Modes, NodeCharacters,
    testing::Values(NameCase{"Top\nmore", PN_DEFAULT, 3},
                    NameCase{"Files. More text", PN_DEFAULT, 5},
                    NameCase{"Files.txt", PN_DEFAULT, 9},
                    NameCase{"Files.)", PN_DEFAULT, 5},
                    NameCase{"Files.\tx", PN_DEFAULT, 5},
                    NameCase{"node, next", PN_DEFAULT, 4},
                    NameCase{"a\tb", PN_DEFAULT, 1},
                    NameCase{"a\x7f" "b", PN_DEFAULT, 1},
                    NameCase{"two words here", PN_DEFAULT, 14},
                    NameCase{"(dir)Top", PN_DEFAULT, 8},
                    NameCase{"(dir) Top", PN_DEFAULT, 5},
                    NameCase{"(dir).", PN_DEFAULT, 5},
                    NameCase{"(a(b)c)Top", PN_DEFAULT, 10},
                    NameCase{"(a,b\tc.\n d)Top", PN_DEFAULT, 14},
                    NameCase{"(unclosed, all of it", PN_DEFAULT, 20},
                    NameCase{"Top) x", PN_DEFAULT, 6},
                    NameCase{".hidden", PN_DEFAULT, 0},
                    NameCase{"", PN_DEFAULT, 0},
                    NameCase{"Files. More", PN_HEADER, 11},
                    NameCase{"Files. More, next", PN_HEADER, 11},
                    NameCase{"Top\nmore", PN_HEADER, 3},
                    NameCase{"Broken\nname. Rest", PN_MULTILINE, 11},
                    NameCase{"Broken\nname, x", PN_MULTILINE, 11},
                    NameCase{"Any, thing.\tat\nall", PN_VERBATIM, 18}));

TEST(NodeCharacters, NullIsEmpty)
{
  EXPECT_EQ(skip_node_characters(nullptr, PN_DEFAULT), 0);
}

TEST(Whitespace, SkipsTheRightBytes)
{
  EXPECT_EQ(skip_whitespace("  \tx"), 3);
  // The newline stops skip_whitespace; the variant below goes past it.
  EXPECT_EQ(skip_whitespace(" \nx"), 1);
  EXPECT_EQ(skip_whitespace(nullptr), 0);
  EXPECT_EQ(skip_whitespace_and_newlines(" \n\tx"), 3);
  EXPECT_EQ(skip_whitespace_and_newlines(nullptr), 0);
  // A newline does not count as whitespace here, so the count runs over it to the blank: 2 + 1 + 2
  // = 5.
  EXPECT_EQ(skip_non_whitespace("ab\ncd e"), 5);
  EXPECT_EQ(skip_non_whitespace("abc"), 3);
  EXPECT_EQ(skip_non_whitespace("\tabc"), 0);
  EXPECT_EQ(skip_non_whitespace(nullptr), 0);
}

TEST(Lines, SkipLineStopsAfterTheNewline)
{
  EXPECT_EQ(skip_line("abc"), 3);
  EXPECT_EQ(skip_line("ab\ncd"), 3);
  // Stops behind the first newline, even if an empty line follows. Without a newline the count is
  // the length of the text.
  EXPECT_EQ(skip_line("ab\n\ncd"), 3);
  EXPECT_EQ(skip_line(""), 0);
}

TEST(Lines, StringInLineLooksAtTheFirstLineInEitherCase)
{
  const char *header = "File: guide,  Node: Intro,  Next: Use\nUp: Top";
  // The result is the offset just behind the match: "Node:" starts at 14 and has 5 characters,
  // which gives 19. A match at the very end gives the length of the text, as in the last case.
  EXPECT_EQ(string_in_line("node:", header), 19);
  EXPECT_EQ(string_in_line("NEXT:", header), 33);
  EXPECT_EQ(string_in_line("Up:", header), -1);
  EXPECT_EQ(string_in_line("File:", header), 5);
  EXPECT_EQ(string_in_line("Index", "Concept index"), 13);
}

// A separator is 0x1F and a newline, with at most one form feed before the 0x1F and one between
// the two. The newline is required: the end of the text does not replace it.
TEST(Separators, SkipNodeSeparatorForms)
{
  EXPECT_EQ(skip_node_separator("\x1f\n"), 2);
  EXPECT_EQ(skip_node_separator("\f\x1f\n"), 3);
  EXPECT_EQ(skip_node_separator("\x1f\f\n"), 3);
  EXPECT_EQ(skip_node_separator("\f\x1f\f\n"), 4);
  EXPECT_EQ(skip_node_separator("\x1fx"), 0);
  EXPECT_EQ(skip_node_separator("\x1f"), 0);
  EXPECT_EQ(skip_node_separator("\f\f\x1f\n"), 0);
  EXPECT_EQ(skip_node_separator("x\x1f\n"), 0);
  EXPECT_EQ(skip_node_separator(nullptr), 0);
}

struct SeparatorCase {
  std::string text;
  long start;
  long end;
  long found;
};

void PrintTo(const SeparatorCase &c, std::ostream *os)
{
  *os << testing::PrintToString(c.text) << " [" << c.start << ", " << c.end << ")";
}

class FindSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(FindSeparator, FindsTheFirst)
{
  // A copy, because the binding needs a pointer to writable text. It must outlive the binding,
  // which points into it.
  SeparatorCase c = GetParam();
  SEARCH_BINDING binding{c.text.data(), c.start, c.end, 0};
  EXPECT_EQ(find_node_separator(&binding), c.found);
}

// A 0x1F without its newline is passed over: in "a\x1fx\x1f\nb" the one at 1 does not count and 3
// is found. Positions count from the start of the buffer, not of the range, so a search from 2
// still gives 4.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FindSeparator,
    testing::Values(SeparatorCase{"abc\x1f\nNode: x", 0, 12, 3},
                    SeparatorCase{"abc\f\x1f\nNode", 0, 10, 3},
                    SeparatorCase{"abc\f\x1f\f\nNode", 0, 10, 3},
                    SeparatorCase{"abc\x1f\f\nNode", 0, 10, 3},
                    // the form feed lies before the range: the separator starts at 0x1F
                    SeparatorCase{"abc\f\x1f\f\nNode", 4, 10, 4},
                    SeparatorCase{"a\x1fx\x1f\nb", 0, 6, 3},
                    SeparatorCase{"a\x1f\nb\x1f\nc", 2, 7, 4},
                    // a separator at the range's last offset is not found
                    SeparatorCase{"abc\x1f\n", 0, 4, -1},
                    SeparatorCase{"abc\x1f\n", 0, 5, 3},
                    // bytes past the end still complete a separator before it
                    SeparatorCase{"ab\f\x1f\f\n", 0, 4, 2},
                    SeparatorCase{"no separator here", 0, 17, -1},
                    SeparatorCase{"\x1f\x1f\x1f", 0, 3, -1}));

TEST(LookingAt, MatchesOnlyAtTheStart)
{
  std::string text = "* Menu:\nxx";
  SEARCH_BINDING at_start{text.data(), 0, (long)text.size(), 0};
  EXPECT_TRUE(looking_at("* Menu:", &at_start));
  EXPECT_FALSE(looking_at("Menu:", &at_start));
  SEARCH_BINDING folded{text.data(), 2, (long)text.size(), SBF_FOLD_CASE};
  EXPECT_TRUE(looking_at("MENU", &folded));
  // A start above the end means looking backward: the text must end right before the start. The
  // bytes 2 to 6 are "Menu:", so that matches, while "Menu" does not, as the colon lies between it
  // and offset 7.
  SEARCH_BINDING backward{text.data(), 7, 0, 0};
  EXPECT_TRUE(looking_at("Menu:", &backward));
  EXPECT_FALSE(looking_at("Menu", &backward));
}

}  // namespace
