// Text helpers shared by the reader's modules: byte scanners for the
// document format, a growable text buffer and file-name helpers.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "search.h"

// How a node name is measured, by what ends it.
enum : int {
  PN_DEFAULT = 0,    // tab, comma, DEL, newline, or a period before a blank, tab, newline or ')'
  PN_MULTILINE = 1,  // as PN_DEFAULT, but names go on across newlines (cross references)
  PN_VERBATIM = 2,   // the whole rest of the text is the name
  PN_HEADER = 3,     // as PN_DEFAULT, but a period never ends the name
};

// Offset in `line` just past `string`, found in either letter case within the
// first line of `line`; -1 when it is not there.
long string_in_line(const char *string, const char *line);
// Non-zero when a search of `string` in the range succeeds exactly at its start.
int looking_at(const char *string, const SEARCH_BINDING *binding);
// Leading blanks and tabs.
long skip_whitespace(const char *string);
// Leading blanks, tabs and newlines.
long skip_whitespace_and_newlines(const char *string);
// Bytes before the first blank, tab or the end.
long skip_non_whitespace(const char *string);
// Length of the node name at the start of `string`, in node-name mode `flag`.
long skip_node_characters(const char *string, int flag);
// Offset of the first node separator starting in [start, end - 1); -1 if none.
long find_node_separator(const SEARCH_BINDING *binding);
// Length (2 to 4) of the node separator at `body`, or 0.
int skip_node_separator(const char *body);
// Offset just after the first newline, or the length when there is none.
long skip_line(const char *string);

// A growable byte buffer; the text is not kept NUL-terminated except by the
// formatted adders. Users read base and off directly.
struct text_buffer {
  char *base = nullptr;
  size_t size = 0;  // may be preset before the first allocation
  size_t off = 0;
};

void text_buffer_init(text_buffer *buf);
void text_buffer_free(text_buffer *buf);
void text_buffer_alloc(text_buffer *buf, size_t count);
size_t text_buffer_add_string(text_buffer *buf, const char *bytes, size_t count);
void text_buffer_add_char(text_buffer *buf, int byte);
size_t text_buffer_fill(text_buffer *buf, int byte, size_t count);
size_t text_buffer_vprintf(text_buffer *buf, const char *format, va_list args);
size_t text_buffer_printf(text_buffer *buf, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

// The text after the last '/', or the whole path; no copy is made.
const char *filename_non_directory(const char *path);
char *filename_non_directory(char *path);
