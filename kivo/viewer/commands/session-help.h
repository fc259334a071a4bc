// Help: the reader's quick reference, a node it builds anew each time from
// a text that names commands, so that the keys it shows are those bound at
// that moment; below the text, the search path, both key maps and the
// commands no key reaches. And the way to the reader's own manual.
#pragma once

#include "nodes.h"

struct WINDOW;

// The commands get-help-window and get-kivo-help-node; both ignore count
// and key.
void kivo_get_help_window(WINDOW *window, int count, unsigned char key);
void kivo_get_kivo_help_node(WINDOW *window, int count, unsigned char key);

// Builds a new help node into internal_kivo_help_node. The line that names
// the key to close the help names history-node when HELP_IS_ONLY_WINDOW_P
// is non-zero (the help takes the place of a window's node), else
// delete-window.
void create_internal_kivo_help_node(int help_is_only_window_p);
// Builds the help node and shows it: in the window that shows the help
// already, else in the active window when the tallest window has fewer than
// 24 lines, else in a window split off the tallest. That window, or null
// when no window has any lines.
WINDOW *kivo_find_or_create_help_window();

// The help node built last, null before the first; its record belongs to
// the histories that show it, and it is the help only while one does.
extern NODE *internal_kivo_help_node;
// "*Kivo Help*".
extern char kivo_help_nodename[];
// Forgets the help node built last, for tests.
void session_help_reset();
