#include "search.h"

#include <ctype.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "search-folded.h"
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
  if (needs_folded_search(string, binding->flags & SBF_FOLD_CASE))
    return folded_search_forward(string, binding, poff);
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
  if (needs_folded_search(input_string, binding->flags & SBF_FOLD_CASE))
    return folded_search_backward(input_string, binding, poff);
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
