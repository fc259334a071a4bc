// Entry layout: splitting, columns and wrapping.
#include "layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// With the defaults a description starts in column 33, after 32 characters, and continuation lines
// get 34 blanks. Text that does not split into both parts comes back unchanged.
std::string laid_out(const std::string &text, int calign = 33, int align = 35, int width = 79)
{
  std::optional<std::string> name, description;
  split_entry(text, &name, &description);
  if (!name || !description)
    return text;
  return format_entry(*name, *description, calign, align, width);
}

// A line break and its indentation become one blank, the empty line here two. The variables are
// used again on purpose: a part that is absent must be cleared, not left from the call before.
TEST(SplitEntry, NameAndOneParagraph)
{
  std::optional<std::string> name, description;
  split_entry("* Foo: (foo).  First line\n   second line.\n\n  third\n", &name, &description);
  EXPECT_EQ(name, "* Foo: (foo).");
  EXPECT_EQ(description, "First line second line.  third\n");
  split_entry("* Foo: (foo)", &name, &description);
  EXPECT_EQ(name, "* Foo: (foo)");
  EXPECT_FALSE(description);
  split_entry("", &name, &description);
  EXPECT_FALSE(name);
}

// "* Foo: (foo)." has 13 characters, so 19 blanks fill it to 32. A name of 32 characters leaves no
// room for a blank, and the description moves to the next line, indented by 32 and not by 34.
TEST(FormatEntry, DescriptionColumn)
{
  struct {
    std::string text, expected;
  } cases[] = {
      {"* Foo: (foo).  Short.\n", "* Foo: (foo)." + std::string(19, ' ') + "Short.\n"},
      {"* " + std::string(27, 'n') + ":.  Desc.\n",
       "* " + std::string(27, 'n') + ":. Desc.\n"},  // 31 characters: one blank
      {"* " + std::string(28, 'n') + ":.  Desc.\n",
       "* " + std::string(28, 'n') + ":.\n" + std::string(32, ' ') + "Desc.\n"},
      {"* Foo: (foo).  x", "* Foo: (foo).\n"},  // a one-character description is dropped
      {"* Foo: (foo).  A\tB.\n", "* Foo: (foo)." + std::string(19, ' ') + "A\tB.\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(laid_out(c.text), c.expected) << c.text;
}

// The first line is 32 + 42 = 74 characters long; word7 would reach column 79 and moves down. The
// blank at the break stays at the line's end.
TEST(FormatEntry, WrapsAtTheLastBlankBeforeTheWidth)
{
  std::string words;
  for (int i = 0; i < 12; i++)
    words += "word" + std::to_string(i) + " ";
  std::string out = laid_out("* Foo: (foo).  " + words + "end.\n");
  EXPECT_EQ(out, "* Foo: (foo)." + std::string(19, ' ')
                     + "word0 word1 word2 word3 word4 word5 word6 \n" + std::string(34, ' ')
                     + "word7 word8 word9 word10 word11 end.\n");

  // Continuation lines carry up to the width after their indentation.
  std::string long_text = "* F: (f).  " + std::string(40, 'a') + " " + std::string(75, 'b')
                          + " " + std::string(10, 'c') + "\n";
  // The 75 b's stay whole behind 34 blanks, 109 columns in all, since the indentation does not
  // count.
  EXPECT_EQ(laid_out(long_text), "* F: (f)." + std::string(23, ' ') + std::string(40, 'a') + " \n"
                                     + std::string(34, ' ') + std::string(75, 'b') + " \n"
                                     + std::string(34, ' ') + std::string(10, 'c') + "\n");
}

// 79 - 32 leaves room for 47 characters; the other 13 follow without indentation.
TEST(FormatEntry, AWordLongerThanTheRoomBreaksAtTheWidth)
{
  std::string out = laid_out("* F: (f).  " + std::string(60, 'x') + "\n");
  EXPECT_EQ(out, "* F: (f)." + std::string(23, ' ') + std::string(47, 'x') + "\n"
                     + std::string(13, 'x') + "\n");
}

TEST(FormatEntry, CalignOneAndTabs)
{
  EXPECT_EQ(laid_out("* Foo: (foo).  Desc.\n", 1, 35, 79), "* Foo: (foo).\nDesc.\n");
  // A tab goes to the next multiple of 8, even from a multiple; a backspace stops at 0.
  EXPECT_EQ(adjust_column(3, '\t'), 8);
  EXPECT_EQ(adjust_column(8, '\t'), 16);
  EXPECT_EQ(adjust_column(0, '\b'), 0);
  EXPECT_EQ(adjust_column(5, '\r'), 0);
}

// -1 means not given. The name has 21 characters: 27 blanks put the description in column 49, the
// default for this section, and 18 put it in column 40 as asked.
TEST(ReformatNewEntries, UtilitiesColumnsUnlessGiven)
{
  section_list sections;
  push_section(sections, "Individual utilities", 1);
  auto make = [&](entry_list &list) {
    list = std::make_unique<spec_entry>();
    list->text = "* foo: (foo)invoking.  Desc.\n";
    list->entry_sections = sections.get();
  };
  entry_list entries;
  make(entries);
  reformat_new_entries(entries, -1, -1, -1);
  EXPECT_EQ(entries->text, "* foo: (foo)invoking." + std::string(27, ' ') + "Desc.\n");
  // A fresh entry is needed, since the first call rewrote the text.
  make(entries);
  reformat_new_entries(entries, 40, -1, -1);
  EXPECT_EQ(entries->text, "* foo: (foo)invoking." + std::string(18, ' ') + "Desc.\n");
}

// A full menu name such as "* Doc: (doc)." is taken as it is, while a bare "base" serves as both
// name and file part. An entry given only a name gets its file part last, from
// add_missing_basenames.
TEST(CompleteEntries, NamesDescriptionsAndBasenames)
{
  entry_list entries;
  int count = 0;
  add_option_description(entries, &count, "Nameless.");
  add_missing_names(entries, "* Doc: (doc).");
  EXPECT_EQ(entries->text, "* Doc: (doc). Nameless.\n");

  add_option_name(entries, &count, "foo");
  add_missing_descriptions(entries, "From the document.\n");
  add_missing_basenames(entries, "base");
  EXPECT_EQ(entries->text, "* foo: (base). From the document.\n");

  entry_list alone;
  add_option_description(alone, &count, "Alone.");
  add_missing_names(alone, "base");
  EXPECT_EQ(alone->text, "* base: (base). Alone.\n");
}

}  // namespace
