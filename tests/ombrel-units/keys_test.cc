/*
 * Checks how index lines are taken apart and compared: finding fields by word or by braces,
 * reading page numbers, and ordering text through a table of collating values. The line comparison
 * builds on all of these, going through the sort key, the page and then the whole line until one
 * differs. The table must be filled before any text is compared, which the fixture does for each
 * test.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "ombrel-keys.h"

using namespace ombrel;

namespace {

class Keys : public testing::Test {
protected:
  void SetUp() override { init_char_order(); }
};

// find_field returns a pointer into the line and stores the length separately; the field has no
// terminator of its own, so the string is built from both.
std::string field(int key, const char *line)
{
  long length;
  const char *start = find_field(&keyfields[key], line, &length);
  return {start, static_cast<size_t>(length)};
}

// The collating value of a byte given as a character literal.
int order_of(unsigned char byte)
{
  return char_order[byte];
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not its size.
int sign(int value)
{
  return (value > 0) - (value < 0);
}

// Key 0 compares as sort text and key 1 as page numbers; the lengths are passed because fields are
// not NUL-terminated.
int compare_text(const std::string &a, const std::string &b, int key = 0)
{
  return sign(compare_field(&keyfields[key], a.data(), a.size(), b.data(), b.size()));
}

}  // namespace

TEST_F(Keys, CharOrderPutsOtherBytesBeforeDigitsBeforeLetters)
{
  EXPECT_EQ(char_order[0], 0);
  EXPECT_EQ(order_of('!'), '!');
  EXPECT_EQ(char_order[0xff], 0xff);
  // Digits and letters are moved up by 512, clear of the other bytes, which keep their own values
  // up to 255. So '0' is 48 + 512 = 560, and both 'a' and 'A' are 97 + 512 = 609.
  EXPECT_EQ(order_of('0'), '0' + 512);
  EXPECT_EQ(order_of('a'), 'a' + 512);
  EXPECT_EQ(order_of('A'), 'a' + 512);
  EXPECT_EQ(order_of('Z'), order_of('z'));
  // The extremes start at the far end of their range, so the first value of each class replaces
  // them.
  int highest_other = 0, lowest_digit = INT_MAX, highest_digit = 0, lowest_letter = INT_MAX;
  for (int c = 0; c < 256; c++) {
    int v = char_order[c];
    if (isdigit(c)) {
      lowest_digit = std::min(lowest_digit, v);
      highest_digit = std::max(highest_digit, v);
    } else if (isalpha(c))
      lowest_letter = std::min(lowest_letter, v);
    else
      highest_other = std::max(highest_other, v);
  }
  EXPECT_LT(highest_other, lowest_digit);
  EXPECT_LT(highest_digit, lowest_letter);
}

TEST_F(Keys, FieldsOfALine)
{
  // Unfinished lines have fields too: a missing group gives an empty field, and an unclosed one
  // ends at the newline or the end of the text. Nested braces belong to the field, so "{{$}x}"
  // gives "{$}x".
  struct {
    const char *line;
    const char *sort_key, *page, *whole;
  } cases[] = {
    {"\\entry {apple}{12}{apple}\n\\entry {x}{1}{x}", "apple", "12", "\\entry {apple}{12}{apple}"},
    {"\\entry {{$}x}{ iv }{$x}", "{$}x", " iv ", "\\entry {{$}x}{ iv }{$x}"},
    {"@entry{}{}", "", "", "@entry{}{}"},
    {"\\entry", "", "", "\\entry"},
    {"\\entry {open\n}{1}", "open", "", "\\entry {open"},
    {"\\entry {a}{1", "a", "1", "\\entry {a}{1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(field(0, c.line), c.sort_key);
    EXPECT_EQ(field(1, c.line), c.page);
    EXPECT_EQ(field(2, c.line), c.whole);
  }
}

TEST_F(Keys, PositionsInWordsAndGroups)
{
  const char *words = "a bc \tdef\nnext";
  EXPECT_STREQ(find_pos(words, 0, 0, 0), words);
  EXPECT_STREQ(find_pos(words, 1, 0, 0), "bc \tdef\nnext");
  // Word 2 is "def" and one character is skipped. An offset or word number past the end of the
  // line stops at the newline, as the next two checks show.
  EXPECT_STREQ(find_pos(words, 2, 1, 0), "ef\nnext");
  EXPECT_STREQ(find_pos(words, 2, 9, 0), "\nnext");
  EXPECT_STREQ(find_pos(words, 5, 0, 0), "\nnext");

  const char *groups = "\\x {a{b}c} {  d}{e}\nnext";
  EXPECT_STREQ(find_braced_pos(groups, 0, 0, 0), "a{b}c} {  d}{e}\nnext");
  EXPECT_STREQ(find_braced_pos(groups, 1, 0, 0), "  d}{e}\nnext");
  // With the last argument set, blanks at the start of the group are skipped, so "  d" starts at
  // "d".
  EXPECT_STREQ(find_braced_pos(groups, 1, 0, 1), "d}{e}\nnext");
  EXPECT_STREQ(find_braced_pos(groups, 2, 3, 0), "\nnext");
  EXPECT_STREQ(find_braced_pos(groups, 3, 0, 0), "\nnext");
  // The search starts just after the opening brace, and the nested "{b}" is passed over to reach
  // the brace that matches.
  EXPECT_STREQ(find_braced_end(groups + 4), "} {  d}{e}\nnext");
  EXPECT_STREQ(find_braced_end("a{b"), "");
}

TEST_F(Keys, ValueOfAPageField)
{
  // The first run of digits counts, so "12-15" is 12, and a field without digits is 0. The length
  // limits where a number may start, so "x9" with length 1 gives 0. A value too large for a long
  // becomes LONG_MAX.
  struct {
    const char *text;
    long length;
    long value;
  } cases[] = {
    {"12", 2, 12},       {"12-15", 5, 12},  {"xii", 3, 0}, {"", 0, 0},
    {"p. 7", 4, 7},      {"x9", 1, 0},      {"007", 3, 7},
    // The digits run on past the field's end.
    {"1234", 2, 1234},
    {"99999999999999999999999", 23, LONG_MAX},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(find_value(c.text, c.length), c.value);
  }
}

TEST_F(Keys, TextComparison)
{
  // Digits compare as characters here, so "10" comes before "9". A byte such as \xe9 (233) sorts
  // after "~" (126) but before "0" (560). Case matters only when the texts are otherwise equal.
  struct {
    const char *first, *second;
    int order;
  } cases[] = {
    {"apple", "Banana", -1},
    {"Banana", "cherry", -1},
    {"b", "B", -1},  // equal but for case: lower case first
    {"B", "b", 1},
    {"Fig", "fig", 1},
    {"fig", "fig", 0},
    {"10", "9", -1},
    {"_x", "0", -1},
    {"!x", "a", -1},
    {"\xe9", "0", -1},
    {"\xe9", "~", 1},
    {"fig", "figs", -1},
    {"fig, dried", "figa", -1},
    {"", "a", -1},
    {"", "", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
    EXPECT_EQ(compare_text(c.first, c.second), c.order);
  }
}

TEST_F(Keys, PageComparisonIsNumeric)
{
  EXPECT_EQ(compare_text("9", "10", 1), -1);
  // Neither roman numeral has digits, so both count as 0 and tie.
  EXPECT_EQ(compare_text("iv", "x", 1), 0);
  EXPECT_EQ(compare_text("12-15", "12", 1), 0);
}

TEST_F(Keys, LinesCompareKeyByKey)
{
  const char *b9 = "\\entry {b}{9}{b}";
  const char *B1 = "\\entry {B}{1}{B}";
  const char *iv = "\\entry {grape}{iv}{grape}";
  const char *x = "\\entry {grape}{x}{grape}";
  // The sort keys differ only in case, and that already decides: "b" comes before "B" although its
  // page 9 is greater than 1.
  EXPECT_LT(compare_general(b9, B1, 0, 1, num_keyfields), 0);
  // The first two keys tie, since both pages count as 0. Only the third key, the whole line,
  // separates them, as the next check shows.
  EXPECT_EQ(compare_general(iv, x, 0, 1, 2), 0);
  EXPECT_LT(compare_general(iv, x, 0, 1, num_keyfields), 0);
  EXPECT_LT(compare_general("\\entry {a}{9}{a}", "\\entry {a}{10}{a}", 0, 1, 2), 0);
}
