// Searching within one node: the one layer between the reader's commands and
// the store's search primitives. Offsets are bytes from the node's contents;
// the header line is never searched as text.
#pragma once

#include "nodes.h"
#include "search.h"

struct WINDOW;

// Non-zero while an incremental search runs: a forward search then reports
// the end of its match, so that the cursor follows the text typed so far.
extern int isearch_is_active;
// Clears it, for tests.
void session_node_search_reset();

// Searches STRING in NODE from START in direction DIR (negative: backward,
// down to the body's start), folding letter case unless CASE_SENSITIVE, as a
// regular expression when MATCH_REGEXP. With MATCH_NODENAME the node's name
// is tried first, and a match there is reported where the header line writes
// the name. On success *POFF holds the match position, RESBND (when given) a
// regular-expression match's range, and WINDOW (when given) is moved to the
// match, the node put into it without being recorded in its history.
search_result kivo_search_in_node_internal(const char *string, NODE *node, long start,
                                           WINDOW *window, int dir, int case_sensitive,
                                           int match_nodename, int match_regexp, long *poff,
                                           SEARCH_BINDING *resbnd);
// The same without the name step: the match position, or -1.
long kivo_search_in_node(const char *string, NODE *node, long start, WINDOW *window, int dir,
                         int case_sensitive, int match_regexp);
// Where the longest leading part of STRING, cut at a blank, TAB or comma,
// first occurs from START on, folding case; -1 when no part does, 0 for an
// empty STRING. The text named by a reference is searched literally: a label
// such as "operator[" or "a.b" is no pattern.
long kivo_target_search_node(NODE *node, const char *string, long start);

// The cached buffer of the file behind the window's node (for a split
// document, its main file), loading it when needed; null without a node.
FILE_BUFFER *file_buffer_of_window(const WINDOW *window);
