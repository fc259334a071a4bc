// In-text tags: NUL, backspace, '[', a tag word and its arguments, then NUL,
// backspace, ']'. Tags whose word has a handler are replaced by the
// handler's output when a file is read; the others stay in the text for the
// layout to skip.
#pragma once

#include <cstddef>

// Replaces the handled tags of the text *TEXT of length *LENGTH. When it
// replaces any, it frees the old text and stores a new one (not
// NUL-terminated) and its length; otherwise it changes nothing.
void tags_expand(char **text, size_t *length);

// Called by the layout with the text of each tag it draws over.
void handle_tag(const char *tag);
