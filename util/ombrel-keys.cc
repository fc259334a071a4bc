/*
 * Orders index lines by comparing fields cut out of them. compare_general settles the order by
 * position or hands over to compare_keys, which takes the keys in turn: find_field marks the field
 * in each line and compare_field ranks the two, until one key differs. Fields are pointers into
 * the caller's lines with a length, never copies, and a newline or NUL ends every scan for them.
 * init_char_order must run before text fields are compared, since their ranks come from
 * char_order.
 */
#include "ombrel-keys.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ombrel {

const keyfield keyfields[num_keyfields] = {
  {.fold_case = 1, .braced = 1},
  {.startwords = 1, .numeric = 1, .braced = 1},
  {},
};

const char *text_base = nullptr;
int char_order[256];

// Both cases of a letter share one rank: 'A' and 'a' are 97 + 512 = 609. Digits get 560 to 569 and
// other bytes keep 0 to 255, so those sort first, then digits, then letters.
void init_char_order()
{
  for (int i = 0; i < 256; i++)
    char_order[i] = i;
  for (int c = '0'; c <= '9'; c++)
    char_order[c] += 512;
  for (int c = 'a'; c <= 'z'; c++) {
    char_order[c] = c + 512;
    char_order[c - 'a' + 'A'] = c + 512;
  }
}

static bool ends_line(char c)
{
  return c == '\n' || c == '\0';
}

static bool is_blank(char c)
{
  return c == ' ' || c == '\t';
}

static const char *skip_blanks(const char *p)
{
  while (is_blank(*p))
    p++;
  return p;
}

static const char *skip_chars(const char *p, int chars)
{
  for (int i = 0; i < chars && !ends_line(*p); i++)
    p++;
  return p;
}

// With words 1 and chars 1, "ab  cd" gives the "d": "ab" is passed, the blanks are skipped, then
// one character. A line that is too short gives its end.
const char *find_pos(const char *str, int words, int chars, int ignore_blanks)
{
  (void)ignore_blanks;  // blanks after the counted words are always skipped
  const char *p = str;
  for (int i = 0; i < words; i++) {
    p = skip_blanks(p);
    while (!is_blank(*p) && !ends_line(*p))
      p++;
    if (ends_line(*p))
      return p;
  }
  p = skip_blanks(p);
  return skip_chars(p, chars);
}

// The next "{" from p, or the newline or NUL met before it.
static const char *find_open_brace(const char *p)
{
  while (*p != '{' && !ends_line(*p))
    p++;
  return p;
}

// Counts brace groups instead of words: in "{a}{bc}", words 1 and chars 0 give the "b". Text
// between groups is passed over.
const char *find_braced_pos(const char *str, int words, int chars, int ignore_blanks)
{
  const char *p = str;
  for (int i = 0; i < words; i++) {
    p = find_open_brace(p);
    if (ends_line(*p))
      return p;
    p = find_braced_end(p + 1);
    if (ends_line(*p))
      return p;
  }
  p = find_open_brace(p);
  if (ends_line(*p))
    return p;
  p++;
  if (ignore_blanks)
    p = skip_blanks(p);
  return skip_chars(p, chars);
}

const char *find_braced_end(const char *str)
{
  // The scan starts just inside an open brace, so depth is already 1. In "a{b}c}" the inner pair
  // takes it to 2 and back, and the result points at the last brace, not past it.
  int depth = 1;
  const char *p = str;
  for (; !ends_line(*p); p++) {
    if (*p == '{')
      depth++;
    else if (*p == '}' && --depth == 0)
      break;
  }
  return p;
}

long find_value(const char *start, long length)
{
  long i = 0;
  while (i < length && !(start[i] >= '0' && start[i] <= '9'))
    i++;
  // A field without digits counts as 0.
  if (i == length)
    return 0;
  // The digits that follow count even past the field's end; a number too
  // large to hold stays at the largest value.
  long value = 0;
  for (const char *p = start + i; *p >= '0' && *p <= '9'; p++) {
    int digit = *p - '0';
    // The test comes before the multiplication, so the sum cannot overflow. Once value is
    // LONG_MAX, it stays there for all further digits.
    value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
  }
  return value;
}

const char *find_field(const keyfield *key, const char *str, long *lengthptr)
{
  auto position = key->braced ? find_braced_pos : find_pos;
  const char *start = position(str, key->startwords, key->startchars, key->ignore_blanks);
  const char *end;
  // A negative endwords means no end position: the field then runs to its closing brace, or to the
  // end of the line if not braced.
  if (key->endwords >= 0) {
    end = position(str, key->endwords, key->endchars, 0);
    // An end before the start would give a negative length; the field becomes empty instead.
    if (end < start)
      end = start;
  } else if (key->braced)
    end = find_braced_end(start);
  else {
    end = start;
    while (!ends_line(*end))
      end++;
  }
  *lengthptr = end - start;
  return start;
}

// The byte at i of a field, 0 past its end.
static unsigned char byte_at(const char *start, long length, long i)
{
  return i < length ? static_cast<unsigned char>(start[i]) : 0;
}

int compare_field(const keyfield *key, const char *start1, long length1,
                  const char *start2, long length2)
{
  if (key->numeric) {
    long value1 = find_value(start1, length1);
    long value2 = find_value(start2, length2);
    // Compared rather than subtracted, since a difference of two longs may not fit the int result.
    return value1 > value2 ? 1 : value1 < value2 ? -1 : 0;
  }

  // Identical fields are equal in both passes below; equal keys are common.
  if (length1 == length2 && memcmp(start1, start2, length1) == 0)
    return 0;
  long common = std::min(length1, length2);
  for (long i = 0; i < common; i++) {
    int difference = char_order[static_cast<unsigned char>(start1[i])]
                     - char_order[static_cast<unsigned char>(start2[i])];
    if (difference)
      return difference;
  }
  // The field used up first counts a 0 byte there.
  int difference = char_order[byte_at(start1, length1, common)]
                   - char_order[byte_at(start2, length2, common)];
  // A shorter field that matches the start of a longer one sorts first, as the missing byte has
  // rank 0. Past this point the lengths are equal.
  if (difference)
    return difference;
  // Equal but for letter case: at the first difference the lower-case
  // letter sorts first.
  for (long i = 0;; i++) {
    unsigned char c1 = byte_at(start1, length1, i);
    unsigned char c2 = byte_at(start2, length2, i);
    if (c1 != c2)
      return c2 - c1;
    // Both fields are used up, which ends the loop.
    if (c1 == 0)
      return 0;
  }
}

// use_keyfields is the end of the range, not a flag: 0 and 2 compare keys 0 and 1. It must not
// exceed num_keyfields.
int compare_keys(const char *str1, const char *str2, int first_key, int use_keyfields)
{
  for (int k = first_key; k < use_keyfields; k++) {
    const keyfield *key = &keyfields[k];
    long length1, length2;
    const char *start1 = find_field(key, str1, &length1);
    const char *start2 = find_field(key, str2, &length2);
    int result = compare_field(key, start1, length1, start2, length2);
    if (result)
      return key->reverse ? -result : result;
  }
  return 0;
}

int compare_general(const char *str1, const char *str2, long pos1, long pos2,
                    int use_keyfields)
{
  // A positional first key decides alone; the other keys are not looked at.
  if (keyfields[0].positional)
    return pos1 > pos2 ? 1 : pos1 < pos2 ? -1 : 0;
  return compare_keys(str1, str2, 0, use_keyfields);
}

}  // namespace ombrel
