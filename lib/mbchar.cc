/*
 * Decodes one character at a time, for the two iterators and for a single lookup. Both iterators
 * go through describe_next, which fills cur and sets next_done, so that asking again before an
 * advance decodes nothing twice. Basic bytes skip mbrtowc while in_shift is 0.
 */
#include "mbchar.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// TAB, VT, FF, blank and 0x21..0x7E except '$', '@' and '`'.
const uint32_t is_basic_table[8] = {
  0x00001a00, 0xffffffef, 0xfffffffe, 0x7ffffffe,
  0, 0, 0, 0,
};

namespace {

size_t rest(const mbi_iterator_t *iter)
{
  return static_cast<size_t>(iter->limit - iter->cur.ptr);
}
size_t rest(const mbui_iterator_t *iter)
{
  return strlen(iter->cur.ptr);
}

// Describes the character at cur.ptr given at most `avail` bytes of input.
template <typename Iter>
void describe_next(Iter *iter, size_t avail)
{
  mbchar_t &cur = iter->cur;
  if (iter->next_done)
    return;
  if (iter->in_shift == 0 && is_basic(*cur.ptr)) {
    cur.bytes = 1;
    cur.wc = static_cast<unsigned char>(*cur.ptr);
    cur.wc_valid = 1;
  } else {
    iter->in_shift = 1;
    size_t n = mbrtowc(&cur.wc, cur.ptr, avail, &iter->state);
    if (n == static_cast<size_t>(-1)) {
      cur.bytes = 1;
      cur.wc_valid = 0;
      // An invalid sequence leaves the state undefined; start afresh.
      iter->state = mbstate_t{};
    } else if (n == static_cast<size_t>(-2)) {
      // The input stops inside a character: all that is left counts as one invalid character, and
      // the next advance lands on the end.
      cur.bytes = rest(iter);
      cur.wc_valid = 0;
    } else {
      if (n == 0) {
        // mbrtowc gives 0 for a NUL, which still takes a byte; a length of 0 would keep the
        // iterator in place.
        n = 1;
        cur.wc = 0;
      }
      cur.bytes = n;
      cur.wc_valid = 1;
      if (mbsinit(&iter->state))
        iter->in_shift = 0;
    }
  }
  iter->next_done = 1;
}

}  // namespace

void mbiter_multi_next(mbi_iterator_t *iter)
{
  describe_next(iter, static_cast<size_t>(iter->limit - iter->cur.ptr));
}

void mbuiter_multi_next(mbui_iterator_t *iter)
{
  describe_next(iter, strnlen1(iter->cur.ptr, MB_CUR_MAX));
}

size_t strnlen1(const char *string, size_t maxlen)
{
  const void *end = memchr(string, '\0', maxlen);
  return end ? static_cast<const char *>(end) - string + 1 : maxlen;
}

int multibyte_char_length(const char *bytes, size_t length, wchar_t *wc)
{
  if (MB_CUR_MAX == 1 || length == 0)
    return 0;
  mbstate_t state = {};
  wchar_t value = 0;
  size_t n = mbrtowc(&value, bytes, length, &state);
  // More input may still complete a short piece: in UTF-8, the bytes E2 82 with length 2 give -1.
  if (n == static_cast<size_t>(-2))
    return length < MB_CUR_MAX ? -1 : 0;
  if (n == static_cast<size_t>(-1) || n < 2)
    return 0;
  if (wc)
    *wc = value;
  return static_cast<int>(n);
}
