// STAND-IN until following references and the node-search layer
// (references) land: the few entry points going to nodes and footnotes use,
// under the names and signatures that branch gives them. Removed when it is
// merged.
#pragma once

#include "kivo-utils.h"

struct WINDOW;

// Shows in WINDOW the node ENTRY names: its file, or the file of the
// window's node; its node, or "Top". True when the node was shown.
bool kivo_select_reference(WINDOW *window, const REFERENCE *entry);
// Selects LINE, a node name with an optional "(file)" part before it.
bool kivo_parse_and_select(const char *line, WINDOW *window);
// Where STRING first occurs in NODE's body from START on, letter case aside
// unless CASE_SENSITIVE, or -1. Forward and literal only; no window moves.
long kivo_search_in_node(const char *string, NODE *node, long start, WINDOW *window, int dir,
                         int case_sensitive, int match_regexp);
