// How a node's text shows on the screen: the screen form and width of each
// character, and the layout engine that cuts the text into screen lines for
// both the line starts and the display update.
#pragma once

#include <cstddef>
#include <string>

#include "mbchar.h"
#include "window-index.h"

// Bytes 128-255 shown as they are rather than as octal escapes.
extern int ISO_Latin_p;
// Colour escapes (ESC "[", digits and ";", "m") go to the terminal and take
// no column. No other escape sequence ever does.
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
using layout_line_callback = int (*)(void *closure, window_index pl_num, window_index ll_num,
                                     char *start, const char *printed_line, size_t pl_bytes,
                                     window_index pl_chars);

// What a layout needs of the window it is made for (window.h makes one of
// a window).
struct layout_frame {
  const char *end = nullptr;  // the end of the node's text
  window_index width = 0;     // the window's columns
  bool truncate = false;      // long lines are cut (WF_TRUNCATE), not wrapped
  // Screen rows from the window's first to the screen's last: a line on
  // the last row gets no continuation mark.
  window_index rows_to_screen_end = 0;
};

// Lays out the text from start to the frame's end at the frame's width,
// wrapping or cutting long lines; with do_tags, in-text tags go to
// handle_tag. The result counts the lines that a newline or the right edge
// ended; a last line without a newline is handed over but not counted. In a
// UTF-8 or single-byte locale runs of plain ASCII are taken whole and
// characters decoded in place; elsewhere it is
// process_node_text_by_character.
window_index process_node_text(const layout_frame &frame, char *start, int do_tags,
                               layout_line_callback fun, void *closure);
// The same layout for a caller that needs only where the lines start, their
// logical lines and columns, as the line starts do: each line comes without
// its printed form (null, of 0 bytes), which spares copying the whole text.
// In-text tags are not handled.
window_index process_node_text_starts(const layout_frame &frame, char *start,
                                      layout_line_callback fun, void *closure);
// The same layout, walking the text one character at a time through the
// locale's multibyte iterator: the way for any encoding, whose results the
// faster way must give too.
window_index process_node_text_by_character(const layout_frame &frame, char *start,
                                            int do_tags, layout_line_callback fun, void *closure);

// What the locale's characters are like, asked once per walk over a text.
struct text_locale {
  bool multibyte = false;  // characters may take several bytes
  bool utf8 = false;       // and are UTF-8
  // In a multibyte locale, the columns of the characters below U+10000 as
  // far as they were asked for: -1 for one the locale cannot print, -2 for
  // one not yet asked for. Kept for the locale, made anew for another.
  signed char *known_columns = nullptr;
};
text_locale current_text_locale();

// One character of a text as the screen shows it.
struct layout_char {
  const char *rep;  // what is placed on the line
  size_t rep_len;
  window_index columns;
  bool delimiter;   // ends the line when it does not fit, and is not shown
  bool splittable;  // an escape form, a byte a column: it may be cut at the edge
};
// What ch shows as at column hpos of a line `width` columns wide: the one
// rule for columns that the layout, the line map, the mode line and every
// width measured for the screen share. *step gets the bytes the walk moves
// over (a whole colour escape). The form may live in a buffer that the next
// call reuses.
layout_char classify_char(const mbchar_t &ch, const char *end, window_index width,
                          window_index hpos, const text_locale &locale, size_t *step);

// The screen form of one character whose first column is hpos, in a buffer
// that the next call reuses; its byte length goes to *plen.
const char *printed_representation(const char *bytes, size_t length, size_t hpos, size_t *plen);
// Columns that the byte (0-255) takes at column hpos of a screen
// screen_width columns wide, whose rest a line end fills.
int character_width(int byte, int hpos, int screen_width);
// Columns of the string from column hpos, character by character, on such
// a screen.
int string_width(const char *string, int hpos, int screen_width);
// A name (of a node, a file) as the screen may show it among other text:
// every character the locale prints as itself, every other one, escape
// sequences included, in its escape form.
std::string printed_name(const char *name);
// TEXT, up to a NUL, in the form printed_name gives, in place.
void show_as_printed(std::string &text);
// Bytes of the leading characters of TEXT that take at most COLUMNS
// columns, and (in *used, when given) the columns they take.
size_t leading_bytes_within(const std::string &text, window_index columns,
                            window_index *used = nullptr);

// Removes the overstriking of formatted manual pages, in place.
void clean_manpage(char *text);

// Length of the colour escape at `at`, or 0; the text ends at end.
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

// Length of the in-text tag at `at`, which the layout steps over, or 0;
// with handle, its text goes to handle_tag first. (Not kivo_tag: that names
// the store's record of a tag's keyword and value.)
size_t skip_in_text_tag(tag_finder &tags, const char *at, int handle);

// The character that ends a line of text.
inline bool is_newline_char(const mbchar_t &ch)
{
  return ch.bytes == 1 && (*ch.ptr == '\n' || *ch.ptr == '\r');
}
