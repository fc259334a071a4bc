// Cutting texts into screen lines.
#include <gtest/gtest.h>

#include <clocale>

#include "layout-fixture.h"

using lines = std::vector<std::string>;
using std::string;

namespace {

// Settings back to their start-up values after each test.
class Layout : public testing::Test {
protected:
  // The display settings and the locale are global to the process, so a test that changes them
  // would otherwise alter the results of later ones.
  void TearDown() override
  {
    display_layout_reset_settings();
    setlocale(LC_ALL, "C");
  }
};

string a(int n)
{
  return string(n, 'a');
}

string repeated(const string &piece, int n)
{
  string text;
  for (int i = 0; i < n; i++)
    text += piece;
  return text;
}

// What a layout of a whole text hands over, field by field.
struct fields {
  lines printed;
  std::vector<long> starts;
  std::vector<size_t> logical, columns;
};

fields laid_out(const string &text, int width, int flags)
{
  text_window w(text, width, flags);
  fields got;
  for (const laid_out_line &line : w.lines()) {
    got.printed.push_back(line.printed);
    got.starts.push_back(line.start);
    got.logical.push_back(line.logical);
    got.columns.push_back(line.columns);
  }
  return got;
}

}  // namespace

TEST_F(Layout, WrapsAndTruncatesAtEachWidth)
{
  struct {
    string text;
    int width;
    int flags;
    lines printed;
    std::vector<long> starts;
    std::vector<size_t> logical;
  } cases[] = {
    // The last column is kept for the mark.
    {a(100) + "\nb\n", 80, 0, {a(79) + "\\", a(21), "b"}, {0, 79, 101}, {0, 0, 1}},
    {a(100) + "\nb\n", 80, WF_TRUNCATE, {a(79) + "$", "b"}, {0, 101}, {0, 1}},
    {a(79) + "\n", 80, 0, {a(79)}, {0}, {0}},
    {a(80) + "\n", 80, 0, {a(79) + "\\", "a"}, {0, 79}, {0, 0}},
    {"abcdefghij", 4, 0, {"abc\\", "def\\", "ghi\\", "j"}, {0, 3, 6, 9}, {0, 0, 0, 0}},
    {"abcdefghij\nxy\nabcd\n", 4, WF_TRUNCATE, {"abc$", "xy", "abc$"}, {0, 11, 14}, {0, 1, 2}},
    // CR ends a line like LF.
    {"a\rb\n", 10, 0, {"a", "b"}, {0, 2}, {0, 1}},
    {"\n\n", 10, 0, {"", ""}, {0, 1}, {0, 1}},
    // A TAB that does not fit breaks the line, unshown and without a mark.
    {"abcdefgh\tXY\n", 10, 0, {"abcdefgh", "XY"}, {0, 9}, {0, 0}},
    {"abcdefgh\tXY\n", 10, WF_TRUNCATE, {"abcdefgh", "XY"}, {0, 9}, {0, 0}},
    // ^A would start in the last free column: "^" stays, "A" starts the
    // next line, which starts at the control character.
    {"12345678\001Z\n", 10, 0, {"12345678^\\", "AZ"}, {0, 8}, {0, 0}},
    {"12345678\001Z\n", 10, WF_TRUNCATE, {"12345678^$"}, {0}, {0}},
    {"1234567\001Z\n", 10, 0, {"1234567^A\\", "Z"}, {0, 8}, {0, 0}},
  };
  for (const auto &c : cases) {
    fields got = laid_out(c.text, c.width, c.flags);
    EXPECT_EQ(got.printed, c.printed) << testing::PrintToString(c.text) << " at " << c.width;
    EXPECT_EQ(got.starts, c.starts) << testing::PrintToString(c.text) << " at " << c.width;
    EXPECT_EQ(got.logical, c.logical) << testing::PrintToString(c.text) << " at " << c.width;
  }
}

