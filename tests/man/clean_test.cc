// Overstrikes taken out of the formatter's output.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "display-layout.h"

namespace {

std::string cleaned(std::string text)
{
  clean_manpage(text.data());
  return text.c_str();
}

TEST(CleanManpage, Overstrikes)
{
  struct {
    const char *input;
    const char *expected;
  } cases[] = {
      {"a\ba", "a"},
      {"_\bx", "x"},
      {"N\bNA\bAM\bME\bE\n", "NAME\n"},
      {"ab\b\bc", "c"},
      {"\bstart", "start"},
      {"page\fnext", "pagnext"},
      {"plain text\n\tindented\n", "plain text\n\tindented\n"},
      // A colour escape counts as one character, taken back whole.
      {"\x1b[1mbold\x1b[22m", "\x1b[1mbold\x1b[22m"},
      {"x\x1b[1m\by", "xy"},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(cleaned(c.input), c.expected) << c.input;
}

TEST(CleanManpage, WithoutRawEscapesAnEscapeIsOneByte)
{
  raw_escapes_p = 0;
  EXPECT_EQ(cleaned("x\x1b[1m\by"), "x\x1b[1y");
  raw_escapes_p = 1;
}

TEST(CleanManpage, MultibyteCharactersAreTakenBackWhole)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_EQ(cleaned("\xc3\xa9\b\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(cleaned("_\b\xe2\x82\xac"), "\xe2\x82\xac");
  // A byte that is no character is dropped, unless malformed text is shown.
  EXPECT_EQ(cleaned("a\xffz"), "az");
  show_malformed_multibyte_p = 1;
  EXPECT_EQ(cleaned("a\xffz"), "a\xffz");
  show_malformed_multibyte_p = 0;
  setlocale(LC_ALL, "C");
}

}  // namespace
