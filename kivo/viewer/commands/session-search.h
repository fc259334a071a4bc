// The search commands: a string, by default a regular expression, looked for
// from the cursor through the rest of the node and then through the other
// nodes of the document in the order of its tags, wrapping at either end.
// The walk also drives incremental search.
#pragma once

#include "search.h"

struct WINDOW;

// "min-search-length": strings of fewer characters are not searched for.
extern int min_search_length;
// Whether STRING is such a string, which is then reported.
bool search_string_too_short(const char *string);
// The last string searched for, created empty with 100 bytes on first use,
// and its allocated bytes.
extern char *search_string;
extern int search_string_size;
// 0 until a search command has run, then the direction search-next repeats.
extern int last_search_direction;
// 1 after search-case-sensitively, 0 after search and search-backward.
extern int last_search_case_sensitive;
// All of it as at start-up, the string freed.
void session_search_reset();

// Searches for STRING from the window's cursor in direction DIR (1 or -1)
// through the window's node, then through the document's other nodes, and
// shows the match: 0 when one was found, -1 otherwise. A Control-G waiting
// between nodes ends the walk as not found and stays pending. RESBND, when
// given with a START other than -1, is where the search starts in the current
// node, and receives the range of a regular-expression match.
int kivo_search_internal(const char *string, WINDOW *window, int dir, int case_sensitive,
                         SEARCH_BINDING *resbnd);
// The body of the search commands: COUNT searches (negative: backward, 0:
// once forward) for a string read in the echo area when ASK_FOR_STRING, else
// for the last one.
void kivo_search_1(WINDOW *window, int count, unsigned char key, int case_sensitive,
                   int ask_for_string);
// Whether STRING holds a byte that the locale's single-byte classification
// counts as an upper-case letter: such a string is searched for exactly.
bool has_upper_case_letter(const char *string);

// The commands search-case-sensitively, search, search-backward,
// search-next and search-previous. A negative count turns the direction.
void kivo_search_case_sensitively(WINDOW *window, int count, unsigned char key);
void kivo_search(WINDOW *window, int count, unsigned char key);
void kivo_search_backward(WINDOW *window, int count, unsigned char key);
void kivo_search_next(WINDOW *window, int count, unsigned char key);
void kivo_search_previous(WINDOW *window, int count, unsigned char key);
