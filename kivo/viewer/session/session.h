// The reader's session: the full-screen start-up. Key input, dispatch, the
// command loop and the node history have headers of their own, as have the
// reader's commands, by family:
//
//   session-input.h        key input, the typeahead ring, the source of keys
//   session-dispatch.h     key sequences, numeric arguments, dispatch
//   session-loop.h         the command loop
//   session-history.h      each window's history of nodes
//   session-error.h        error reports: standard error, then the echo area
//   session-dump.h         writing nodes to a file, printing a node, viewing a file
//   session-window.h       the window commands; how a node is named to the user
//   session-motion.h       point motion and scrolling, the top line of a window
//   session-goto.h         going to a node by name, by menu path, to the invocation node
//   session-node-search.h  searching within one node; the file behind a window
//   session-references.h   following pointers, menu entries and cross references
//   session-traversal.h    moving through a document's structure
//   session-xref-motion.h  the cursor to the next or previous reference
//   session-help.h         the help node and window, the reader's manual
//   session-describe.h     what a key does, which keys run a command
//   session-execute.h      commands run and described by name, the screen height
//   session-variables.h    user variables described and set by name
#pragma once

#include "nodes.h"
#include "session-dispatch.h"
#include "session-input.h"
#include "session-loop.h"

// Gives the lower layers of the viewer the ways of the upper ones that they
// call through hooks. The session start does it first; so does a program
// that runs the viewer's layers without a session.
void kivo_install_viewer_hooks();

// Sets up the terminal, the key maps, the windows and the screen image, and
// shows NODE in the first window; from then on errors go to the echo area.
// A terminal that cannot address the cursor ends the program with status 1.
// CLEAR_SCREEN puts the terminal in raw mode and clears it.
void initialize_kivo_session(NODE *node, int clear_screen);
// The whole session on INITIAL_NODE, welcome included.
void begin_kivo_session(NODE *initial_node);
// One window per node of NODENAMES in FILENAME, up to the first that cannot
// be found (the first one must exist), then the session; it returns when
// the session ends, also one that began without all its windows.
void begin_multiple_window_kivo_session(const char *filename, char **nodenames);
// The welcome message, naming the keys of the current bindings, then the
// session.
void display_startup_message_and_start();
// Draws the screen, runs the command loop, then gives the terminal back.
void kivo_session();
// Moves the cursor to the start of the last row, clears it and gives the
// terminal back, as every way out of the session does.
void session_give_back_terminal();
