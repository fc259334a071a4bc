// Fuzz target: the runs said to be in every match of a regular expression
// are in every match the matcher finds. Input: a flags byte (1: fold letter
// case, 2: UTF-8 locale), the pattern up to a NUL, then the text.
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <regex.h>
#include <string>

#include "fuzz-target.h"
#include "search-prefilter.h"
#include "search.h"

namespace {

// The library's compiler grows exponentially with nested repetition and
// large intervals; what is looked at here does not need them.
bool small_enough(const std::string &pattern)
{
  int quantifiers = 0;
  for (size_t i = 0; i < pattern.size(); i++) {
    if (strchr("*+?{", pattern[i]))
      quantifiers++;
    if (i > 0 && isdigit(static_cast<unsigned char>(pattern[i])) &&
        isdigit(static_cast<unsigned char>(pattern[i - 1])))
      return false;
  }
  return pattern.size() <= 64 && quantifiers <= 6;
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
  const auto runs = required_literals(pattern, fold);
  const long length = static_cast<long>(text.size());
  for (long position = 0; position <= length;) {
    regmatch_t match[1] = {{0, static_cast<regoff_t>(length - position)}};
    if (regexec(&preg, text.c_str() + position, 1, match, REG_STARTEND) != 0)
      break;
    if (match[0].rm_eo == 0) {
      position++;
      continue;
    }
    SEARCH_BINDING found{text.data(), position + match[0].rm_so, position + match[0].rm_eo,
                         fold ? SBF_FOLD_CASE : 0};
    for (const std::string &run : runs) {
      long at;
      if (search_forward(run.c_str(), &found, &at) != search_success)
        abort();
    }
    position += match[0].rm_eo;
  }
  regfree(&preg);
  return 0;
}
