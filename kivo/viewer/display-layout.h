// How a node's text shows on the screen: the screen form and width of each
// character, and the layout engine that cuts the text into screen lines for
// both the line starts and the display update.
#pragma once

#include <cstddef>
#include <cwctype>

#include "mbchar.h"

struct WINDOW;

// Bytes 128-255 shown as they are rather than as octal escapes.
extern int ISO_Latin_p;
// Colour escapes (ESC "[" one or two digits "m") go to the terminal and
// take no column.
extern int raw_escapes_p;
// An incomplete character at the end of a text shows as escapes instead of
// going to the terminal unseen.
extern int show_malformed_multibyte_p;
// The three settings above at their defaults.
void display_layout_reset_settings();

// Receives each screen line of a layout: its physical and logical index
// (from the start of the layout), where it starts in the node's text, and
// its printed form, NUL-terminated, with its byte length and columns. A
// non-zero result stops the layout.
using layout_line_callback = int (*)(void *closure, size_t pl_num, size_t ll_num, char *start,
                                     const char *printed_line, size_t pl_bytes, size_t pl_chars);

// Lays out win's node from start to the end of its text at win's width,
// wrapping or (WF_TRUNCATE) cutting long lines; with do_tags, in-text tags
// go to handle_tag. The result counts the lines that a newline or the right
// edge ended; a last line without a newline is handed over but not counted.
unsigned process_node_text(WINDOW *win, char *start, int do_tags, layout_line_callback fun,
                           void *closure);

// The screen form of one character whose first column is hpos, in a buffer
// that the next call reuses; its byte length goes to *plen.
const char *printed_representation(const char *bytes, size_t length, size_t hpos, size_t *plen);
// Columns that the byte (0-255) takes at column hpos.
int character_width(int byte, int hpos);
// Columns of the string from column hpos.
int string_width(const char *string, int hpos);

// Removes the overstriking of formatted manual pages, in place.
void clean_manpage(char *text);

// Length of the colour escape at `at`, 4 or 5, or 0; ends at end.
size_t ansi_escape(const char *at, const char *end);

// Finds in-text tags (NUL, BS, "[" ... NUL, BS, "]") along one walk of a
// text, in increasing order of position, searching each closing marker once.
class tag_finder {
public:
  explicit tag_finder(const char *end) : end_(end) {}
  // Bytes of the tag that starts at `at`, both markers included, or 0.
  size_t length_at(const char *at);

private:
  const char *end_;
  const char *closer_ = nullptr;  // the last closing marker found
  bool no_closer_ = false;        // none after the last search's start
};

// Length of the in-text tag at `at`, or 0; with handle, its text goes to
// handle_tag.
size_t kivo_tag(tag_finder &tags, const char *at, int handle);

// The two character classes that every walk over a text tells apart first.
inline bool is_newline_char(const mbchar_t &ch)
{
  return ch.bytes == 1 && (*ch.ptr == '\n' || *ch.ptr == '\r');
}
inline bool is_printable_char(const mbchar_t &ch)
{
  // Printable ASCII is printable in every locale; asking spares a call.
  if (ch.bytes == 1 && *ch.ptr >= 0x20 && *ch.ptr < 0x7f)
    return true;
  return ch.wc_valid && iswprint(ch.wc);
}
