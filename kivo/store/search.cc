#include "search.h"

#include <ctype.h>
#include <regex.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "i18n.h"
#include "nodes-hooks.h"
#include "search-prefilter.h"
#include "xalloc.h"

SEARCH_BINDING *make_binding(char *buffer, long start, long end)
{
  auto *binding = static_cast<SEARCH_BINDING *>(xmalloc(sizeof(SEARCH_BINDING)));
  binding->buffer = buffer;
  binding->start = start;
  binding->end = end;
  binding->flags = 0;
  return binding;
}

SEARCH_BINDING *copy_binding(const SEARCH_BINDING *binding)
{
  SEARCH_BINDING *copy = make_binding(binding->buffer, binding->start, binding->end);
  copy->flags = binding->flags;
  return copy;
}

search_result search(const char *string, const SEARCH_BINDING *binding, long *poff)
{
  if (binding->start > binding->end)
    return search_backward(string, binding, poff);
  return search_forward(string, binding, poff);
}

namespace {

// Each byte's other letter case by the single-byte classification of the
// current locale: upper case lowered, lower case raised, anything else kept.
// Worked out again only when the locale changes, not for every search: the
// library keeps a locale's classification table in one place for as long as
// the locale can be in use, so the table's address tells the locale.
const unsigned char *other_case_table()
{
  static unsigned char table[256];
  static const unsigned short *made_for = nullptr;
  const unsigned short *classification = *__ctype_b_loc();
  if (classification == made_for)
    return table;
  for (int byte = 0; byte < 256; byte++)
    table[byte] = static_cast<unsigned char>(isupper(byte)   ? tolower(byte)
                                             : islower(byte) ? toupper(byte)
                                                             : byte);
  made_for = classification;
  return table;
}

// A literal pattern, whose bytes match in either letter case when folded.
class literal_pattern {
 public:
  literal_pattern(const char *bytes, size_t length, bool fold_case)
      : bytes_(bytes), length_(length), other_case_(fold_case ? other_case_table() : nullptr)
  {
  }
  char byte(size_t i) const { return bytes_[i]; }
  // The byte in its other case; itself when case matters or it has none.
  char other(size_t i) const
  {
    return other_case_ ? static_cast<char>(other_case_[static_cast<unsigned char>(bytes_[i])])
                       : bytes_[i];
  }
  bool matches(size_t i, char text_byte) const
  {
    return text_byte == bytes_[i] || text_byte == other(i);
  }
  bool matches_at(const char *text) const
  {
    for (size_t i = 0; i < length_; i++)
      if (!matches(i, text[i]))
        return false;
    return true;
  }

 private:
  const char *bytes_;
  size_t length_;
  const unsigned char *other_case_;
};

}  // namespace

search_result search_forward(const char *string, const SEARCH_BINDING *binding, long *poff)
{
  const size_t length = strlen(string);
  if (length == 0) {
    *poff = binding->start;
    return search_success;
  }
  const literal_pattern pattern(string, length, binding->flags & SBF_FOLD_CASE);
  const char *text = binding->buffer;
  const long last = binding->end - static_cast<long>(length);
  // A first byte that has no other case is looked for with memchr, which
  // passes over the text between candidates many bytes at a time; one with
  // two is looked for in both before the rest is compared.
  const char first = pattern.byte(0);
  const char first_other = pattern.other(0);
  for (long i = binding->start; i <= last; i++) {
    if (first == first_other) {
      const void *next = memchr(text + i, first, static_cast<size_t>(last - i + 1));
      if (!next)
        break;
      i = static_cast<const char *>(next) - text;
    } else if (text[i] != first && text[i] != first_other) {
      continue;
    }
    if (pattern.matches_at(text + i)) {
      *poff = (binding->flags & SBF_PAST_MATCH) ? i + static_cast<long>(length) : i;
      return search_success;
    }
  }
  return search_not_found;
}

search_result search_backward(const char *input_string, const SEARCH_BINDING *binding,
                              long *poff)
{
  const long length = static_cast<long>(strlen(input_string));
  if (length == 0) {
    *poff = binding->start;
    return search_success;
  }
  const literal_pattern pattern(input_string, static_cast<size_t>(length),
                                binding->flags & SBF_FOLD_CASE);
  const char *text = binding->buffer;
  // Candidates are tried by their end, nearest to start first; each is
  // compared from its last byte to its first. A last byte that has no other
  // case is looked for with memrchr.
  const long lowest_end = binding->end + length;
  const auto last = static_cast<size_t>(length - 1);
  const bool one_last_byte = pattern.byte(last) == pattern.other(last);
  for (long match_end = binding->start; match_end >= lowest_end; match_end--) {
    if (one_last_byte) {
      const void *at = memrchr(text + lowest_end - 1, pattern.byte(last),
                               static_cast<size_t>(match_end - lowest_end + 1));
      if (!at)
        break;
      match_end = static_cast<const char *>(at) - text + 1;
    }
    long i = length - 1;
    while (i >= 0 && pattern.matches(static_cast<size_t>(i), text[match_end - length + i]))
      i--;
    if (i < 0) {
      *poff = (binding->flags & SBF_PAST_MATCH) ? match_end - length : match_end;
      return search_success;
    }
  }
  return search_not_found;
}

