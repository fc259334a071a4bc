// The index commands: looking a string up in the joined index of the
// window's document, exact matches first, then entries that contain it, one
// per command; a node listing every entry that contains a string; and the
// matches of the indices of every document as a menu.
#pragma once

#include <cstddef>

#include "kivo-utils.h"
#include "nodes.h"

struct WINDOW;

// The walk of the current index search: its string (null before the first),
// the position in index_index of the last match shown, and whether the walk
// has gone on from the exact matches to the partial ones.
extern char *index_search;
extern int index_offset;
extern int index_partial;
// "show-index-match": the part of a partial match that matched is shown in
// the other letter case.
extern int show_index_match;
// The name of the index-apropos node.
extern char apropos_list_nodename[];
// The walk and the setting as at start-up.
void session_index_reset();
// Frees the virtual-index buffers, which otherwise live for the run, with
// their texts; no window may show their nodes any more.
void session_index_virtual_reset();

// Starts an index search in the window's file for STRING, or, when it
// is null or empty, for a string read in the echo area, and shows the first
// match; COUNT < 0 walks the index from its end.
void do_kivo_index_search(WINDOW *window, int count, const char *string);

// The virtual index: a file buffer, kept for the run, holding the one node
// built from CONTENTS (SIZE bytes, owned from then on) under FILENAME, which
// is not cached, so that the real document keeps the name; and that node.
FILE_BUFFER *create_virtindex_file_buffer(const char *filename, char *contents, size_t size);
NODE *create_virtindex_node(FILE_BUFFER *file_buffer);
// Appends the menu line of the entry REF of the index of FILENAME, with its
// line number at the end.
void format_reference(const REFERENCE *ref, const char *filename, text_buffer *buf);

// The commands index-search, next-index-match, index-apropos and
// virtual-index. A negative count walks an index backward.
void kivo_index_search(WINDOW *window, int count, unsigned char key);
void kivo_next_index_match(WINDOW *window, int count, unsigned char key);
void kivo_index_apropos(WINDOW *window, int count, unsigned char key);
void kivo_virtual_index(WINDOW *window, int count, unsigned char key);
