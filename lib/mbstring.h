// Case-insensitive comparison, character search and length of strings in the
// current locale's multibyte encoding; a plain byte path when characters are
// one byte long.
#pragma once

#include <cstddef>

int mbscasecmp(const char *s1, const char *s2);
// As mbscasecmp over at most the first n characters.
int mbsncasecmp(const char *s1, const char *s2, size_t n);
// First one-byte character equal to c; a multibyte character never matches.
char *mbschr(const char *string, int c);
size_t mbslen(const char *string);
// Bytes of the whole characters within the first LIMIT of the LENGTH bytes
// at TEXT: a cut there splits no character.
size_t mbs_cut_length(const char *text, size_t length, size_t limit);