namespace {

struct regexp_match {
  long start;
  long end;
};

// The compiled pattern, and all its matches over one range of one text.
// Matches are reused only for a range of the same text inside the one they
// were collected over; any other range is collected again.
std::optional<std::string> previous_regexp;  // null when none is compiled
bool was_insensitive = false;
regex_t preg;
std::vector<std::string> required;  // in every match of the compiled pattern
const char *previous_content = nullptr;
long collected_low = 0;
long collected_high = 0;
std::vector<regexp_match> matches;

void forget_pattern()
{
  forget_regexp_matches();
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
  int code = regcomp(&preg, translated.c_str(), cflags);
  if (code != 0) {
    size_t size = regerror(code, &preg, nullptr, 0);
    std::string description(size, '\0');
    regerror(code, &preg, description.data(), size);
    store_error(_("regexp error: %s"), description.c_str());
    return false;
  }
  previous_regexp = regexp;
  required = required_literals(translated, insensitive);
  return true;
}

void add_match(long start, long end)
{
  if (matches.size() == matches.capacity())
    matches.reserve(matches.empty() ? 256 : matches.capacity() * 2);
  matches.push_back({start, end});
}

// Every attempt starts at a new position taken as the beginning of a line;
// an empty match right there moves on by one byte and is not kept. The
// length is passed explicitly, so the text is neither scanned for its end
// nor cut with a NUL at `high`.
void collect_matches(const char *text, long low, long high)
{
  forget_regexp_matches();
  previous_content = text;
  collected_low = low;
  collected_high = high;
  SEARCH_BINDING range{const_cast<char *>(text), low, high, was_insensitive ? SBF_FOLD_CASE : 0};
  for (const std::string &part : required) {
    long at;
    if (search_forward(part.c_str(), &range, &at) != search_success)
      return;
  }
  for (long position = low; position <= high;) {
    regmatch_t match[1];
    match[0].rm_so = 0;
    match[0].rm_eo = high - position;
    if (regexec(&preg, text + position, 1, match, REG_STARTEND) != 0)
      break;
    if (match[0].rm_eo == 0) {
      position++;
      continue;
    }
    add_match(position + match[0].rm_so, position + match[0].rm_eo);
    position += match[0].rm_eo;
  }
}

// Matches lie in order, none overlapping, so both starts and ends increase.
// A match that runs out of the range was collected over a wider one; what
// the range itself holds there (a shorter match, or one that starts inside
// the range) is then unknown, and *unsure is set.
const regexp_match *find_forward(long from, long high, bool *unsure)
{
  auto it = std::lower_bound(matches.begin(), matches.end(), from,
                             [](const regexp_match &m, long offset) { return m.start < offset; });
  if (it == matches.end())
    return nullptr;
  if (it->end > high) {
    *unsure = true;
    return nullptr;
  }
  return &*it;
}

const regexp_match *find_backward(long from, long low, bool *unsure)
{
  auto it = std::upper_bound(matches.begin(), matches.end(), from,
                             [](long offset, const regexp_match &m) { return offset < m.start; });
  if (it == matches.begin())
    return nullptr;
  --it;
  if (it->end > from || it->start < low) {
    *unsure = true;
    return nullptr;
  }
  return &*it;
}

const regexp_match *find_match(bool backward, long start, long low, long high, bool *unsure)
{
  return backward ? find_backward(start, low, unsure) : find_forward(start, high, unsure);
}

}  // namespace

void forget_regexp_matches()
{
  previous_content = nullptr;
  matches.clear();
}

void search_reset_regexp_cache()
{
  forget_pattern();
  required.clear();
  std::vector<regexp_match>().swap(matches);
  was_insensitive = false;
  collected_low = collected_high = 0;
}

search_result regexp_search(const char *regexp, const SEARCH_BINDING *binding, long *poff,
                            SEARCH_BINDING *pend)
{
  if (!compile_pattern(regexp, (binding->flags & SBF_FOLD_CASE) != 0))
    return search_failure;

  const bool backward = binding->start > binding->end;
  const long low = std::min(binding->start, binding->end);
  const long high = std::max(binding->start, binding->end);
  if (previous_content != binding->buffer || low < collected_low || high > collected_high)
    collect_matches(binding->buffer, low, high);

  bool unsure = false;
  const regexp_match *found = find_match(backward, binding->start, low, high, &unsure);
  if (unsure) {
    // Matches over exactly this range all lie inside it.
    collect_matches(binding->buffer, low, high);
    found = find_match(backward, binding->start, low, high, &unsure);
  }
  if (!found)
    return search_not_found;

  if (backward || !(binding->flags & SBF_PAST_MATCH))
    *poff = found->start;
  else
    *poff = found->end;
  if (pend) {
    pend->buffer = binding->buffer;
    pend->start = found->start;
    pend->end = found->end;
    pend->flags = binding->flags;
  }
  return search_success;
}
