/*
 * Checks literal and regular expression search over a range of a text, where a start above the end
 * means searching backward. Each test points a SEARCH_BINDING at a local string, runs a search and
 * compares the result code and the offset. The literal cases are a table run by one parameterized
 * test, and a second table covers multibyte characters under a UTF-8 locale. The regular
 * expression tests share a fixture that resets the store and collects error reports. Many of them
 * search the same text several times on purpose, because a pattern and its matches can be carried
 * from one search to the next.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "fresh-store.h"
#include "nodes-hooks.h"
#include "search.h"

namespace {

// Binds without copying: the buffer is the string's own storage, so the string must outlive the
// binding and must not be changed in a way that moves its data. The ends are passed on as given,
// so range(text, 21, 0) is a backward search.
SEARCH_BINDING range(std::string &text, long start, long end, int flags = 0)
{
  return SEARCH_BINDING{text.data(), start, end, flags};
}

struct LiteralCase {
  const char *text;
  const char *pattern;
  long start;
  long end;
  int flags;
  search_result result;
  // Compared only when the result is search_success; the 0 in the not-found rows is a filler.
  long offset;
};

// Named by the pattern, range and flags, which tell the cases apart; the
// texts would make the names too long for a line.
void PrintTo(const LiteralCase &c, std::ostream *os)
{
  *os << testing::PrintToString(std::string(c.pattern)) << " [" << c.start << ", " << c.end
      << ") flags " << c.flags;
}

class LiteralSearch : public testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralSearch, FindsTheOffset)
{
  const LiteralCase &c = GetParam();
  std::string text = c.text;
  SEARCH_BINDING binding = range(text, c.start, c.end, c.flags);
  // A value no search here can give. If it is still there after a search that found nothing, the
  // search left the caller's offset alone.
  long offset = -99;
  EXPECT_EQ(search(c.pattern, &binding, &offset), c.result);
  if (c.result == search_success)
    EXPECT_EQ(offset, c.offset);
  else
    EXPECT_EQ(offset, -99);
}

constexpr int FOLD = SBF_FOLD_CASE;
constexpr int PAST = SBF_PAST_MATCH;

// "Hello" fills 10 to 15 in its text. Forward gives 10, or 15 with PAST; backward gives 15, or 10
// with PAST. A match has to lie wholly inside the range: backward from 21 down to 10 finds it,
// down to 11 does not, and from 14 its last letter is cut off. An empty pattern matches right at
// the start of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralSearch,
    testing::Values(
        // forward
        LiteralCase{"see * Menu", "Menu", 0, 10, 0, search_success, 6},
        LiteralCase{"see * Menu", "Menu", 0, 9, 0, search_not_found, 0},
        LiteralCase{"see * Menu", "Menu", 7, 10, 0, search_not_found, 0},
        LiteralCase{"0123456789Hello world", "Hello", 0, 21, PAST, search_success, 15},
        LiteralCase{"0123456789Hello world", "Hello", 0, 21, 0, search_success, 10},
        LiteralCase{"x tag table: y", "Tag Table:", 0, 14, FOLD, search_success, 2},
        LiteralCase{"x tag table: y", "Tag Table:", 0, 14, 0, search_not_found, 0},
        LiteralCase{"x TAG TABLE: y", "tag table:", 0, 14, FOLD | PAST, search_success, 12},
        LiteralCase{"a-b", "a_b", 0, 3, FOLD, search_not_found, 0},
        LiteralCase{"abc", "", 1, 3, 0, search_success, 1},
        LiteralCase{"abab", "ab", 1, 4, 0, search_success, 2},
        LiteralCase{"nodes, nODE: x", "Node:", 0, 14, FOLD, search_success, 7},
        LiteralCase{"nodes, nODE: x", "node:", 0, 14, 0, search_not_found, 0},
        // backward: the end of the match, or its start with SBF_PAST_MATCH
        LiteralCase{"0123456789Hello world", "Hello", 21, 0, 0, search_success, 15},
        LiteralCase{"0123456789Hello world", "Hello", 21, 0, PAST, search_success, 10},
        LiteralCase{"0123456789Hello world", "Hello", 21, 10, 0, search_success, 15},
        LiteralCase{"0123456789Hello world", "Hello", 21, 11, 0, search_not_found, 0},
        LiteralCase{"0123456789Hello world", "Hello", 14, 0, 0, search_not_found, 0},
        LiteralCase{"ab ab ab", "ab", 7, 0, PAST, search_success, 3},
        LiteralCase{"ab AB ab", "ab", 6, 0, FOLD | PAST, search_success, 3},
        LiteralCase{"ab AB ab", "ab", 6, 0, PAST, search_success, 0},
        LiteralCase{"abc", "", 2, 0, 0, search_success, 2},
        LiteralCase{"a\nTAG TABLE:\nb:\nc\n", "Tag Table:\n", 18, 0, FOLD | PAST, search_success,
                    2},
        LiteralCase{"a\nTag Table:\nb:\nc\n", "Tag Table:\n", 18, 3, 0, search_not_found, 0},
        LiteralCase{"x:\ny:\nz", "x:\n", 8, 0, 0, search_success, 3}));

TEST(LiteralSearchBeyondAscii, FoldsCaseCharacterByCharacter)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // x, then \u00dcBER at 2, \u00fcber at 10, a byte that begins no
  // character and \u00dc at 17.
  std::string text = "x \xc3\x9c" "BER y \xc3\xbc" "ber z\xff\xc3\x9c";
  const struct {
    const char *pattern;
    long start, end;
    int flags;
    search_result result;
    long offset;
  } cases[] = {
      {"\xc3\xbc" "ber", 0, 20, FOLD, search_success, 2},
      {"\xc3\xbc" "ber", 0, 20, FOLD | PAST, search_success, 7},
      {"\xc3\xbc" "ber", 3, 20, FOLD, search_success, 10},
      {"\xc3\xbc" "ber", 0, 20, 0, search_success, 10},
      {"\xc3\x9c" "BER", 20, 0, FOLD, search_success, 15},
      {"\xc3\x9c" "BER", 20, 0, FOLD | PAST, search_success, 10},
      {"\xc3\x9c" "BER", 14, 0, FOLD, search_success, 7},
      {"\xff\xc3\xbc", 0, 20, FOLD, search_success, 17},
      {"\xc3\xbc" "bel", 0, 20, FOLD, search_not_found, -99},
      {"\xc3\xbc" "ber", 20, 11, FOLD, search_not_found, -99},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.start));
    SEARCH_BINDING binding = range(text, c.start, c.end, c.flags);
    long offset = -99;
    EXPECT_EQ(search(c.pattern, &binding, &offset), c.result);
    // Holds for the failing rows too, as their expected offset is the initial -99.
    EXPECT_EQ(offset, c.offset);
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The loop
  // uses only EXPECT checks, which do not return early, so this line is reached.
  setlocale(LC_ALL, "C");
}

// Collects what the store reports, in place of standard error.
std::vector<std::string> reported;

// Has the signature of the store's error hook. The text is formatted into a local buffer, cut at
// 511 characters if longer, and then copied into the vector.
void record_report(const char *format, va_list args)
{
  char line[512];
  vsnprintf(line, sizeof line, format, args);
  reported.emplace_back(line);
}

// The compiled pattern is kept from one search to the next: each case
// starts from a fresh store.
class RegexpSearch : public testing::Test {
protected:
  // Runs after the store member has been constructed, so the hook is installed on a store already
  // reset. The list is a global and would otherwise still hold the reports of an earlier test.
  void SetUp() override
  {
    kivo_error_hook = record_report;
    reported.clear();
  }

  // Not used by name: its constructor and destructor do the resetting.
  fresh_store store;
};

TEST_F(RegexpSearch, ForwardReportsStartOrEndAndTheMatchRange)
{
  std::string text = "one two three two";
  SEARCH_BINDING binding = range(text, 0, text.size());
  SEARCH_BINDING found;
  long offset = -1;
  ASSERT_EQ(regexp_search("t[a-z]o", &binding, &offset, &found), search_success);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(found.buffer, text.data());
  EXPECT_EQ(found.start, 4);
  EXPECT_EQ(found.end, 7);

  // Starting at 5 leaves only the second "two", at 14 to 17. The flag moves the offset to 17,
  // while the reported range still begins at 14 and carries the flags of the request.
  binding.start = 5;
  binding.flags = SBF_PAST_MATCH;
  ASSERT_EQ(regexp_search("t[a-z]o", &binding, &offset, &found), search_success);
  EXPECT_EQ(offset, 17);
  EXPECT_EQ(found.start, 14);
  EXPECT_EQ(found.flags, SBF_PAST_MATCH);

  binding.start = 15;
  EXPECT_EQ(regexp_search("t[a-z]o", &binding, &offset, nullptr), search_not_found);
}

// The offset of a backward match is its start here, and also in the later tests that do not set
// SBF_PAST_MATCH. This differs from the literal search, which gives the end of the match unless
// the flag is set.
TEST_F(RegexpSearch, BackwardReportsTheStartOfTheLastMatchBeforeStart)
{
  std::string text = "one two three two";
  SEARCH_BINDING binding = range(text, text.size(), 0, SBF_PAST_MATCH);
  long offset = -1;
  ASSERT_EQ(regexp_search("two", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 14);
  binding.start = 13;
  ASSERT_EQ(regexp_search("two", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 4);
  // The range now ends inside the first "two", at 4 to 7, and holds only "tw" of it.
  binding.start = 6;
  EXPECT_EQ(regexp_search("two", &binding, &offset, nullptr), search_not_found);
}

// The same pattern is searched three times and only the flag changes. A compiled pattern kept from
// the search before must not be used again when the case folding differs.
TEST_F(RegexpSearch, FoldsCaseOnRequest)
{
  std::string text = "Alpha BETA gamma";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  EXPECT_EQ(regexp_search("beta", &binding, &offset, nullptr), search_not_found);
  binding.flags = SBF_FOLD_CASE;
  ASSERT_EQ(regexp_search("beta", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 6);
  binding.flags = 0;
  EXPECT_EQ(regexp_search("beta", &binding, &offset, nullptr), search_not_found);
}

TEST_F(RegexpSearch, TranslatesNewlineAndTabEscapes)
{
  std::string text = "a\tb\nc";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  // The doubled backslash is C++ spelling: the search receives a backslash and an "n", and has to
  // turn them into a newline itself.
  ASSERT_EQ(regexp_search("b\\nc", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 2);
  ASSERT_EQ(regexp_search("a\\tb", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 0);
  // Other escapes keep their meaning to the expression syntax.
  std::string dotted = "x.y xzy";
  // Starts at 4 so that only "xzy" is left. It would match if the backslash were dropped and the
  // dot stood for any character.
  SEARCH_BINDING dots = range(dotted, 4, dotted.size());
  EXPECT_EQ(regexp_search("x\\.y", &dots, &offset, nullptr), search_not_found);
  // An escaped backslash stays whole: the "n" after it is a plain letter.
  std::string escaped = "x\\ny\n\t";
  // The text holds a real backslash and "n" at 1, and ends in a real newline and tab. Those two
  // are there to catch an escape wrongly taken from the second backslash.
  SEARCH_BINDING backslash = range(escaped, 0, escaped.size());
  ASSERT_EQ(regexp_search("\\\\n", &backslash, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 1);
  EXPECT_EQ(regexp_search("\\\\t", &backslash, &offset, nullptr), search_not_found);
}

TEST_F(RegexpSearch, TrailingBackslashStaysInThePattern)
{
  std::string text = "a\\b";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  // A lone trailing backslash is a malformed expression: kept as it was, the
  // compiler sees it and refuses it.
  EXPECT_EQ(regexp_search("a\\", &binding, &offset, nullptr), search_failure);
  ASSERT_EQ(reported.size(), 1u);
  ASSERT_EQ(regexp_search("a\\\\", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 0);
}

TEST_F(RegexpSearch, NewlineSensitiveAndEveryAttemptStartsALine)
{
  std::string text = "ab\ncd";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  // A dot does not match the newline between "b" and "c".
  EXPECT_EQ(regexp_search("b.c", &binding, &offset, nullptr), search_not_found);
  binding.start = 1;
  ASSERT_EQ(regexp_search("^c", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 3);

  std::string run = "aaa";
  SEARCH_BINDING whole = range(run, 0, run.size());
  SEARCH_BINDING found;
  ASSERT_EQ(regexp_search("^a", &whole, &offset, &found), search_success);
  // The start of the range counts as the start of a line even in the middle of one, so "^a"
  // matches at 1. The search before it, from 0, can match only at 0, and its result must not
  // answer this one.
  whole.start = 1;
  ASSERT_EQ(regexp_search("^a", &whole, &offset, &found), search_success);
  EXPECT_EQ(offset, 1);
}

TEST_F(RegexpSearch, InvalidExpressionIsReportedEveryTime)
{
  std::string text = "abc";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  EXPECT_EQ(regexp_search("a(b", &binding, &offset, nullptr), search_failure);
  // The same bad pattern again: the failure must be reported anew, not passed over because the
  // pattern was seen before.
  EXPECT_EQ(regexp_search("a(b", &binding, &offset, nullptr), search_failure);
  ASSERT_EQ(reported.size(), 2u);
  for (const std::string &line : reported) {
    // rfind with position 0 tests for a prefix. The size check after it makes sure that a message
    // follows.
    EXPECT_EQ(line.rfind("regexp error: ", 0), 0u) << line;
    EXPECT_GT(line.size(), strlen("regexp error: "));
  }
  EXPECT_EQ(offset, -1);
  // Nothing of the failed expression is left behind.
  ASSERT_EQ(regexp_search("b", &binding, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 1);
}

TEST_F(RegexpSearch, RepeatsOfRepeatsTooLargeToCompileAreRefused)
{
  std::string text = "xx aaaa llll abab\n";
  // The refused patterns are short but expand enormously: three nested {1000} ask for a thousand
  // million copies of "a". The accepted ones mark the other side of the limit, such as
  // (a{300}){300} with 90,000 copies. That one and a{32767} give search_not_found, since the text
  // has only four "a" in a row, which shows that they were compiled and run.
  const struct {
    std::string pattern;
    search_result result;
  } cases[] = {
      // Each '+' after another doubles what the matcher compiles.
      {"l" + std::string(36, '+'), search_failure},
      {"((a{1000}){1000}){1000}", search_failure},
      {"(a{32767}){32767}", search_failure},
      {"(((((((((((((((((((((l+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+", search_failure},
      {"(x|(ab){1000}|y){1000}", search_failure},
      // Copies that may be left out cost the square of their number.
      {"[a-z]{1,32767}", search_failure},
      {"a{0,8000}", search_failure},
      // Large, but well within what the matcher compiles at once.
      {"l++++", search_success},
      {"a{4}", search_success},
      {"(ab){2}", search_success},
      {"a{32767}", search_not_found},
      {"(a{300}){300}", search_not_found},
      {"a{1,1000}", search_success},
      {"(a{1,100}){1,100}", search_success},
      {"(l{1,3}|x){2}", search_success},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pattern);
    // Cleared for each case, so that exactly one report, or none, can be expected below.
    reported.clear();
    SEARCH_BINDING binding = range(text, 0, text.size());
    long offset = -1;
    EXPECT_EQ(regexp_search(c.pattern.c_str(), &binding, &offset, nullptr), c.result);
    if (c.result == search_failure) {
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0], "regexp error: Regular expression too big");
    } else {
      EXPECT_TRUE(reported.empty());
    }
  }
}

TEST_F(RegexpSearch, RepeatedForwardSearchesUseTheMatchesOfTheWholeText)
{
  std::string text = "x1 x2 x3";
  SEARCH_BINDING binding = range(text, 0, text.size());
  long offset = -1;
  std::vector<long> found;
  // Each round restarts one past the start of the last match, so the loop always moves on. The
  // starts are 0, 1, 4 and 7, and the last finds nothing and ends it.
  while (regexp_search("x[0-9]", &binding, &offset, nullptr) == search_success) {
    found.push_back(offset);
    binding.start = offset + 1;
  }
  EXPECT_EQ(found, (std::vector<long>{0, 3, 6}));
}

// Matches collected over one range must not stand for another range of the
// same text that they do not cover.
TEST_F(RegexpSearch, BackwardFromTheMiddleAfterAForwardSearchFromLaterOn)
{
  std::string text = "Node: A\nfirst word here\nsecond word here\n";
  long middle = text.find("second");
  SEARCH_BINDING forward = range(text, middle, text.size());
  long offset = -1;
  ASSERT_EQ(regexp_search("wo+rd", &forward, &offset, nullptr), search_success);
  EXPECT_EQ(offset, (long)text.find("word", middle));

  // Covers 8 to 24, the line before the part just searched. The forward search collected only the
  // "word" at 31; relying on that alone would miss the one at 14.
  SEARCH_BINDING backward = range(text, middle, 8);
  ASSERT_EQ(regexp_search("wo+rd", &backward, &offset, nullptr), search_success);
  EXPECT_EQ(offset, (long)text.find("word"));
}

TEST_F(RegexpSearch, NarrowerRangeOfTheSameTextFindsNothingOutsideIt)
{
  std::string text = "aa bb aa bb";
  SEARCH_BINDING whole = range(text, 0, text.size());
  long offset = -1;
  ASSERT_EQ(regexp_search("bb", &whole, &offset, nullptr), search_success);
  // The first "bb" lies at 3 to 5, so a range ending at 4 holds only half of it, though the search
  // before found it whole.
  SEARCH_BINDING head = range(text, 0, 4);
  EXPECT_EQ(regexp_search("bb", &head, &offset, nullptr), search_not_found);
  SEARCH_BINDING tail_back = range(text, text.size(), 7);
  EXPECT_EQ(regexp_search("bb", &tail_back, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 9);
  // Holds the bytes from 4 up to 8, "b aa", between the two whole matches.
  SEARCH_BINDING cut = range(text, 8, 4);
  EXPECT_EQ(regexp_search("bb", &cut, &offset, nullptr), search_not_found);
}

// Where a match collected over the whole text runs out of a narrower range,
// the range still holds the part of it that lies inside.
TEST_F(RegexpSearch, AMatchCutByTheRangeIsStillFoundAfterAWiderSearch)
{
  std::string text = "aaa bbb ccc";
  SEARCH_BINDING whole = range(text, 0, text.size());
  long offset = -1;
  ASSERT_EQ(regexp_search("b+", &whole, &offset, nullptr), search_success);
  ASSERT_EQ(offset, 4);

  SEARCH_BINDING found{};
  // "bbb" fills 4 to 7. Cut at 6, the range still holds "bb", so the match is 4 to 6 and not the
  // one collected before.
  SEARCH_BINDING backward = range(text, 6, 0);
  ASSERT_EQ(regexp_search("b+", &backward, &offset, &found), search_success);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(found.end, 6);

  // The whole text is searched again before each narrower range, so that each starts from matches
  // collected over all of it.
  ASSERT_EQ(regexp_search("b+", &whole, &offset, nullptr), search_success);
  SEARCH_BINDING forward = range(text, 0, 5);
  forward.flags = SBF_PAST_MATCH;
  ASSERT_EQ(regexp_search("b+", &forward, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 5);

  ASSERT_EQ(regexp_search("b+", &whole, &offset, nullptr), search_success);
  // Here the cut is at the front: the range begins at 5, inside the run, and the match begins
  // there with it.
  SEARCH_BINDING late_back = range(text, 8, 5);
  ASSERT_EQ(regexp_search("b+", &late_back, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 5);
}

TEST_F(RegexpSearch, ManyMatchesInALongText)
{
  std::string text;
  for (int i = 0; i < 2000; i++)
    text += "item\n";
  SEARCH_BINDING binding = range(text, text.size(), 0);
  long offset = -1;
  ASSERT_EQ(regexp_search("^item$", &binding, &offset, nullptr), search_success);
  // The text is 10,000 bytes long and the last "item" starts at 9,995. The anchors match at each
  // line, not just at the ends of the text.
  EXPECT_EQ(offset, (long)text.size() - 5);
}

TEST(Bindings, MakeAndCopy)
{
  char text[] = "abc";
  SEARCH_BINDING *made = make_binding(text, 3, 1);
  EXPECT_EQ(made->buffer, text);
  EXPECT_EQ(made->start, 3);
  EXPECT_EQ(made->end, 1);
  EXPECT_EQ(made->flags, 0);
  made->flags = SBF_FOLD_CASE;
  // The copy is a block of its own, freed separately, but it shares the buffer pointer. The text
  // belongs to the caller and is not freed with either binding.
  SEARCH_BINDING *copy = copy_binding(made);
  EXPECT_EQ(copy->buffer, text);
  EXPECT_EQ(copy->start, 3);
  EXPECT_EQ(copy->flags, SBF_FOLD_CASE);
  free(made);
  free(copy);
}

}  // namespace
