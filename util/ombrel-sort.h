// Sorting the lines of one raw index file in memory, and the run over one
// input file: read, sort, write.
#pragma once

namespace ombrel {

// A line with its first key found once, ahead of the sort.
struct keyed_line {
  char *text = nullptr;
  union {
    const char *text;
    long number;  // when the first key is numeric
  } key = {nullptr};
  long keylen = 0;
  // The text key's first bytes in collating order, packed so that one
  // integer comparison settles most pairs without reaching into the text.
  unsigned long long prefix = 0;
};

// Comparisons by all keys: of two line pointers, and of two prepared lines.
int compare_full(char *const *line1, char *const *line2);
int compare_prepared(const keyed_line *line1, const keyed_line *line2);

// Sorts the lines through prepared records; false, leaving the lines as
// they were, when there is no memory for the records.
bool sort_prepared(char **lines, long count);
// Sorts the lines finding every key afresh at each comparison.
void sort_full(char **lines, long count);

// Reads, checks, sorts and writes one input file of total bytes. A file
// that is not an index file is reported and skipped; other failures end
// the program with status 1.
void sort_in_core(const char *infile, int total, const char *outfile);

}  // namespace ombrel
