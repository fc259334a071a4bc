// The sort keys of an index line and how two lines compare. A raw index line
// is a command followed by braced groups: sort key, page, entry text and an
// optional secondary text.
#pragma once

namespace ombrel {

struct keyfield {
  int startwords = 0;  // words (or braced groups) skipped before the field
  int startchars = 0;  // then characters skipped
  int endwords = -1;   // negative: to the end of the group, or of the line
  int endchars = -1;
  char ignore_blanks = 0;
  char fold_case = 0;
  char reverse = 0;
  char numeric = 0;
  char positional = 0;  // on the first key: lines compare by file position
  char braced = 0;      // words are braced groups, not blank-separated
};

// Sort key as text without letter case, then page as a number, then the
// whole line.
inline constexpr int num_keyfields = 3;
extern const keyfield keyfields[num_keyfields];

// The start of the current file's text; a line's position is its offset
// from it.
extern const char *text_base;

// The collating value of each byte: other bytes by value, then digits, then
// letters, each letter together with its capital.
extern int char_order[256];
void init_char_order();

// Start of the key's field in str; its length through lengthptr.
const char *find_field(const keyfield *key, const char *str, long *lengthptr);
const char *find_pos(const char *str, int words, int chars, int ignore_blanks);
const char *find_braced_pos(const char *str, int words, int chars, int ignore_blanks);
// The "}" closing the group that str is inside of, or the newline or NUL
// met before it.
const char *find_braced_end(const char *str);
// The number starting at the field's first digit; 0 without one.
long find_value(const char *start, long length);

// Negative, 0 or positive as the first field sorts before, with or after
// the second.
int compare_field(const keyfield *key, const char *start1, long length1,
                  const char *start2, long length2);
// Lines compared by their first use_keyfields keys; pos1 and pos2 are their
// positions in the file.
int compare_general(const char *str1, const char *str2, long pos1, long pos2,
                    int use_keyfields);
// Lines compared by the keys first_key to use_keyfields - 1 alone.
int compare_keys(const char *str1, const char *str2, int first_key, int use_keyfields);

}  // namespace ombrel
