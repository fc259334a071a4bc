/*
 * Compares, searches, measures and cuts strings by whole characters. The functions on
 * NUL-terminated strings take a byte path when MB_CUR_MAX is 1 and otherwise walk an mbui
 * iterator, where avail must decode cur before it is read and advance moves on. The cut walks the
 * bounded iterator in every locale.
 */
#include "mbstring.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "mbchar.h"

namespace {

int compare_chars(const mbchar_t &a, const mbchar_t &b)
{
  if (a.wc_valid && b.wc_valid)
    return static_cast<int>(towlower(a.wc)) - static_cast<int>(towlower(b.wc));
  if (a.wc_valid)
    return -1;
  if (b.wc_valid)
    return 1;
  // Two invalid sequences compare by their raw bytes, without case folding; when one is a prefix
  // of the other, the shorter sorts first.
  size_t shorter = a.bytes < b.bytes ? a.bytes : b.bytes;
  int cmp = memcmp(a.ptr, b.ptr, shorter);
  if (cmp != 0)
    return cmp;
  if (a.bytes == b.bytes)
    return 0;
  return a.bytes < b.bytes ? -1 : 1;
}

// Compares at most `limit` characters (SIZE_MAX for no limit).
int multibyte_casecmp(const char *s1, const char *s2, size_t limit)
{
  mbui_iterator_t i1, i2;
  mbui_init(i1, s1);
  mbui_init(i2, s2);
  for (size_t done = 0;; done++) {
    // A first string that ends right at the limit is as long as asked for.
    if (done == limit)
      return 0;
    if (!mbui_avail(i1))
      break;
    if (!mbui_avail(i2))
      return 1;
    int cmp = compare_chars(i1.cur, i2.cur);
    if (cmp != 0)
      return cmp;
    mbui_advance(i1);
    mbui_advance(i2);
  }
  // The first string has ended here, so the two are equal only if the second ends too.
  return mbui_avail(i2) ? -1 : 0;
}

int bytewise_casecmp(const char *s1, const char *s2, size_t limit)
{
  const unsigned char *p1 = reinterpret_cast<const unsigned char *>(s1);
  const unsigned char *p2 = reinterpret_cast<const unsigned char *>(s2);
  for (size_t i = 0;; i++) {
    unsigned char c1 = static_cast<unsigned char>(tolower(p1[i]));
    unsigned char c2 = static_cast<unsigned char>(tolower(p2[i]));
    // A limit of 0 would not stop the loop at once, which is why mbsncasecmp returns early for it.
    if (c1 != c2 || c1 == '\0' || i + 1 == limit)
      return c1 - c2;
  }
}

}  // namespace

int mbscasecmp(const char *s1, const char *s2)
{
  if (s1 == s2)
    return 0;
  if (MB_CUR_MAX == 1)
    return bytewise_casecmp(s1, s2, SIZE_MAX);
  return multibyte_casecmp(s1, s2, SIZE_MAX);
}

int mbsncasecmp(const char *s1, const char *s2, size_t n)
{
  if (s1 == s2 || n == 0)
    return 0;
  if (MB_CUR_MAX == 1)
    return bytewise_casecmp(s1, s2, n);
  return multibyte_casecmp(s1, s2, n);
}

char *mbschr(const char *string, int c)
{
  // Plain strchr will do for a byte below 0x30, since multibyte characters have no such byte among
  // their later ones.
  if (MB_CUR_MAX == 1 || static_cast<unsigned char>(c) < 0x30)
    return const_cast<char *>(strchr(string, c));
  mbui_iterator_t iter;
  for (mbui_init(iter, string); mbui_avail(iter); mbui_advance(iter)) {
    if (iter.cur.bytes == 1 && static_cast<unsigned char>(*iter.cur.ptr) == static_cast<unsigned char>(c))
      return const_cast<char *>(iter.cur.ptr);
  }
  return nullptr;
}

size_t mbslen(const char *string)
{
  if (MB_CUR_MAX == 1)
    return strlen(string);
  size_t count = 0;
  mbui_iterator_t iter;
  for (mbui_init(iter, string); mbui_avail(iter); mbui_advance(iter))
    count++;
  return count;
}

size_t mbs_cut_length(const char *text, size_t length, size_t limit)
{
  if (length <= limit)
    return length;
  size_t fits = 0;
  mbi_iterator_t iter;
  for (mbi_init(iter, text, length); mbi_avail(iter); mbi_advance(iter)) {
    // With "aéé" in UTF-8 and a limit of 4, the ends are 1, 3 and 5, so the result is 3.
    size_t after = static_cast<size_t>(iter.cur.ptr - text) + iter.cur.bytes;
    if (after > limit)
      break;
    fits = after;
  }
  return fits;
}
