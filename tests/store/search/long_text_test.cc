// Regular-expression search through a long text with many matches: what it
// finds is what the matcher's attempts from the range's lower end find,
// whether the search reads the text here in parts or goes on in a child
// process; a pattern that may take very long always goes on in a child, and
// a search stopped there finds nothing and leaves no child behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "fresh-store.h"
#include "matcher-attempts.h"
#include "nodes-hooks.h"
#include "search.h"

namespace {

// The matches of PATTERN, as the search reads it, that attempts from LOW
// find up to HIGH.
std::vector<matched_span> attempts(const std::string &pattern, int flags, const std::string &text,
                                   long low, long high)
{
  regex_t preg;
  std::string translated;
  for (size_t i = 0; i < pattern.size(); i++) {
    if (pattern[i] == '\\' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
      translated += '\n';
      i++;
    } else {
      translated += pattern[i];
    }
  }
  const int cflags = REG_EXTENDED | REG_NEWLINE | ((flags & SBF_FOLD_CASE) ? REG_ICASE : 0);
  EXPECT_EQ(regcomp(&preg, translated.c_str(), cflags), 0) << pattern;
  std::vector<matched_span> found = attempts(preg, text, low, high);
  regfree(&preg);
  return found;
}

// About 650 KB: a few short lines of words, each word many times over, with
// "fox" only in the first and last lines; two lines longer than what a
// search reads before it goes on in a child, one of dashes with an "ox" now
// and then, one of "yak" and a blank over and over; then more short lines.
// Most matches lie near the text's end: under the address sanitizer each
// attempt of the matcher reads the text to its end.
std::string long_text()
{
  const char *const words[] = {"foo", "zoo", "bar", "oo", "x1", "boo"};
  std::string text = "fox at the start\n";
  unsigned seed = 7;
  auto add_lines = [&](size_t bytes) {
    const size_t until = text.size() + bytes;
    while (text.size() < until) {
      for (int w = 0; w < 8; w++) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % 6];
        text += w < 7 ? " " : "\n";
      }
    }
  };
  add_lines(1000);
  for (int i = 0; i < 50; i++)
    text += "ox" + std::string(5998, '-');
  text += "\n";
  for (int i = 0; i < 75000; i++)
    text += "yak ";
  text += "\n";
  add_lines(30000);
  text += "the last fox\nand a line after it\n";
  return text;
}

struct PatternCase {
  const char *pattern;
  int flags;
};

void PrintTo(const PatternCase &c, std::ostream *os)
{
  *os << c.pattern << ((c.flags & SBF_FOLD_CASE) ? " folding case" : "");
}

class LongText : public testing::TestWithParam<PatternCase> {
protected:
  static void SetUpTestSuite() { text = new std::string(long_text()); }
  static void TearDownTestSuite() { delete text; }
  static std::string *text;

  fresh_store store;
};

std::string *LongText::text = nullptr;

