// Index nodes: a document's index nodes joined into one list of entries, and
// searching the indices of every document the directory lists.
#pragma once

#include <cstddef>

#include "growable-array.h"
#include "kivo-utils.h"
#include "nodes.h"

// One index node of a joined index: its name and the positions of its first
// and last entries in the joined list.
struct INDEX_NAME_ASSOC {
  char *name = nullptr;  // own copy
  int first = 0;
  int last = 0;
};
struct index_name_release {
  void operator()(INDEX_NAME_ASSOC *assoc) const;
};

// The index nodes of the last joined index built; data() is null-terminated.
extern growable_array<INDEX_NAME_ASSOC *, index_name_release> &index_nodenames;
// The file and the last index node found by the last build, or null.
extern char *initial_index_filename;
extern char *initial_index_nodename;
// The joined index of the file initial_index_filename names, as last brought
// up to date for a window.
extern reference_list &index_index;
// Frees the joined index and the index-node table, and forgets the names.
void indices_reset_index();

struct WINDOW;

// The entries of every node of FILE_BUFFER whose name contains "Index" in any
// letter case, in tag order, each with a file part.
reference_list kivo_indices_of_file_buffer(FILE_BUFFER *file_buffer);
// Brings index_index up to date for the window's file: rebuilt, with
// "Finding index entries..." in the echo area while INFORM, unless the last
// build was for that file. Its entries, null-terminated; null when the file
// has none.
REFERENCE **update_index_index(WINDOW *window, int inform);
// The labels of index_index as completion items of their own, for a read
// within which another command may build index_index anew.
reference_list index_completion_items();
// 1 when the label of an entry of the window's file's index contains STRING
// in any letter case (an equal label included); index_index is brought up to
// date for that file.
int index_entry_exists(WINDOW *window, const char *string);
// Records NODE as the index node holding the entries of ARRAY, which come next
// in the joined list.
void add_index_to_index_nodenames(const reference_list &array, NODE *node);
// 1 when the entry's label is STR (its first LEN bytes), alone or followed by
// " <N>", the form of a repeated entry.
int index_entry_matches(const REFERENCE *ent, const char *str, size_t len);
// The index entries of every document of the directory whose label contains
// SEARCH_STRING in any letter case; each document is scanned once. With
// INFORM, names each document while it is scanned.
reference_list apropos_in_all_indices(const char *search_string, int inform);
// Prints the matches of every index, one line each, on standard output.
void kivo_apropos(const char *search_string);
