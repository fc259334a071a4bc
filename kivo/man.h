// Manual pages shown as nodes.
#pragma once

#include "kivo-utils.h"
#include "nodes.h"

// The references of a manual-page node's reference section, or null.
REFERENCE **xrefs_of_manpage(NODE *node);

// The node of manual page PAGENAME (a section may follow in parentheses), or
// null.
NODE *make_manpage_node(const char *pagename);
// The page's node in the manual-page buffer, formatting it on first use.
NODE *get_manpage_node(FILE_BUFFER *file_buffer, const char *pagename);
// The new, empty manual-page buffer "*manpages*".
FILE_BUFFER *create_manpage_file_buffer();
