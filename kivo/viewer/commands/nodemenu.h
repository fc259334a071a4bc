// The list of every node the windows have shown: a menu node, "*Node Menu*",
// with one entry per node giving its lines, size and file, so that the
// ordinary menu commands return to any of them; and the command that reads
// one of them with completion and selects it.
#pragma once

#include <string>

#include "nodes.h"

struct WINDOW;

extern char nodemenu_nodename[];

// One line of the list: the entry "* (file)node::" (an internal node by its
// name alone), then from column 36 the node's lines, from column 44 its size
// in bytes and from column 51 its file's full name.
std::string format_node_menu_line(const NODE *node);
// Says whether a node goes into the list.
using visited_node_filter = int (*)(NODE *node);
// A new node listing the nodes of every history that FILTER (null: all)
// lets through, each once, sorted without regard to letter case; its text
// is registered for collection. Null when no window has shown a node.
NODE *get_visited_nodes(visited_node_filter filter);

// The commands list-visited-nodes and select-visited-node.
void list_visited_nodes(WINDOW *window, int count, unsigned char key);
void select_visited_node(WINDOW *window, int count, unsigned char key);
