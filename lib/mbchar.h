// Characters of the current locale's multibyte encoding, and the two
// iterators that all character-wise scanning walks texts with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

struct mbchar_t {
  const char *ptr = nullptr;  // where the character starts
  size_t bytes = 0;           // its length in bytes (at least 1)
  signed char wc_valid = 0;   // whether the bytes form a valid character
  wchar_t wc = 0;             // its wide value, when valid
  char buf[24] = {};          // room for a copy away from its text
};

// Bounded iterator over [cur.ptr, limit).
struct mbi_iterator_t {
  const char *limit = nullptr;
  signed char in_shift = 0;
  mbstate_t state = {};
  signed char next_done = 0;
  mbchar_t cur;
};

// Iterator over a NUL-terminated string.
struct mbui_iterator_t {
  signed char in_shift = 0;
  mbstate_t state = {};
  signed char next_done = 0;
  mbchar_t cur;
};

// Bytes that mean the same character in every supported encoding.
extern const uint32_t is_basic_table[8];
inline bool is_basic(char c)
{
  unsigned char u = static_cast<unsigned char>(c);
  return (is_basic_table[u >> 5] >> (u & 31)) & 1;
}

void mbiter_multi_next(mbi_iterator_t *iter);
void mbuiter_multi_next(mbui_iterator_t *iter);

// Offset just past the first NUL within maxlen bytes, else maxlen.
size_t strnlen1(const char *string, size_t maxlen);

// The character of more than one byte that the LENGTH bytes at BYTES begin
// with: its length, and its value in *WC, when they hold it whole; -1 when
// they begin one but end before it does; 0 when they begin none (a byte
// that is a character of its own, or one that begins no valid character).
// Always 0 in a locale whose characters are one byte long.
int multibyte_char_length(const char *bytes, size_t length, wchar_t *wc);

// The iteration protocol.
inline void mbi_init(mbi_iterator_t &iter, const char *start, size_t length)
{
  iter = mbi_iterator_t{};
  iter.cur.ptr = start;
  iter.limit = start + length;
}
inline bool mbi_avail(mbi_iterator_t &iter)
{
  if (iter.cur.ptr >= iter.limit)
    return false;
  mbiter_multi_next(&iter);
  return true;
}
inline void mbi_advance(mbi_iterator_t &iter)
{
  iter.cur.ptr += iter.cur.bytes;
  iter.next_done = 0;
}

inline void mbui_init(mbui_iterator_t &iter, const char *string)
{
  iter = mbui_iterator_t{};
  iter.cur.ptr = string;
}
inline bool mbui_avail(mbui_iterator_t &iter)
{
  mbuiter_multi_next(&iter);
  return !(iter.cur.wc_valid && iter.cur.wc == 0);
}
inline void mbui_advance(mbui_iterator_t &iter)
{
  iter.cur.ptr += iter.cur.bytes;
  iter.next_done = 0;
}
