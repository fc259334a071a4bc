// Regular-expression search: the compiled pattern is kept between searches,
// and a search looks for the one match it reports. What may take long, a
// pattern with a back reference or a search through a long text, goes on in
// a child process that the user can stop.
#include <regex.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n.h"
#include "nodes-hooks.h"
#include "process.h"
#include "search-prefilter.h"
#include "search.h"

namespace {

// The text a search reads in this process before it goes on in a child:
// more than the nodes of a document hold, little enough that even a slow
// pattern is through it in a moment.
constexpr long in_process_bytes = 256 * 1024;
// The first part of the text a backward search looks at; each further part
// is twice the one before.
constexpr long first_part_bytes = 1024;
// The largest compiled form a pattern may have, in the matcher's pieces:
// some tens of megabytes. Repeats of repeats beyond it would take the
// matcher's compilation gigabytes.
constexpr long largest_compiled_size = 1L << 17;

std::optional<std::string> previous_regexp;  // null when none is compiled
bool was_insensitive = false;
regex_t preg;
std::vector<std::string> required;  // in every match of the compiled pattern
pattern_traits traits;

struct regexp_match {
  long start = 0;
  long end = 0;
};

enum class outcome : int { found, none, unfinished };

void forget_pattern()
{
  if (previous_regexp) {
    regfree(&preg);
    previous_regexp.reset();
  }
}

// "\n" and "\t" become a newline and a tab; any other backslash stays
// with the character after it, so an escaped backslash is never taken as
// the start of another escape.
std::string translate_escapes(const char *regexp)
{
  std::string result;
  for (const char *p = regexp; *p; p++) {
    if (p[0] != '\\' || p[1] == '\0') {
      result += *p;
    } else if (p[1] == 'n') {
      result += '\n';
      p++;
    } else if (p[1] == 't') {
      result += '\t';
      p++;
    } else {
      result += p[0];
      result += p[1];
      p++;
    }
  }
  return result;
}

bool compile_pattern(const char *regexp, bool insensitive)
{
  if (previous_regexp && *previous_regexp == regexp && was_insensitive == insensitive)
    return true;
  forget_pattern();
  was_insensitive = insensitive;
  const std::string translated = translate_escapes(regexp);
  int cflags = REG_EXTENDED | REG_NEWLINE | (insensitive ? REG_ICASE : 0);
  int code = compiled_size_bound(translated) > largest_compiled_size
                 ? REG_ESIZE
                 : regcomp(&preg, translated.c_str(), cflags);
  if (code != 0) {
    size_t size = regerror(code, &preg, nullptr, 0);
    std::string description(size, '\0');
    regerror(code, &preg, description.data(), size);
    store_error(_("regexp error: %s"), description.c_str());
    return false;
  }
  previous_regexp = regexp;
  required = required_literals(translated, insensitive);
  traits = traits_of_pattern(translated);
  return true;
}

// Whether the text from LOW to HIGH holds what every match holds.
bool holds_required(const char *text, long low, long high)
{
  SEARCH_BINDING range{const_cast<char *>(text), low, high, was_insensitive ? SBF_FOLD_CASE : 0};
  long at;
  for (const std::string &part : required)
    if (search_forward(part.c_str(), &range, &at) != search_success)
      return false;
  return true;
}

// The matches that attempts from FROM find up to HIGH, in order, until
// VISIT returns false. Every attempt starts at a new position taken as the
// beginning of a line; an empty match right there moves on by one byte and
// is no match. The length is passed explicitly, so the text is neither
// scanned for its end nor cut with a NUL at HIGH.
template <typename Visit>
void each_match(const char *text, long from, long high, Visit visit)
{
  for (long position = from; position <= high;) {
    regmatch_t match[1];
    match[0].rm_so = 0;
    match[0].rm_eo = high - position;
    if (regexec(&preg, text + position, 1, match, REG_STARTEND) != 0)
      return;
    if (match[0].rm_eo == 0) {
      position++;
      continue;
    }
    if (!visit(regexp_match{position + match[0].rm_so, position + match[0].rm_eo}))
      return;
    position += match[0].rm_eo;
  }
}

// A match that stays within a line is the same whether the text searched
// ends at that line's end or goes on, and the attempts that begin at a line
// start find there what attempts from further back find: so a pattern whose
// matches stay within lines is searched in parts that end and begin at line
// ends, and the parts that are not read within BUDGET bytes are left
// (unfinished), as the range beginning or ending at *RESUME.

// The first match from FROM on before HIGH.
outcome first_match(const char *text, long from, long high, long budget, regexp_match *found,
                    long *resume)
{
  long end = high;
  if (high - from > budget) {
    const void *line_end =
        traits.within_lines && budget > 0 ? memrchr(text + from, '\n', budget) : nullptr;
    if (!line_end) {
      *resume = from;
      return outcome::unfinished;
    }
    end = static_cast<const char *>(line_end) - text;
  }
  bool got = false;
  each_match(text, from, end, [&](const regexp_match &match) {
    *found = match;
    got = true;
    return false;
  });
  if (got)
    return outcome::found;
  if (end == high)
    return outcome::none;
  *resume = end + 1;
  return outcome::unfinished;
}

// The last match of the attempts from LOW up to HIGH, looked for in parts
// from HIGH backward, each twice the size of the one before.
outcome last_match(const char *text, long low, long high, long budget, regexp_match *found,
                   long *resume)
{
  for (long part = first_part_bytes;; part = std::min(part, LONG_MAX / 4) * 2) {
    long begin = low;
    if (traits.within_lines && high - low > part)
      if (const void *line_end = memrchr(text + low, '\n', high - part - low))
        begin = static_cast<const char *>(line_end) - text + 1;
    if (high - begin > budget) {
      *resume = high;
      return outcome::unfinished;
    }
    budget -= high - begin;
    bool got = false;
    each_match(text, begin, high, [&](const regexp_match &match) {
      *found = match;
      got = true;
      return true;
    });
    if (got)
      return outcome::found;
    if (begin == low)
      return outcome::none;
    high = begin - 1;
  }
}

outcome find_match(bool backward, const char *text, long low, long high, long budget,
                   regexp_match *found, long *resume)
{
  return backward ? last_match(text, low, high, budget, found, resume)
                  : first_match(text, low, high, budget, found, resume);
}

struct child_answer {
  outcome result = outcome::none;
  regexp_match match;
};

// The search of the range from LOW to HIGH in a child process, which writes
// its answer through a pipe while the hook waits for it. A search the user
// stops finds nothing; where no child can be made, the search runs here.
outcome find_match_in_child(bool backward, const char *text, long low, long high,
                            regexp_match *found)
{
  long resume;
  unique_fd answer_read;
  child_process child;
  const auto work = [&](int answer_fd) {
    child_answer answer;
    answer.result = find_match(backward, text, low, high, LONG_MAX, &answer.match, &resume);
    write_all(answer_fd, {reinterpret_cast<const char *>(&answer), sizeof answer});
  };
  if (!start_worker(work, answer_read, child))
    return find_match(backward, text, low, high, LONG_MAX, found, &resume);
  if (!search_wait_hook(answer_read.get())) {
    child.kill(SIGKILL);
    return outcome::none;
  }
  child_answer answer;
  if (read_full(answer_read.get(), &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
    return outcome::none;
  *found = answer.match;
  return answer.result;
}

}  // namespace

void search_reset_regexp_cache()
{
  forget_pattern();
  required.clear();
  traits = {};
  was_insensitive = false;
}

search_result regexp_search(const char *regexp, const SEARCH_BINDING *binding, long *poff,
                            SEARCH_BINDING *pend)
{
  if (!compile_pattern(regexp, (binding->flags & SBF_FOLD_CASE) != 0))
    return search_failure;

  const bool backward = binding->start > binding->end;
  const long low = std::min(binding->start, binding->end);
  const long high = std::max(binding->start, binding->end);
  const char *text = binding->buffer;
  if (!holds_required(text, low, high))
    return search_not_found;

  // Time exponential in the text's length is never spent here.
  const long budget = traits.back_reference ? 0 : in_process_bytes;
  regexp_match found;
  long resume = 0;
  outcome result = find_match(backward, text, low, high, budget, &found, &resume);
  if (result == outcome::unfinished)
    result = backward ? find_match_in_child(true, text, low, resume, &found)
                      : find_match_in_child(false, text, resume, high, &found);
  if (result != outcome::found)
    return search_not_found;

  if (backward || !(binding->flags & SBF_PAST_MATCH))
    *poff = found.start;
  else
    *poff = found.end;
  if (pend) {
    pend->buffer = binding->buffer;
    pend->start = found.start;
    pend->end = found.end;
    pend->flags = binding->flags;
  }
  return search_success;
}
