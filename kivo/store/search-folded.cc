#include "search-folded.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <initializer_list>

namespace {

// One character of a text: its length (1 for a byte that begins none, or a
// NUL) and whether it was one, with its value.
struct one_char {
  size_t length = 1;
  bool valid = false;
  wchar_t wc = 0;
};

one_char char_at(const char *text, size_t left)
{
  std::mbstate_t state{};
  wchar_t wc;
  const size_t length = mbrtowc(&wc, text, left, &state);
  if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2))
    return {};
  return {length == 0 ? 1 : length, true, wc};
}

bool same_letter(wchar_t a, wchar_t b)
{
  return a == b || towlower(static_cast<wint_t>(a)) == towlower(static_cast<wint_t>(b)) ||
         towupper(static_cast<wint_t>(a)) == towupper(static_cast<wint_t>(b));
}

// The length in TEXT of a match of the LENGTH bytes of PATTERN that begins
// at AT and ends by LIMIT, or -1.
long match_length(const char *pattern, size_t length, const char *text, long at, long limit)
{
  size_t p = 0;
  long t = at;
  while (p < length) {
    if (t >= limit)
      return -1;
    const one_char want = char_at(pattern + p, length - p);
    const one_char have = char_at(text + t, static_cast<size_t>(limit - t));
    if (want.valid != have.valid)
      return -1;
    if (want.valid ? !same_letter(want.wc, have.wc) : pattern[p] != text[t])
      return -1;
    p += want.length;
    t += static_cast<long>(have.length);
  }
  return t - at;
}

// The bytes a match's first character may begin with: those of the
// pattern's first character in each case.
struct first_bytes {
  bool possible[UCHAR_MAX + 1] = {};

  explicit first_bytes(const char *pattern)
  {
    possible[static_cast<unsigned char>(pattern[0])] = true;
    const one_char first = char_at(pattern, strlen(pattern));
    if (!first.valid)
      return;
    const auto wc = static_cast<wint_t>(first.wc);
    for (wint_t other : {towlower(wc), towupper(wc)}) {
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      const size_t n = wcrtomb(bytes, static_cast<wchar_t>(other), &state);
      if (n != static_cast<size_t>(-1) && n > 0)
        possible[static_cast<unsigned char>(bytes[0])] = true;
    }
  }
  bool may_begin(char byte) const { return possible[static_cast<unsigned char>(byte)]; }
};

}  // namespace

bool needs_folded_search(const char *string, bool fold)
{
  if (!fold || MB_CUR_MAX == 1)
    return false;
  for (const char *p = string; *p; p++)
    if (static_cast<unsigned char>(*p) >= 0x80)
      return true;
  return false;
}

search_result folded_search_forward(const char *string, const SEARCH_BINDING *binding, long *poff)
{
  const size_t length = strlen(string);
  const first_bytes first(string);
  for (long at = binding->start; at < binding->end; at++) {
    if (!first.may_begin(binding->buffer[at]))
      continue;
    const long matched = match_length(string, length, binding->buffer, at, binding->end);
    if (matched >= 0) {
      *poff = (binding->flags & SBF_PAST_MATCH) ? at + matched : at;
      return search_success;
    }
  }
  return search_not_found;
}

search_result folded_search_backward(const char *string, const SEARCH_BINDING *binding,
                                     long *poff)
{
  const size_t length = strlen(string);
  const first_bytes first(string);
  // By their start, nearest to the range's start first: a match must end
  // by it.
  for (long at = binding->start - 1; at >= binding->end; at--) {
    if (!first.may_begin(binding->buffer[at]))
      continue;
    const long matched = match_length(string, length, binding->buffer, at, binding->start);
    if (matched >= 0) {
      *poff = (binding->flags & SBF_PAST_MATCH) ? at : at + matched;
      return search_success;
    }
  }
  return search_not_found;
}
