// What a regular-expression search counts as its matches, spelled out with
// the matcher alone: the attempts from a range's lower end, each where the
// last match ended, an empty match at the attempt's own place passed over.
#pragma once

#include <regex.h>

#include <string>
#include <vector>

struct matched_span {
  long start;
  long end;
  bool operator==(const matched_span &) const = default;
};

// The matches of the attempts from LOW up to HIGH in TEXT.
inline std::vector<matched_span> attempts(const regex_t &preg, const std::string &text, long low,
                                          long high)
{
  std::vector<matched_span> found;
  for (long position = low; position <= high;) {
    regmatch_t match[1] = {{0, static_cast<regoff_t>(high - position)}};
    if (regexec(&preg, text.c_str() + position, 1, match, REG_STARTEND) != 0)
      break;
    if (match[0].rm_eo == 0) {
      position++;
      continue;
    }
    found.push_back({position + match[0].rm_so, position + match[0].rm_eo});
    position += match[0].rm_eo;
  }
  return found;
}
