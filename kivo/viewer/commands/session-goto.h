// Going to a node without following the current node's links: by a name
// typed with completion, by a path of menu items (session-goto.cc), as a
// manual page or the Top of a file or the directory (session-goto-node.cc),
// and to the node that tells how a program is invoked
// (session-invocation.cc).
#pragma once

#include <string>

#include "growable-array.h"
#include "kivo-utils.h"
#include "nodes.h"
#include "owned.h"

struct WINDOW;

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

// Cuts STR in place at each comma that does not come first in it or right
// after a cut: pointers into STR, the items with their blanks; data() is
// the null-terminated array.
growable_array<char *> split_list_of_nodenames(char *str);
// The entry of MENU labelled ARG exactly; unless EXACT, else one labelled ARG
// in another letter case, else the last whose label begins with ARG in any
// letter case. It stays in MENU.
REFERENCE *entry_in_menu(const char *arg, const reference_list &menu, int exact);
// The reads of goto-node, man and menu-sequence: the line the user typed,
// offering COMPLETIONS when there are any, its blanks made canonical; null
// when the read was aborted, which is then reported.
owned_cstring read_node_name(WINDOW *window, const char *prompt, REFERENCE **completions);

// The program a document file is named after: the file's last component,
// cut at the last '.' that starts ".kiv" or comes before a digit (never at
// its first character).
std::string program_name_from_file_name(const char *file_name);
// Descends the menus from INITIAL_NODE, taking at each node the first entry
// that names how PROGRAM is invoked, and shows in WINDOW the deepest node
// reached, a node met again ending the descent. INITIAL_NODE passes to it,
// unless it is the record WINDOW shows already.
void kivo_intuit_options_node(WINDOW *window, NODE *initial_node, const char *program);

// The commands goto-node, menu-sequence, goto-invocation-node, man, top-node
// and dir-node.
void kivo_goto_node(WINDOW *window, int count, unsigned char key);
void kivo_menu_sequence(WINDOW *window, int count, unsigned char key);
void kivo_goto_invocation_node(WINDOW *window, int count, unsigned char key);
void kivo_man(WINDOW *window, int count, unsigned char key);
void kivo_top_node(WINDOW *window, int count, unsigned char key);
void kivo_dir_node(WINDOW *window, int count, unsigned char key);
