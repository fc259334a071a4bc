// Fuzz target: the runs said to be in every match of a regular expression
// are in every match the matcher finds; and of a pattern said to keep its
// matches within lines, no match holds a newline, attempts from a line's
// start find the matches that attempts from the text's start find there,
// and attempts that stop at a line's end find the ones before it. Input: a
// flags byte (1: fold letter case, 2: UTF-8 locale), the pattern up to a
// NUL, then the text.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <regex.h>
#include <string>
#include <vector>

#include "fuzz-target.h"
#include "matcher-attempts.h"
#include "search-prefilter.h"
#include "search.h"

namespace {

// The library's compiler grows exponentially with nested repetition and
// large intervals, which the bound measures (and the memory limit checks
// that it does); what is looked at here does not need them.
bool small_enough(const std::string &pattern)
{
  int quantifiers = 0;
  for (char c : pattern)
    if (strchr("*+?{", c))
      quantifiers++;
  return pattern.size() <= 64 && quantifiers <= 6 && compiled_size_bound(pattern) <= 4096;
}

void check_parts(const regex_t &preg, const std::string &text, const std::vector<matched_span> &all)
{
  const long length = static_cast<long>(text.size());
  for (const matched_span &match : all)
    if (memchr(text.data() + match.start, '\n', static_cast<size_t>(match.end - match.start)))
      abort();
  for (long line_end = 0; line_end < length; line_end++) {
    if (text[line_end] != '\n')
      continue;
    std::vector<matched_span> before, after;
    for (const matched_span &match : all)
      (match.start <= line_end ? before : after).push_back(match);
    if (attempts(preg, text, 0, line_end) != before ||
        attempts(preg, text, line_end + 1, length) != after)
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size < 2)
    return 0;
  const bool fold = data[0] & 1;
  setlocale(LC_ALL, (data[0] & 2) ? "C.UTF-8" : "C");
  const char *rest = reinterpret_cast<const char *>(data + 1);
  const size_t rest_size = size - 1;
  const char *nul = static_cast<const char *>(memchr(rest, '\0', rest_size));
  if (!nul)
    return 0;
  const std::string pattern(rest, nul);
  std::string text(nul + 1, rest + rest_size);
  if (!small_enough(pattern))
    return 0;

  regex_t preg;
  if (regcomp(&preg, pattern.c_str(), REG_EXTENDED | REG_NEWLINE | (fold ? REG_ICASE : 0)) != 0)
    return 0;
  const long length = static_cast<long>(text.size());
  const std::vector<matched_span> all = attempts(preg, text, 0, length);
  const auto runs = required_literals(pattern, fold);
  for (const matched_span &match : all) {
    SEARCH_BINDING found{text.data(), match.start, match.end, fold ? SBF_FOLD_CASE : 0};
    for (const std::string &run : runs) {
      long at;
      if (search_forward(run.c_str(), &found, &at) != search_success)
        abort();
    }
  }
  if (traits_of_pattern(pattern).within_lines)
    check_parts(preg, text, all);
  regfree(&preg);
  return 0;
}
