// The reader's session: its start-up and the entry points of the full-screen
// session. The reader's commands live in files of their own by family, each
// with its header:
//
//   session-error.h        error reports: standard error, then the echo area
//   session-dump.h         writing nodes to a file, printing a node
//   session-window.h       how a node is named to the user
//   session-goto.h         following a path of menu items
//   session-node-search.h  the file behind a window's node
#pragma once

#include <cstdio>

#include "nodes.h"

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
// Closes a --restore file still read and leaves no input stream.
void session_reset_input();
