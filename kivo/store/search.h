// Literal and regular-expression search over a range of a text.
#pragma once

enum : int {
  SBF_FOLD_CASE = 0x1,   // letters match in either case
  SBF_PAST_MATCH = 0x2,  // report the far end of the match in the search direction
};

// A range of a text: from the smaller to the larger of start and end, the
// larger excluded; start greater than end means a backward search.
struct SEARCH_BINDING {
  char *buffer = nullptr;  // borrowed; NUL-terminated at or after the range
  long start = 0;
  long end = 0;
  int flags = 0;
};

enum search_result {
  search_success = 0,
  search_not_found = 1,
  search_failure = 2,  // the regular expression did not compile
};

// Heap copies the caller frees with free().
SEARCH_BINDING *make_binding(char *buffer, long start, long end);
SEARCH_BINDING *copy_binding(const SEARCH_BINDING *binding);

// Literal search in the binding's direction. On success the offset, counted
// from the start of the buffer, is stored through poff.
search_result search(const char *string, const SEARCH_BINDING *binding, long *poff);
// Stores the match's start, or its end with SBF_PAST_MATCH.
search_result search_forward(const char *string, const SEARCH_BINDING *binding, long *poff);
// Stores the match's end, or its start with SBF_PAST_MATCH.
search_result search_backward(const char *input_string, const SEARCH_BINDING *binding,
                              long *poff);

// POSIX extended regular expression ("\n" and "\t" stand for newline and tab),
// newline-sensitive. The matches are those that attempts from the range's
// lower end find in turn, each beginning where the one before ended, every
// attempt taken as the beginning of a line. Backward: the last match
// starting at or before start, reported by its start. Forward: the first
// match starting at or after start, reported by its start, or its end with
// SBF_PAST_MATCH. pend, when given, receives the match as a range. An
// expression that does not compile is reported through the error hook and
// gives search_failure. Only the match reported is kept: a search through a
// long text needs no memory for the others. One that may take long goes on
// in a child process while search_wait_hook waits; stopped there, it finds
// nothing.
search_result regexp_search(const char *regexp, const SEARCH_BINDING *binding, long *poff,
                            SEARCH_BINDING *pend);
// regexp_search keeps the last pattern compiled; this frees it, as before
// the first search.
void search_reset_regexp_cache();
