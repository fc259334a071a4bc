// Incremental search: each character typed extends the string and moves the
// cursor to where the longer string occurs, across nodes as the search
// commands go. Every key can be undone with DEL; the search keys repeat the
// search, turn it around or recall the last string accepted; Control-G backs
// out of a failing search or abandons it; any other command key ends the
// search and then runs as usual.
#pragma once

#include "growable-array.h"
#include "window.h"

// One saved state per key of the search, owned, growing by 20; data() is
// null-terminated.
extern growable_array<SEARCH_STATE *, entries_deleted> &isearch_states;
// The string being searched for, its length and its allocated bytes.
extern char *isearch_string;
extern int isearch_string_index, isearch_string_size;
// The string of the last search that ended with one, other than through
// Control-G; offered again by a search key pressed on an empty string.
extern char *last_isearch_accepted;
// Ends a search; passed on as a key only when more keys are already waiting,
// so that a Meta key or a function key that begins with it still works.
inline constexpr unsigned char isearch_terminate_search_key = 0x1b;
// No states, no strings, as at start-up.
void session_isearch_reset();

// Saves the window's node, top line and point with the three values.
void push_isearch(WINDOW *window, int search_index, int direction, int failing);
// Restores the window and the values from the last state saved, which goes;
// nothing when there is none.
void pop_isearch(WINDOW *window, int *search_index, int *direction, int *failing);
void free_isearch_states();
// The prompt line: "Failing " while FAILING_P, the kind of search and its
// direction, and STRING with blanks as blanks and other bytes by their key
// names; the terminal cursor then goes back to the active window's point.
void show_isearch_prompt(int dir, const char *string, int failing_p);

// The search, forward, or backward for a negative COUNT, until a key ends it.
void incremental_search(WINDOW *window, int count, unsigned char key);
// The commands isearch-forward and isearch-backward: a negative count starts
// the other way.
void isearch_forward(WINDOW *window, int count, unsigned char key);
void isearch_backward(WINDOW *window, int count, unsigned char key);
