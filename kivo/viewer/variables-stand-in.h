// STAND-IN until the search commands (search) land: the settings of theirs
// that user variables name, under the names and in the headers' stead that
// branch gives them. Removed when it is merged.
#pragma once

// "gc-compressed-files" (search: gc.h).
extern int gc_compressed_files;
// "show-index-match" (search: session-index.h).
extern int show_index_match;
// "min-search-length" (search: session-search.h).
extern int min_search_length;
// As at start-up.
void variables_stand_in_reset();
