#include "search-prefilter.h"

#include <ctype.h>
#include <langinfo.h>
#include <wctype.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Which ASCII letters fold exactly like bytes: their other case is the ASCII
// one, by both the byte and the wide classification, and no other character
// folds to either. Made again only when the locale's classification table
// moves, as the literal search's case table is.
struct fold_rules {
  bool usable = false;  // single-byte or UTF-8
  bool folds_as_byte[128] = {};
};

bool folds_into_ascii(wint_t c)
{
  return towlower(c) < 128 || towupper(c) < 128;
}

void mark_partners(wint_t c, bool (&unsafe)[128])
{
  const wint_t lower = towlower(c), upper = towupper(c);
  if (lower < 128)
    unsafe[lower] = true;
  if (upper < 128)
    unsafe[upper] = true;
}

fold_rules make_fold_rules()
{
  fold_rules rules;
  const bool multibyte = MB_CUR_MAX > 1;
  rules.usable = !multibyte || strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!rules.usable)
    return rules;
  bool unsafe[128] = {};
  if (multibyte) {
    // Every case mapping that reaches ASCII lies in the basic plane.
    for (wint_t c = 128; c < 0x10000; c++)
      if (folds_into_ascii(c))
        mark_partners(c, unsafe);
  } else {
    for (int byte = 128; byte <= UCHAR_MAX; byte++) {
      if (tolower(byte) < 128 || toupper(byte) < 128) {
        unsafe[tolower(byte) & 127] = unsafe[toupper(byte) & 127] = true;
      }
    }
  }
  for (int c = 0; c < 128; c++) {
    if (!isalpha(c)) {
      rules.folds_as_byte[c] = !unsafe[c];
      continue;
    }
    const int other = islower(c) ? c - 'a' + 'A' : c - 'A' + 'a';
    const bool bytes_agree = (islower(c) ? toupper(c) : tolower(c)) == other;
    const bool wide_agree = static_cast<int>(islower(c) ? towupper(c) : towlower(c)) == other;
    rules.folds_as_byte[c] = bytes_agree && wide_agree && !unsafe[c] && !unsafe[other];
  }
  return rules;
}

const fold_rules &current_fold_rules()
{
  static fold_rules rules;
  static const unsigned short *made_for = nullptr;
  const unsigned short *classification = *__ctype_b_loc();
  if (classification != made_for) {
    rules = make_fold_rules();
    made_for = classification;
  }
  return rules;
}

bool quantifier(char c)
{
  return c == '*' || c == '?' || c == '+' || c == '{';
}

// Past a bracket expression that starts at p[at] == '['; npos when it does
// not end.
size_t past_bracket(std::string_view p, size_t at)
{
  size_t i = at + 1;
  if (i < p.size() && p[i] == '^')
    i++;
  if (i < p.size() && p[i] == ']')
    i++;
  while (i < p.size() && p[i] != ']') {
    if (p[i] == '[' && i + 1 < p.size() && (p[i + 1] == ':' || p[i + 1] == '.' || p[i + 1] == '=')) {
      const char closing[] = {p[i + 1], ']', '\0'};
      const size_t end = p.find(closing, i + 2);
      if (end == std::string_view::npos)
        return std::string_view::npos;
      i = end + 2;
    } else {
      i++;
    }
  }
  return i < p.size() ? i + 1 : std::string_view::npos;
}

// Past a group that starts at p[at] == '('; npos when it does not end.
size_t past_group(std::string_view p, size_t at)
{
  int depth = 0;
  for (size_t i = at; i < p.size();) {
    if (p[i] == '\\') {
      i += 2;
    } else if (p[i] == '[') {
      i = past_bracket(p, i);
      if (i == std::string_view::npos)
        return i;
    } else {
      if (p[i] == '(')
        depth++;
      else if (p[i] == ')' && --depth == 0)
        return i + 1;
      i++;
    }
  }
  return std::string_view::npos;
}

