// The reader's session: error reports, the entry points of the full-screen
// session, batch dumping of nodes, and following menu paths.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "kivo-utils.h"
#include "nodes.h"

// Error reports. Before the windows exist, and while keys are replayed from
// a file, every report, progress lines of a dump included, is "kivo: MESSAGE"
// on standard error; otherwise it is the echo area's message, with the bell.
void kivo_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vkivo_error(const char *format, va_list args);
// Shows a ready-made message node (not freed) in the echo area, once the
// windows exist.
void show_error_node(NODE *node);
// Set by every report; the command loop clears it before each key.
extern int kivo_error_was_printed;
// Whether a report rings the bell once the windows exist ("errors-ring-bell").
extern int kivo_error_rings_bell_p;

// The full-screen session; each returns when the session ends. Until the
// session is built they end the program with a message on standard error
// and status 1.
void initialize_kivo_session(NODE *node, int clear_screen);
void begin_kivo_session(NODE *initial_node);
void begin_multiple_window_kivo_session(const char *filename, char **nodenames);
void kivo_session();
// Keys are read from FILENAME first (--restore); an unreadable file is ignored.
void kivo_set_input_from_file(const char *filename);
extern FILE *kivo_input_stream;

struct WINDOW;
// The cached buffer of the file behind the window's node (for a split
// document, its main file), loading it when needed; null without a node.
FILE_BUFFER *file_buffer_of_window(const WINDOW *window);

// "(file)node" with the base name of the node's parent, else of its file; the
// node name alone for a node without a file.
std::string node_printed_rep(const NODE *node);

// Batch dumping. OUTPUT_FILENAME "-" is standard output. Each node is written
// once per dump, depth first, as its nodelen bytes of text. 0 when the output
// was made and written, -1 when it could not be created, written or closed
// (reported).
int dump_nodes_to_file(const char *filename, char **nodenames, const char *output_filename,
                       int dump_subnodes);
int dump_node_to_file(const NODE *node, const char *output_filename, int dump_subnodes);
// Looks up and writes one node and, with DUMP_SUBNODES, the nodes of the same
// document that its menu names (not those of nodes named like an index).
void dump_node_to_stream(const char *filename, const char *nodename, FILE *stream,
                         int dump_subnodes);
// Forgets the nodes dumped so far.
void initialize_dumping();
void write_node_to_stream(const NODE *node, FILE *stream);
// Sends the node's text to KIVO_PRINT_COMMAND (default "lpr"), or into the
// file it names after a '>'.
void print_node(const NODE *node);

// Following a path of menu labels from INITIAL_NODE (freed on the way, as is
// every node passed through). Returns the last node reached; *ERR_NODE, when
// given, is null or a message node (text owned by it) saying why the path
// stopped there. Only the first argument ever followed in the run may name a
// document file or a manual page instead.
NODE *kivo_follow_menus(NODE *initial_node, char **menus, NODE **err_node);
extern char *first_arg;
