// Manual pages shown as nodes of the in-memory file "*manpages*": the
// formatter runs once per page, and its cleaned output is appended to that
// buffer as a node of its own.
#pragma once

#include <cstddef>

#include "kivo-utils.h"
#include "nodes.h"
#include "search.h"

// The node of manual page PAGENAME (a section may follow in parentheses, as
// in "ls(1)"), looked up in "*manpages*"; null when there is no such page.
NODE *make_manpage_node(const char *pagename);
// The page's node in the manual-page buffer, formatting and appending the
// page on first use; null when the formatter gives nothing.
NODE *get_manpage_node(FILE_BUFFER *file_buffer, const char *pagename);
// The new, empty manual-page buffer "*manpages*".
FILE_BUFFER *create_manpage_file_buffer();
// The node of an already appended page, its name compared ignoring case;
// null when the buffer holds no such page.
NODE *manpage_node_of_file_buffer(FILE_BUFFER *file_buffer, const char *pagename);

// The references name(section) of the node's SEE ALSO or RELATED INFORMATION
// section; none when it has no such section.
reference_list xrefs_of_manpage(NODE *node);
// The start of the first reference beginning after START (DIRECTION > 0) or
// of the last one beginning before it (DIRECTION <= 0); -1 when there is none.
long locate_manpage_xref(NODE *node, long start, int direction);
// The references lying strictly inside the range.
reference_list manpage_xrefs_in_binding(NODE *node, const SEARCH_BINDING *binding);

// The first colon-separated element of PATH_LIST (an empty element: the
// current directory; a leading '~': a home directory) holding an executable
// regular file NAME, as a new string the caller frees; null when there is
// none.
char *executable_file_in_path(const char *name, const char *path_list);

// For tests: how long the formatter may take to start writing, and
// forgetting the formatter found so that the next page searches again.
extern int manpage_first_output_timeout_ms;
void forget_man_formatter();
// Forgets the formatter and the last page asked for, and puts the timeout
// back to its default.
void man_reset_formatter();