// Whether the bracket expression from p[at] == '[' to END (past its ']')
// may match a newline held by no pattern byte. A non-matching list never
// does in a newline-sensitive pattern; a matching one may through a class
// that holds one, an element of the locale's collation, or a range, unless
// the range runs between ASCII letters or digits.
bool bracket_may_match_newline(std::string_view p, size_t at, size_t end)
{
  size_t first = at + 1;
  if (first < end && p[first] == '^')
    return false;
  const std::string_view body = p.substr(first, end - 1 - first);
  for (std::string_view part : {"[:space:]", "[:cntrl:]", "[=", "[."})
    if (body.find(part) != std::string_view::npos)
      return true;
  for (size_t i = 1; i + 1 < body.size(); i++) {
    const auto from = static_cast<unsigned char>(body[i - 1]);
    const auto to = static_cast<unsigned char>(body[i + 1]);
    if (body[i] == '-' && !(from < 128 && isalnum(from) && to < 128 && isalnum(to)))
      return true;
  }
  return false;
}

// Whether an escaped C leaves matches within lines: a word character, a
// word boundary, or a punctuation mark standing for itself, but not the
// marks that anchor at the ends of the text searched.
bool escape_within_lines(unsigned char c)
{
  if (c >= 128)
    return false;
  if (strchr("wbB<>", c))
    return true;
  return ispunct(c) && c != '`' && c != '\'';
}

// Whether every match of the pattern holds at least one character: each of
// its alternatives has an atom that takes one and cannot be left out. A
// group counts as one that may match nothing.
bool never_matches_empty(std::string_view p)
{
  bool branch_takes_one = false;
  for (size_t i = 0; i < p.size();) {
    const char c = p[i];
    if (c == '|') {
      if (!branch_takes_one)
        return false;
      branch_takes_one = false;
      i++;
      continue;
    }
    size_t next = i + 1;
    bool takes_one = !strchr("^$)", c) && !quantifier(c);
    if (c == '(') {
      next = past_group(p, i);
      takes_one = false;
    } else if (c == '[') {
      next = past_bracket(p, i);
    } else if (c == '\\') {
      if (i + 1 >= p.size())
        return false;
      takes_one = !strchr("bB<>`'", p[i + 1]);
      next = i + 2;
    }
    if (next == std::string_view::npos)
      return false;
    bool optional = false;
    while (next < p.size() && quantifier(p[next])) {
      if (p[next] == '{') {
        const size_t close = p.find('}', next);
        if (close == std::string_view::npos)
          return false;
        int minimum = 0;
        std::from_chars(p.data() + next + 1, p.data() + close, minimum);
        optional |= minimum == 0;
        next = close + 1;
      } else {
        optional |= p[next] != '+';
        next++;
      }
    }
    branch_takes_one |= takes_one && !optional;
    i = next;
  }
  return branch_takes_one;
}

}  // namespace

pattern_traits traits_of_pattern(std::string_view p)
{
  constexpr pattern_traits in_doubt{true, false};
  pattern_traits traits;
  bool within_lines = p.find('\n') == std::string_view::npos;
  for (size_t i = 0; i < p.size();) {
    if (p[i] == '[') {
      const size_t end = past_bracket(p, i);
      if (end == std::string_view::npos)
        return in_doubt;
      within_lines = within_lines && !bracket_may_match_newline(p, i, end);
      i = end;
    } else if (p[i] == '\\') {
      if (i + 1 >= p.size())
        return in_doubt;
      const auto escaped = static_cast<unsigned char>(p[i + 1]);
      if (escaped >= '1' && escaped <= '9')
        traits.back_reference = true;
      else
        within_lines = within_lines && escape_within_lines(escaped);
      i += 2;
    } else {
      i++;
    }
  }
  traits.within_lines = within_lines && !traits.back_reference && never_matches_empty(p);
  return traits;
}

namespace {

constexpr long size_ceiling = 1L << 40;

long capped(long size)
{
  return std::min(size, size_ceiling);
}

long times(long a, long b)
{
  return a != 0 && b > size_ceiling / a ? size_ceiling : capped(a * b);
}

// How a repeat writes its atom out: the copies every match holds, and those
// it may leave out, each nested in the one before.
struct copies {
  long required = 1;
  long optional = 0;
};

// The copies of the interval that starts at p[at] == '{', and the position
// past it; null when it is not an interval.
std::optional<std::pair<copies, size_t>> interval_copies(std::string_view p, size_t at)
{
  size_t i = at + 1;
  auto number = [&](long *value) {
    const size_t first = i;
    while (i < p.size() && isdigit(static_cast<unsigned char>(p[i])))
      *value = capped(*value * 10 + (p[i++] - '0'));
    return i > first;
  };
  long low = 0, high = 0;
  const bool has_low = number(&low);
  bool bounded = true;
  if (i < p.size() && p[i] == ',') {
    i++;
    bounded = number(&high);
  } else {
    high = low;
  }
  if ((!has_low && !bounded) || i >= p.size() || p[i] != '}')
    return std::nullopt;
  // Unbounded, the rest is one copy that repeats.
  const copies written{low, bounded ? std::max(high - low, 0L) : 1};
  return std::make_pair(written, i + 1);
}

// The pieces a repeat of an atom of ATOM pieces compiles to. The copies that
// may be left out cost besides a share of the square of their number, as
// each leads to all those after it.
long repeated_size(long atom, copies written)
{
  const long chain = std::min(written.optional, 1L << 20);
  return capped(times(atom, capped(written.required + written.optional)) + times(chain, chain) / 32 +
                1);
}

}  // namespace