// Offset 8 is also where the second line starts when the layout comes from the top, but there it
// shows just "AZ", because the "^" was already printed on the line before. Starting afresh at 8
// carries nothing over, so the start offset alone does not determine what a line shows.
TEST_F(Layout, ALayoutFromACarriedCharacterShowsItWhole)
{
  text_window w("12345678\001Z\n", 10);
  EXPECT_EQ(w.printed(8), lines{"^AZ"});
}

// A last line ended by the end of the text is handed over but not counted. At width 5, twelve
// letters give "abcd", "efgh" and "ijkl": three lines handed over, two of them ended by the edge.
TEST_F(Layout, CountsOnlyLinesThatANewlineOrTheEdgeEnded)
{
  struct {
    const char *text;
    int width;
    unsigned counted;
    size_t handed_over;
  } cases[] = {
    {"abc\ndef\n", 10, 2, 2},
    {"abc\ndef", 10, 1, 2},
    {"abcdefghijkl", 5, 2, 3},
    {"", 10, 0, 0},
  };
  for (const auto &c : cases) {
    text_window w(c.text, c.width);
    unsigned counted;
    EXPECT_EQ(w.lines(0, &counted).size(), c.handed_over) << c.text;
    EXPECT_EQ(counted, c.counted) << c.text;
  }
}

TEST_F(Layout, ACallbackStopsTheLayout)
{
  text_window w("a\nb\nc\nd\n", 10);
  int calls = 0;
  auto stop_at_second = [](void *data, window_index, window_index, char *, const char *, size_t,
                           window_index) {
    return ++*static_cast<int *>(data) == 2 ? 1 : 0;
  };
  EXPECT_EQ(process_node_text(w.win(), w.at(0), 0, stop_at_second, &calls), 2u);
  EXPECT_EQ(calls, 2);
}

TEST_F(Layout, TheScreensLastRowGetsNoMark)
{
  text_window w("abcdefgh", 5);
  // Set after the window is made, because the constructor sets this global to 1000.
  screenheight = 24;
  w.win()->first_row = 23;
  EXPECT_EQ(w.printed(), (lines{"abcd", "efgh"}));
  // One row higher, the first line lies on row 22 of rows 0 to 23 and gets its mark again. The
  // text breaks after four letters in both cases, so the last column stays free even where no mark
  // is printed.
  w.win()->first_row = 22;
  EXPECT_EQ(w.printed(), (lines{"abcd\\", "efgh"}));
}

TEST_F(Layout, CharacterForms)
{
  struct {
    string text;
    int iso_latin, raw_escapes;
    string printed;
    size_t columns;
  } cases[] = {
    {"abcde\tf", 1, 1, "abcde   f", 9},
    {"\001\037\177", 1, 1, "^A^_^?", 6},
    {string("\0", 1), 1, 1, "^@", 2},
    {"\xe9t\xe9", 0, 1, "\\351t\\351", 9},
    {"\xe9t\xe9", 1, 1, "\xe9t\xe9", 3},
    {"\033", 1, 0, "^[", 2},
    // Colour escapes take no column, with raw escapes on.
    {"a\033[1mb\033[22mc", 1, 1, "a\033[1mb\033[22mc", 3},
    {"a\033[1mb", 1, 0, "a^[[1mb", 7},
    {"\033[1;2mX", 1, 1, "\033[1;2mX", 1},
    {"\033[1;2mX", 1, 0, "^[[1;2mX", 8},
    {"\033[mX", 1, 1, "\033[mX", 1},
    // Every other escape sequence shows, whatever the setting: none moves
    // the cursor, sets the title or writes the clipboard.
    {"\033[2J\033[5;1HX", 1, 1, "^[[2J^[[5;1HX", 13},
    {"\033]2;title\033\\X", 1, 1, "^[]2;title^[\\X", 14},
    {"\033]52;c;aGk=\007", 1, 1, "^[]52;c;aGk=^G", 14},
    {"\033[1", 1, 1, "^[[1", 4},
    // C1 controls in their escape form, ISO-Latin or not.
    {"a\x9b" "2Jb", 1, 1, "a\\2332Jb", 8},
    {"\x85\xa0", 1, 1, "\\205\xa0", 5},
    // In-text tags take nothing; one without its closing marker is text.
    {string("ab\0\b[image src=\"x.png\"\0\b]cd", 27), 1, 1, "abcd", 4},
    {string("ab\0\b[image", 10), 1, 1, "ab^@^H[image", 12},
  };
  for (const auto &c : cases) {
    ISO_Latin_p = c.iso_latin;
    raw_escapes_p = c.raw_escapes;
    text_window w(c.text, 300);
    std::vector<laid_out_line> got = w.lines();
    ASSERT_EQ(got.size(), 1u) << testing::PrintToString(c.text);
    EXPECT_EQ(got[0].printed, c.printed) << testing::PrintToString(c.text);
    EXPECT_EQ(got[0].columns, c.columns) << testing::PrintToString(c.text);
  }
}

