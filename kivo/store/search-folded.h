// Literal search folding letter case character by character, for patterns
// that hold characters of more than one byte: their other case is another
// sequence of bytes, which the byte-wise search cannot know, and may even
// be of another length.
#pragma once

#include "search.h"

// Whether a literal search for STRING with FOLD must go character by
// character: the locale's characters may take several bytes and STRING
// holds a byte beyond ASCII.
bool needs_folded_search(const char *string, bool fold);

// As search_forward and search_backward with SBF_FOLD_CASE, comparing
// characters in either case; a byte that begins no character matches only
// itself.
search_result folded_search_forward(const char *string, const SEARCH_BINDING *binding, long *poff);
search_result folded_search_backward(const char *string, const SEARCH_BINDING *binding,
                                     long *poff);
