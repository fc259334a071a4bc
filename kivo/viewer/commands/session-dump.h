// Taking node text out of the reader: writing nodes to a file or standard
// output (session-dump.cc); printing a node and viewing a whole file as one
// node (session-print.cc).
#pragma once

#include <cstdio>

#include "nodes.h"

// OUTPUT_FILENAME "-" is standard output. Each node is written once per dump,
// depth first, as its nodelen bytes of text. 0 when the output was made and
// written, -1 when it could not be created, written or closed (reported).
int dump_nodes_to_file(const char *filename, char **nodenames, const char *output_filename,
                       int dump_subnodes);
int dump_node_to_file(const NODE *node, const char *output_filename, int dump_subnodes);
// Looks up and writes one node and, with DUMP_SUBNODES, the nodes of the same
// document that its menu names (not those of nodes named like an index).
void dump_node_to_stream(const char *filename, const char *nodename, FILE *stream,
                         int dump_subnodes);
// Forgets the nodes dumped so far and any failure to write them.
void initialize_dumping();
void write_node_to_stream(const NODE *node, FILE *stream);
// Sends the node's text to KIVO_PRINT_COMMAND (default "lpr"), or into the
// file it names after a '>'. The command, run by the shell, reads the text on
// its standard input; what it writes never reaches the screen, and when it
// fails or stops reading, that is reported instead of "Done.".
void print_node(const NODE *node);

struct WINDOW;
// The command print-node: prints the window's node.
void kivo_print_node(WINDOW *window, int count, unsigned char key);
// The command view-file: reads a file name and shows the whole file, found
// along the search path, as one node.
void kivo_view_file(WINDOW *window, int count, unsigned char key);
