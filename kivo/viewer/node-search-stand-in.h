// STAND-IN until the node-search layer (references) and the window commands
// (windows) land: the entry points the search commands use, under the names
// and signatures those branches give them. Removed when they are merged.
#pragma once

#include "nodes.h"
#include "search.h"

struct WINDOW;

// Non-zero while an incremental search runs: a forward search then reports
// the end of its match.
extern int isearch_is_active;
// Searches take regular expressions when 1, literal strings when 0.
extern int use_regex;
// Both as at start-up.
void node_search_stand_in_reset();

// Searches STRING in NODE from START in direction DIR (negative: backward,
// down to the body's start), folding case unless CASE_SENSITIVE, as a regular
// expression when MATCH_REGEXP; with MATCH_NODENAME the node's name first,
// reported where the header line writes it. On success *POFF holds the match,
// RESBND a regular-expression match's range, and WINDOW goes to the match.
search_result kivo_search_in_node_internal(const char *string, NODE *node, long start,
                                           WINDOW *window, int dir, int case_sensitive,
                                           int match_nodename, int match_regexp, long *poff,
                                           SEARCH_BINDING *resbnd);
// The same without the name step: the match position, or -1.
long kivo_search_in_node(const char *string, NODE *node, long start, WINDOW *window, int dir,
                         int case_sensitive, int match_regexp);
// Where the longest leading part of STRING, cut at a blank, TAB or comma,
// first occurs from START on, literally and folding case; -1 when none does,
// 0 for an empty STRING.
long kivo_target_search_node(NODE *node, const char *string, long start);
