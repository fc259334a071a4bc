/*
 * Checks the splitting of a raw index text into an array of line starts, and which texts are
 * refused as no index file. The parser works on shared state: the line array, its size and the
 * flag for initials, all of which must be set up before each parse. It may enlarge the array as it
 * goes, so results are read through the array as it stands afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "ombrel-read.h"

using namespace ombrel;

namespace {

// What one parse left behind; lines is 0 when the text was refused.
struct parsed {
  bool index_file;
  long lines;
  int need_initials;
};

// Splits text as for a file of its size, starting from the array size the
// sort gives it.
parsed parse(std::string text)
{
  reset_read_state();
  // Allows one line per 50 bytes but never fewer than 2: 120 bytes give 2 slots and 500 give 10.
  nlines = text.size() / 50 ? text.size() / 50 : 2;
  linearray.assign(nlines, nullptr);
  text.push_back('\0');  // room for the terminator
  char **end = parsefile(linearray.data(), text.data(), text.size() - 1);
  // A null end means the text was refused. The count is taken from linearray.data() after the
  // parse, because growing the array may have moved it.
  return {end != nullptr, end ? end - linearray.data() : 0, need_initials};
}

}  // namespace

TEST(Parse, LinesAndInitials)
{
  // The initials flag is 0 while all lines share a first letter in either case, as "apple" and
  // "Avocado" do, 1 once they differ, and 2 when a key starts with a brace.
  struct {
    const char *text;
    parsed want;
  } cases[] = {
    {"", {true, 0, 0}},
    {"\\entry {apple}{1}{apple}\n", {true, 1, 0}},
    {"\\entry {apple}{1}{apple}\n@entry {Avocado}{2}{Avocado}\n", {true, 2, 0}},
    {"\\entry {apple}{1}{apple}\n\\entry {banana}{2}{banana}", {true, 2, 1}},
    {"\\entry {{$}}{1}{$}\n\\entry {{%}}{2}{%}\n", {true, 2, 0}},
    // A line without "{" runs on into the next one.
    {"\\relax\n\\entry {a}{1}{a}\n", {true, 1, 0}},
    {"\\entry {a}{1}{a}\n \\entry {b}{2}{b}\n", {false, 0, 0}},
    {"\\entry {a}{1}{a}\n\n", {false, 0, 0}},
    {"\\relax\n", {false, 0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    parsed got = parse(c.text);
    EXPECT_EQ(got.index_file, c.want.index_file);
    EXPECT_EQ(got.lines, c.want.lines);
    EXPECT_EQ(got.need_initials, c.want.need_initials);
  }
}

TEST(Parse, EmbeddedNulMakesNoIndexFile)
{
  // The size without the literal's own terminator is passed on, so the embedded NUL counts as part
  // of the text.
  static const char after_brace[] = "\\entry {a}{1}{a}\n\\entry {b}\0{2}{b}\n";
  static const char before_brace[] = "\\entry {a}{1}{a}\n\\en\0try {b}{2}{b}\n";
  EXPECT_FALSE(parse({after_brace, sizeof after_brace - 1}).index_file);
  EXPECT_FALSE(parse({before_brace, sizeof before_brace - 1}).index_file);
}

TEST(Parse, SmallArrayGrowsForManyLines)
{
  std::string text;
  for (int i = 0; i < 1000; i++)
    text += "@e{" + std::to_string(i) + "}\n";
  reset_read_state();
  // Two slots for 1000 lines force the array to grow; afterwards nlines must still equal its real
  // size.
  nlines = 2;
  linearray.assign(nlines, nullptr);
  text.push_back('\0');
  char **end = parsefile(linearray.data(), text.data(), text.size() - 1);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end - linearray.data(), 1000);
  EXPECT_GT(nlines, 1000);
  EXPECT_EQ(linearray.size(), static_cast<size_t>(nlines));
  EXPECT_STREQ(linearray[999], "@e{999}\n");
  EXPECT_EQ(need_initials, 1);
}

TEST(Parse, IndexFileStart)
{
  EXPECT_TRUE(index_file_start("", 0));
  EXPECT_TRUE(index_file_start("\\entry", 6));
  EXPECT_TRUE(index_file_start("@entry", 6));
  EXPECT_FALSE(index_file_start(" \\entry", 7));
}
