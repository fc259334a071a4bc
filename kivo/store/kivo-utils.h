// Text helpers shared by the reader's modules: byte scanners for the
// document format, node names, menus and cross references, a growable text
// buffer and file-name helpers.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>

#include "growable-array.h"
#include "nodes.h"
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

// One menu entry, cross reference, index entry or completion item.
struct REFERENCE {
  char *label = nullptr;     // text before the ':', whitespace made canonical
  char *filename = nullptr;  // file part of the target; null: the same document
  char *nodename = nullptr;
  int start = 0;             // label's first byte, from the start of the searched range
  int end = 0;               // just past the label's ':', from the start of the buffer
  int line_number = 0;       // N of a "(line N)" after the target, else 0

 private:
  // Made and released by these two alone.
  friend REFERENCE *new_reference();
  friend void kivo_free_reference(REFERENCE *reference);
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

// One record: a new one with null strings and zero numbers, and the release
// of one with its strings.
REFERENCE *new_reference();
void kivo_free_reference(REFERENCE *reference);

struct reference_release {
  void operator()(REFERENCE *reference) const { kivo_free_reference(reference); }
};
// A list of references that owns them, records and strings: whoever receives
// one owns it, and an empty one is what was null. data() is the
// null-terminated array. It grows in steps of 50 unless a use says
// otherwise.
class reference_list : public growable_array<REFERENCE *, reference_release> {
 public:
  explicit reference_list(int step = 50) : growable_array(step) {}
};
// One reference that its holder owns.
using owned_reference = std::unique_ptr<REFERENCE, reference_release>;

// The results of the last node-name parse, by anyone: valid only until the
// next parse, so callers copy what they keep.
extern char *kivo_parsed_filename;  // "" for "()"; null when there was no file part
extern char *kivo_parsed_nodename;  // null when empty
extern int kivo_parsed_line_number;
// Frees the parse results and clears them, as before the first parse.
void kivo_utils_reset_parse_results();

// Parses "(file)node" with an optional "(line N)" after it, in node-name mode
// `flag`, into the parse results.
void kivo_parse_node(const char *string, int flag);
// Parses the target after `label` ("Next:", "Up:", ...) in the node's header line.
void kivo_parse_label(const char *label, const NODE *node);

reference_list kivo_menu_of_node(NODE *node);
reference_list kivo_xrefs_of_node(NODE *node);
// The menu entries ("\n* ") and the cross references ("*Note") in a range.
reference_list kivo_menu_items(const SEARCH_BINDING *binding);
reference_list kivo_xrefs(const SEARCH_BINDING *binding);

// The first entry whose label is exactly `label`; it stays in the list.
REFERENCE *kivo_get_labeled_reference(const char *label, const reference_list &references);
// The entries of FIRST followed by those of SECOND, moved, not copied.
reference_list kivo_concatenate_references(reference_list first, reference_list second);
REFERENCE *kivo_copy_reference(const REFERENCE *reference);

// In place: runs of blanks, tabs and newlines become one blank; none is left
// at either end.
void canonicalize_whitespace(char *string);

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