TEST_P(LongText, FindsWhatTheMatchersAttemptsFind)
{
  const PatternCase &c = GetParam();
  std::string &t = *text;
  const long size = static_cast<long>(t.size());
  const long dash_line = static_cast<long>(t.find("ox--"));
  const long yak_line = static_cast<long>(t.find("yak"));
  const long last_lines = static_cast<long>(t.find('\n', yak_line)) + 1;
  const long starts[] = {0,
                         500,
                         dash_line + 1000,
                         dash_line + 299999,
                         yak_line - 1000,
                         yak_line + 150001,
                         last_lines + 100,
                         size - 30,
                         size};
  for (long start : starts) {
    SCOPED_TRACE("from " + std::to_string(start));
    // Forward, reporting the end of the match.
    SEARCH_BINDING forward{t.data(), start, size, c.flags | SBF_PAST_MATCH};
    SEARCH_BINDING found{};
    long offset = -1;
    const std::vector<matched_span> ahead = attempts(c.pattern, c.flags, t, start, size);
    const search_result result = regexp_search(c.pattern, &forward, &offset, &found);
    ASSERT_EQ(result, ahead.empty() ? search_not_found : search_success);
    if (!ahead.empty()) {
      EXPECT_EQ(offset, ahead.front().end);
      EXPECT_EQ(found.start, ahead.front().start);
    }
    // Backward: the last match of the attempts from the lower end.
    SEARCH_BINDING backward{t.data(), start, 0, c.flags};
    const std::vector<matched_span> behind = attempts(c.pattern, c.flags, t, 0, start);
    ASSERT_EQ(regexp_search(c.pattern, &backward, &offset, &found),
              behind.empty() ? search_not_found : search_success);
    if (!behind.empty()) {
      EXPECT_EQ(offset, behind.back().start);
      EXPECT_EQ(found.end, behind.back().end);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LongText,
    testing::Values(PatternCase{"fox", 0}, PatternCase{"o", 0}, PatternCase{"O+X", SBF_FOLD_CASE},
                    PatternCase{"^z", 0}, PatternCase{"o$", 0}, PatternCase{"\\<zoo\\>", 0},
                    PatternCase{"[0-9a-f]+1", 0},
                    // One match longer than what is read before a child goes on.
                    PatternCase{"yak( yak)*", 0}, PatternCase{"^yak", 0},
                    // Matches that may hold a newline, and a back reference.
                    PatternCase{"1\\nf", 0}, PatternCase{"o[[:space:]]z", 0},
                    PatternCase{"(o)\\1", 0},
                    // Nothing, found at once or only after reading it all.
                    PatternCase{"q", 0}, PatternCase{"o\\>x", 0}));

// What the hook was asked, and what it answers.
int waits = 0;
bool let_search_go_on = true;

bool counting_wait(int)
{
  waits++;
  return let_search_go_on;
}

class SearchInAChild : public testing::Test {
protected:
  void SetUp() override
  {
    search_wait_hook = counting_wait;
    waits = 0;
    let_search_go_on = true;
  }

  // Whether no child of this process is left, ended or not.
  static bool no_child_left()
  {
    int status;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
  }

  fresh_store store;
};

TEST_F(SearchInAChild, OnlyWhatMayTakeLongGoesOnInAChild)
{
  std::string text = "one two\nthree two\n";
  SEARCH_BINDING whole{text.data(), 0, static_cast<long>(text.size())};
  long offset = -1;
  ASSERT_EQ(regexp_search("t(w)o", &whole, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(waits, 0);
  ASSERT_EQ(regexp_search("(t)hree \\1", &whole, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 8);
  EXPECT_EQ(waits, 1);

  // A long text: what is near is found here, what lies far on in a child.
  std::string lines;
  while (lines.size() < 2000000)
    lines += "one two\n";
  lines += "three\n";
  SEARCH_BINDING all_lines{lines.data(), 0, static_cast<long>(lines.size())};
  ASSERT_EQ(regexp_search("t[a-z]o", &all_lines, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(waits, 1);
  ASSERT_EQ(regexp_search("t[a-z]+e", &all_lines, &offset, nullptr), search_success);
  EXPECT_EQ(offset, static_cast<long>(lines.size()) - 6);
  EXPECT_EQ(waits, 2);
  EXPECT_TRUE(no_child_left());
}

TEST_F(SearchInAChild, AStoppedSearchFindsNothingAndLeavesNoChild)
{
  // Time exponential in the length of the line: the search would not end
  // within the run of the tests.
  std::string text(30000, 'a');
  text += "\nb\n";
  SEARCH_BINDING whole{text.data(), 0, static_cast<long>(text.size())};
  long offset = -1;
  let_search_go_on = false;
  EXPECT_EQ(regexp_search("(a*)*\\1\\1b", &whole, &offset, nullptr), search_not_found);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(offset, -1);
  EXPECT_TRUE(no_child_left());
  // The pattern stays compiled and usable.
  let_search_go_on = true;
  SEARCH_BINDING last_line{text.data(), 30000, static_cast<long>(text.size())};
  EXPECT_EQ(regexp_search("(a*)*\\1\\1b", &last_line, &offset, nullptr), search_success);
  EXPECT_EQ(offset, 30001);
}

}  // namespace