long compiled_size_bound(std::string_view p)
{
  struct level {
    long branches = 0;  // the branches before the current one
    long branch = 0;    // the current branch
    long last = 0;      // its last atom, which a repeat applies to
  };
  std::vector<level> levels(1);
  for (size_t i = 0; i < p.size();) {
    level &here = levels.back();
    const char c = p[i];
    long atom = 1;
    if (c == '(') {
      levels.emplace_back();
      i++;
      continue;
    }
    if (c == ')' && levels.size() > 1) {
      atom = capped(here.branches + here.branch + 1);
      levels.pop_back();
      i++;
    } else if (c == '|') {
      here.branches = capped(here.branches + here.branch);
      here.branch = here.last = 0;
      i++;
      continue;
    } else if (c == '*' || c == '?' || c == '+' || c == '{') {
      copies written{1, 0};
      size_t next = i + 1;
      if (c == '+')
        written = {1, 1};
      if (c == '{') {
        if (const auto interval = interval_copies(p, i)) {
          written = interval->first;
          next = interval->second;
        }
      }
      const long grown = repeated_size(here.last, written);
      here.branch = capped(here.branch - here.last + grown);
      here.last = grown;
      i = next;
      continue;
    } else if (c == '[') {
      const size_t end = past_bracket(p, i);
      i = end == std::string_view::npos ? p.size() : end;
    } else {
      i += c == '\\' && i + 1 < p.size() ? 2 : 1;
    }
    level &outer = levels.back();
    outer.branch = capped(outer.branch + atom);
    outer.last = atom;
  }
  long size = 0;
  for (const level &open : levels)
    size = capped(size + open.branches + open.branch + 1);
  return size;
}

std::vector<std::string> required_literals(std::string_view p, bool fold)
{
  const fold_rules &rules = current_fold_rules();
  if (!rules.usable)
    return {};
  std::vector<std::string> runs;
  std::string run;
  auto end_run = [&] {
    if (!run.empty())
      runs.push_back(run);
    run.clear();
  };
  for (size_t i = 0; i < p.size();) {
    const unsigned char c = p[i];
    if (c == '|')
      return {};  // a branch of its own may match without the rest
    if (quantifier(c)) {
      // Quantifiers in a row apply one to the other: the atom before them
      // may be absent unless every one of them is '+'; either way it may
      // repeat, which ends the run. An interval counts as one that may
      // leave it out.
      bool optional = false;
      while (i < p.size() && quantifier(p[i])) {
        optional |= p[i] != '+';
        if (p[i] == '{') {
          i = p.find('}', i);
          if (i == std::string_view::npos)
            return {};
        }
        i++;
      }
      if (optional && !run.empty())
        run.pop_back();
      end_run();
      continue;
    }
    size_t next = i + 1;
    int literal = -1;
    if (c == '[') {
      next = past_bracket(p, i);
    } else if (c == '(') {
      next = past_group(p, i);
    } else if (c == '\\') {
      // An escaped punctuation mark stands for itself; a letter or digit is
      // an operator or a back reference.
      if (i + 1 >= p.size())
        return {};
      const unsigned char escaped = p[i + 1];
      if (escaped < 128 && ispunct(escaped) && !strchr("<>`'", escaped))
        literal = escaped;
      next = i + 2;
    } else if (c < 128 && !strchr(".^$)", c)) {
      literal = c;
    }
    if (next == std::string_view::npos)
      return {};
    const bool plain = literal >= 0 && (!fold || rules.folds_as_byte[literal]);
    if (plain)
      run += static_cast<char>(literal);
    else
      end_run();
    i = next;
  }
  end_run();
  return runs;
}
