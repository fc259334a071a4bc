// The runs a regular expression's matches must hold, and that passing over
// texts without them never changes what a search finds; what the matcher
// may do with an expression.
#include <gtest/gtest.h>

#include <clocale>
#include <regex.h>
#include <string>
#include <vector>

#include "fresh-store.h"
#include "matcher-attempts.h"
#include "search-prefilter.h"
#include "search.h"

namespace {

using runs = std::vector<std::string>;

struct RunsCase {
  const char *pattern;
  runs exact;
};

TEST(RequiredLiterals, RunsEveryMatchHolds)
{
  setlocale(LC_ALL, "C");
  const RunsCase cases[] = {
      {"needle", {"needle"}},
      {"last w[a-z]+ of the", {"last w", " of the"}},
      {"ab*c", {"a", "c"}},
      {"ab?c", {"a", "c"}},
      {"ab+c", {"ab", "c"}},
      {"ab+*c", {"a", "c"}},
      {"ab+{2}c", {"a", "c"}},
      {"ab++c", {"ab", "c"}},
      {"ab{0,2}c", {"a", "c"}},
      {"a.b", {"a", "b"}},
      {"^ab$", {"ab"}},
      {"a\\.b", {"a.b"}},
      {"a\\.*b", {"a", "b"}},
      {"x\\wy\\1z", {"x", "y", "z"}},
      {"a\\<b", {"a", "b"}},
      {"ab(cd|ef)*gh", {"ab", "gh"}},
      {"(a|b)c", {"c"}},
      {"[]x]yz", {"yz"}},
      {"[[:alpha:]]+ing", {"ing"}},
      {"[^]a]z", {"z"}},
      {"caf\xc3\xa9s", {"caf", "s"}},
      // An alternative of its own, or what cannot be read for sure, tells nothing.
      {"abc|xyz", {}},
      {"ab{2", {}},
      {"a[bc", {}},
      {"a(bc", {}},
      {"a\\", {}},
  };
  for (const RunsCase &c : cases)
    EXPECT_EQ(required_literals(c.pattern, false), c.exact) << c.pattern;
}

TEST(RequiredLiterals, FoldingLeavesOutLettersThatOtherCharactersFoldTo)
{
  ASSERT_TRUE(setlocale(LC_ALL, "C.UTF-8"));
  // The Kelvin sign lowers to k and the long s raises to S.
  EXPECT_EQ(required_literals("black sky", true), (runs{"blac", " ", "y"}));
  EXPECT_EQ(required_literals("black sky", false), (runs{"black sky"}));
  setlocale(LC_ALL, "C");
  EXPECT_EQ(required_literals("black sky", true), (runs{"black sky"}));
}

TEST(PatternTraits, BackReferencesAndMatchesThatMayLeaveALine)
{
  const struct {
    const char *pattern;
    bool back_reference;
    bool within_lines;
  } cases[] = {
      {"needle", false, true},
      {"^a.b$", false, true},
      {"[a-z0-9]+ [^x]*", false, true},
      {"\\<word\\> a\\.b \\w\\B", false, true},
      {"a[[:alpha:]_]b", false, true},
      {"[^[:space:]]", false, true},
      {"a{2}|b+c?", false, true},
      // What may match nothing.
      {"\\<", false, false},
      {"^$", false, false},
      {"a*", false, false},
      {"a{0,3}", false, false},
      {"a|", false, false},
      {"(ab)", false, false},
      // A newline, and what may match one or tell the text's ends.
      {"a\nb", false, false},
      {"a[[:space:]]b", false, false},
      {"a[[:cntrl:]]b", false, false},
      {"a[ -~]b", false, false},
      {"a[[=e=]]b", false, false},
      {"a\\sb", false, false},
      {"a\\Wb", false, false},
      {"\\`a", false, false},
      {"a\\'", false, false},
      // A back reference; a backslash in a bracket expression is none.
      {"(a*)*\\1b", true, false},
      {"[\\1]", false, true},
      // What cannot be read for sure.
      {"a[bc", true, false},
      {"a\\", true, false},
  };
  for (const auto &c : cases) {
    const pattern_traits traits = traits_of_pattern(c.pattern);
    EXPECT_EQ(traits.back_reference, c.back_reference) << c.pattern;
    EXPECT_EQ(traits.within_lines, c.within_lines) << c.pattern;
  }
}

// Where the matcher alone finds the first match over the whole text, as
// the search counts matches.
long first_match(const std::string &pattern, const std::string &text, bool fold)
{
  regex_t preg;
  if (regcomp(&preg, pattern.c_str(), REG_EXTENDED | REG_NEWLINE | (fold ? REG_ICASE : 0)) != 0)
    return -2;
  const std::vector<matched_span> found = attempts(preg, text, 0, static_cast<long>(text.size()));
  regfree(&preg);
  return found.empty() ? -1 : found.front().start;
}

TEST(RequiredLiterals, SearchesFindWhatTheMatcherAloneFinds)
{
  const char *const locales[] = {"C", "C.UTF-8"};
  const char *const patterns[] = {
      "black sky", "sky", "ab+c", "a(b|c)d", "[a-z]+ing", "x\\.y", "k", "s", "caf\xc3\xa9",
  };
  const char *const texts[] = {
      "a BLACK SKY here",
      "bla\xe2\x84\xaa s\xe2\x84\xaay",  // Kelvin signs
      "\xc5\xbfky and SKY",              // a long s
      "abbbc acd x.y",
      "nothing singing",
      "CAF\xc3\x89 caf\xc3\xa9",
      "",
  };
  for (const char *locale : locales) {
    ASSERT_TRUE(setlocale(LC_ALL, locale));
    for (const char *pattern : patterns)
      for (const char *text_bytes : texts)
        for (bool fold : {false, true}) {
          kivo_store_reset();
          std::string text = text_bytes;
          SEARCH_BINDING whole{text.data(), 0, static_cast<long>(text.size()),
                               fold ? SBF_FOLD_CASE : 0};
          long at = -1;
          const long expected = first_match(pattern, text, fold);
          const search_result result = regexp_search(pattern, &whole, &at, nullptr);
          EXPECT_EQ(result == search_success ? at : -1, expected)
              << locale << " " << pattern << " in " << text << (fold ? " folding" : "");
        }
  }
  setlocale(LC_ALL, "C");
}

}  // namespace
