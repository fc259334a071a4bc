// Going to a node by name, by a path of menu items and to the node that
// tells how a program is invoked.
#pragma once

#include "nodes.h"

struct WINDOW;

// The command top-node: "Top" of the window's file.
void kivo_top_node(WINDOW *window, int count, unsigned char key);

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

// The program a document file is named after: the file's last component,
// cut at the last '.' that starts ".kiv" or comes before a digit (never at
// its first character). A new string.
char *program_name_from_file_name(const char *file_name);
// Shows in WINDOW the node, reached by menus from INITIAL_NODE, that tells
// how PROGRAM is invoked. Not built yet: it says so, and the window stays at
// INITIAL_NODE.
void kivo_intuit_options_node(WINDOW *window, NODE *initial_node, const char *program);