TEST_F(Layout, TabsReachTheNextMultipleOfEight)
{
  // The TAB starts at column 250 and the next multiple of eight is 256, which gives six spaces.
  text_window w(string(250, 'x') + "\ty", 300);
  EXPECT_EQ(w.printed()[0], string(250, 'x') + string(6, ' ') + "y");
}

TEST_F(Layout, UTF8TextInAUTF8Locale)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  struct {
    string text;
    int width, show_malformed, iso_latin;
    lines printed;
    std::vector<size_t> columns;
  } cases[] = {
    // The columns the locale gives each character.
    {"h\xc3\xa9llo w\xc3\xb6rld", 6, 0, 1,
     {"h\xc3\xa9llo\\", " w\xc3\xb6rl\\", "d"}, {6, 6, 1}},
    {"\xe6\x97\xa5\xe6\x9c\xac", 80, 0, 1, {"\xe6\x97\xa5\xe6\x9c\xac"}, {4}},
    // An incomplete character at the end goes to the terminal unseen,
    // unless asked to show it.
    {"ab\xe6\x97", 80, 0, 1, {"ab\xe6\x97"}, {2}},
    {"ab\xe6\x97", 80, 1, 0, {"ab\\346\\227"}, {10}},
    {"ab\xe6\x97", 80, 1, 1, {"ab\\346\\227"}, {10}},
    // A lone invalid or incomplete byte is a byte like any other.
    {"a\xff", 80, 0, 0, {"a\\377"}, {5}},
    {"ab\xc3", 80, 0, 1, {"ab\\303"}, {6}},
    // What the locale cannot print shows in its escape form, C1 controls
    // included, however its bytes come.
    {"a\xc2\x9b" "2J", 80, 0, 1, {"a\\302\\2332J"}, {11}},
    {"a\x9b" "2J", 80, 0, 1, {"a\\2332J"}, {7}},
    {"\xe2\x80\xa8", 80, 0, 1, {"\\342\\200\\250"}, {12}},
  };
  for (const auto &c : cases) {
    show_malformed_multibyte_p = c.show_malformed;
    ISO_Latin_p = c.iso_latin;
    text_window w(c.text, c.width);
    lines printed;
    std::vector<size_t> columns;
    for (const laid_out_line &line : w.lines()) {
      printed.push_back(line.printed);
      columns.push_back(line.columns);
    }
    EXPECT_EQ(printed, c.printed) << testing::PrintToString(c.text);
    EXPECT_EQ(columns, c.columns) << testing::PrintToString(c.text);
  }
}

