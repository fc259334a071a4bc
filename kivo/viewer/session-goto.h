// Going to a node by name and by a path of menu items.
#pragma once

#include "nodes.h"

// Following a path of menu labels from INITIAL_NODE (freed on the way, as is
// every node passed through). Returns the last node reached; *ERR_NODE, when
// given, is null or a message node saying why the path stopped there. Only
// the first argument ever followed in the run may name a document file or a
// manual page instead.
NODE *kivo_follow_menus(NODE *initial_node, char **menus, NODE **err_node);
// The first argument followed in the run (own copy), or null before it.
extern char *first_arg;
// Frees it: the next argument followed counts as the first again.
void session_goto_reset_first_arg();
