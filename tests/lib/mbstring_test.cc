/*
 * Checks the multibyte string functions against the locale in force. Tests on the InLocale fixture
 * run once in the C locale, where each byte is a character, and once in C.UTF-8. The Multibyte
 * tests that need a locale set it themselves and go back to C at the end, because setlocale acts
 * on the whole process and would otherwise affect later tests.
 */
#include "mbstring.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "mbchar.h"

namespace {

// Runs each test in the locale named by the fixture's parameter.
class InLocale : public testing::TestWithParam<const char *> {
protected:
  // A system without the locale fails here, and gtest then skips the test body.
  void SetUp() override { ASSERT_NE(setlocale(LC_ALL, GetParam()), nullptr); }
  void TearDown() override { setlocale(LC_ALL, "C"); }
  bool utf8() const { return std::string(GetParam()) != "C"; }
};

// Comparison functions promise only the sign of their result, so expected values are written as
// -1, 0 or 1.
int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST_P(InLocale, CaseInsensitiveComparison)
{
  struct {
    const char *a, *b;
    int want;
  } cases[] = {
    {"ABC", "abd", -1}, {"abc", "ab", 1}, {"Top", "TOP", 0},
    {"", "", 0}, {"", "a", -1}, {"dir", "Dir", 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(sign(mbscasecmp(c.a, c.b)), c.want) << c.a << " vs " << c.b;
}

TEST_P(InLocale, PrefixComparison)
{
  EXPECT_EQ(mbsncasecmp("Introduction", "intro", 5), 0);
  EXPECT_EQ(mbsncasecmp("intro", "Introduction", 5), 0);
  EXPECT_EQ(mbsncasecmp("abc", "xyz", 0), 0);
  EXPECT_NE(mbsncasecmp("Intro", "intra", 5), 0);
  // "In" ends before the five characters are up, and the shorter string sorts first.
  EXPECT_LT(mbsncasecmp("In", "intro", 5), 0);
}

TEST_P(InLocale, LengthAndSearch)
{
  const char *three = "\xc3\xa9\xc3\xa8\xc3\xaa";  // three two-byte characters
  EXPECT_EQ(mbslen(three), utf8() ? 3u : 6u);
  EXPECT_EQ(mbslen("abc"), 3u);
  const char *text = "a:b";
  // The search returns a pointer into the text it was given, not an index.
  EXPECT_EQ(mbschr(text, ':'), text + 1);
  EXPECT_EQ(mbschr(text, 'z'), nullptr);
  // 0xA9 occurs only inside the multibyte characters.
  if (utf8())
    EXPECT_EQ(mbschr(three, 0xa9), nullptr);
  else
    EXPECT_EQ(mbschr(three, 0xa9), three + 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, InLocale, testing::Values("C", "C.UTF-8"));

TEST(Multibyte, Utf8CaseFoldingAndInvalidBytes)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_EQ(mbscasecmp("\xc3\x89", "\xc3\xa9"), 0);  // É and é
  // An invalid byte sorts after a valid character in the same place.
  EXPECT_GT(mbscasecmp("ab\xff", "ab\xc3\xa9"), 0);
  EXPECT_LT(mbscasecmp("ab\xc3\xa9", "ab\xff"), 0);
  // Two invalid sequences: bytes first, then the shorter first.
  EXPECT_LT(mbscasecmp("\xfe", "\xff"), 0);
  // The valid x and X fold together, and the invalid bytes after them are identical, so the
  // strings are equal.
  EXPECT_EQ(mbscasecmp("x\xff", "X\xff"), 0);
  setlocale(LC_ALL, "C");
}

TEST(Multibyte, IteratorDescribesEachCharacter)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const char text[] = "a\xc3\xa9\xff\xe2\x82";  // a, é, invalid, incomplete
  mbi_iterator_t iter;
  std::string seen;
  // The length leaves out the closing NUL, which would otherwise be seen as one more character.
  for (mbi_init(iter, text, sizeof text - 1); mbi_avail(iter); mbi_advance(iter))
    seen += std::to_string(iter.cur.bytes) + (iter.cur.wc_valid ? "v" : "i") + " ";
  // The incomplete sequence at the end is taken as a single invalid item of 2 bytes, while the
  // lone 0xff takes 1.
  EXPECT_EQ(seen, "1v 2v 1i 2i ");

  // This iterator is given no length and stops at the NUL. The values are those of x (120) and é
  // (0xe9, 233).
  mbui_iterator_t ui;
  std::string wide;
  for (mbui_init(ui, "x\xc3\xa9"); mbui_avail(ui); mbui_advance(ui))
    wide += std::to_string(static_cast<long>(ui.cur.wc)) + " ";
  EXPECT_EQ(wide, "120 233 ");
  setlocale(LC_ALL, "C");
}

TEST(Multibyte, TheCharacterOfSeveralBytesThatBytesBegin)
{
  const struct {
    const char *locale;
    std::string bytes;
    int length;
    wchar_t wc;
  } cases[] = {
      {"C.UTF-8", "\xc3\xa9x", 2, 0xe9},
      {"C.UTF-8", "\xe2\x82\xac", 3, 0x20ac},
      {"C.UTF-8", "\xe2\x82", -1, 0},  // goes on beyond them
      {"C.UTF-8", "\xc3", -1, 0},
      {"C.UTF-8", "\xc3x", 0, 0},      // begins none
      {"C.UTF-8", "\xa9", 0, 0},
      {"C.UTF-8", "a", 0, 0},          // a character of one byte
      {"C.UTF-8", "", 0, 0},
      {"C", "\xc3\xa9", 0, 0},         // bytes are characters
  };
  for (const auto &c : cases) {
    ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr);
    // Set to 0 before each call, so the check below also shows that wc is left alone when the
    // length is 0 or -1.
    wchar_t wc = 0;
    EXPECT_EQ(multibyte_char_length(c.bytes.data(), c.bytes.size(), &wc), c.length)
        << c.locale << " " << c.bytes;
    EXPECT_EQ(wc, c.wc) << c.bytes;
  }
  setlocale(LC_ALL, "C");
}

TEST(Multibyte, BasicCharacters)
{
  int count = 0;
  for (int c = 0; c < 256; c++)
    count += is_basic(static_cast<char>(c));
  EXPECT_EQ(count, 95);
  EXPECT_TRUE(is_basic('\t'));
  EXPECT_FALSE(is_basic('$'));
  EXPECT_FALSE(is_basic('\n'));
  EXPECT_FALSE(is_basic('\0'));
}

// The closing NUL is counted if it lies within the limit: "ab" gives 3 with room for 10, but 2
// when the limit ends before the NUL.
TEST(Multibyte, Strnlen1)
{
  EXPECT_EQ(strnlen1("ab", 10), 3u);
  EXPECT_EQ(strnlen1("ab", 2), 2u);
}