TEST_F(Layout, WideAndCombiningCharactersInAUTF8Locale)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const string wide = "\xe6\x97\xa5";      // 2 columns
  const string accent = "e\xcc\x81";        // e and a combining accent: 1 column
  struct {
    string text;
    int width, flags;
    lines printed;
    std::vector<long> starts;
    std::vector<size_t> columns;
  } cases[] = {
    // A wide character that does not fit goes whole to the next row.
    {repeated(wide, 5), 6, 0, {repeated(wide, 2) + "\\", repeated(wide, 2) + "\\", wide}, {0, 6, 12},
     {5, 5, 2}},
    {"a" + wide + wide + wide, 6, 0, {"a" + wide + wide + "\\", wide}, {0, 7}, {6, 2}},
    {"ab" + wide + wide + "\nc", 5, WF_TRUNCATE, {"ab" + wide + "$", "c"}, {0, 9}, {5, 1}},
    // Combining marks take no column: fifty accented letters fit in 80.
    {repeated(accent, 50), 80, 0, {repeated(accent, 50)}, {0}, {50}},
    {accent + accent + accent + accent, 4, 0,
     {accent + accent + accent + "\\", accent}, {0, 9}, {4, 1}},
  };
  for (const auto &c : cases) {
    fields got = laid_out(c.text, c.width, c.flags);
    EXPECT_EQ(got.printed, c.printed) << testing::PrintToString(c.text) << " at " << c.width;
    EXPECT_EQ(got.starts, c.starts) << testing::PrintToString(c.text) << " at " << c.width;
    EXPECT_EQ(got.columns, c.columns) << testing::PrintToString(c.text) << " at " << c.width;
  }
}

TEST_F(Layout, Widths)
{
  const int screen_width = 80;
  EXPECT_EQ(string_width("a\tb", 0, screen_width), 9);
  EXPECT_EQ(string_width("a\tb", 3, screen_width), 6);
  EXPECT_EQ(string_width("\033[1mab\033[22m", 0, screen_width), 2);
  EXPECT_EQ(string_width("\001\177", 0, screen_width), 4);
  EXPECT_EQ(character_width('\n', 30, screen_width), 50);
  EXPECT_EQ(character_width(0xe9, 0, screen_width), 1);
  ISO_Latin_p = 0;
  EXPECT_EQ(character_width(0xe9, 0, screen_width), 4);
  raw_escapes_p = 0;
  EXPECT_EQ(string_width("\033[1mab", 0, screen_width), 7);
  // Widths are the layout's: by character, as the locale gives them.
  raw_escapes_p = 1;
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_EQ(string_width("\xe6\x97\xa5\xe6\x9c\xac", 0, screen_width), 4);
  EXPECT_EQ(string_width("e\xcc\x81\xc3\xa9", 0, screen_width), 2);
  EXPECT_EQ(string_width("\033]2;x\033[1;31m", 0, screen_width), 6);
  EXPECT_EQ(string_width("\xc2\x9b\x9b", 0, screen_width), 12);
}

// A backspace removes the character before it, so two in a row remove two, and one at the start
// just disappears. A form feed also takes the character before it along. With raw escapes off, the
// colour escape is plain characters and the backspace removes its final m alone.
TEST_F(Layout, ManualPageCleaning)
{
  struct {
    string text;
    int raw_escapes;
    string cleaned;
  } cases[] = {
    {"a\ba", 1, "a"},
    {"_\bx", 1, "x"},
    {"ab\b\bc", 1, "c"},
    {"\bx", 1, "x"},
    {"n\fo", 1, "o"},
    // A colour escape is one character to overstrike.
    {"\033[1m\bx", 1, "x"},
    {"\033[1m\bx", 0, "\033[1x"},
  };
  for (const auto &c : cases) {
    raw_escapes_p = c.raw_escapes;
    string text = c.text;
    clean_manpage(text.data());
    // The cleaning works in place and cannot shorten the std::string, whose size stays as it was.
    // The result is therefore read up to the terminating NUL.
    EXPECT_EQ(string(text.c_str()), c.cleaned) << testing::PrintToString(c.text);
  }
}

TEST_F(Layout, ManualPageCleaningOfMultibyteText)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // The backspace has to remove both bytes of the first é, or half a character would remain. The
  // invalid last byte is dropped too, unless malformed bytes are to be shown, as the second half
  // checks.
  string text = "x\xc3\xa9\b\xc3\xa9y\xff";
  clean_manpage(text.data());
  EXPECT_EQ(string(text.c_str()), "x\xc3\xa9y");
  show_malformed_multibyte_p = 1;
  text = "a\xff";
  clean_manpage(text.data());
  EXPECT_EQ(string(text.c_str()), "a\xff");
}
