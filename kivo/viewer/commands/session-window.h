// The reader's window commands: selecting, splitting, deleting, resizing and
// scrolling windows, and the switches for wrapping and regular expressions;
// how a node is named to the user. A window is deleted with all that refers
// to it through kivo_delete_window_internal (session-history.h).
#pragma once

#include <string>

#include "nodes.h"
#include "session-history.h"

struct WINDOW;

// The user variable "automatic-tiling": making or deleting a window shares
// the rows out again among those showing documents.
extern int auto_tiling_p;
// Searches take regular expressions when 1, literal strings when 0.
extern int use_regex;
// Both as at start-up.
void session_window_reset_settings();


// "(file)node" with the base name of the node's parent, else of its file; the
// node name alone for a node without a file.
std::string node_printed_rep(const NODE *node);

// The commands. A count moves that many windows (negative: the other way),
// pages or lines as scroll-forward does, or rows to grow by (negative:
// shrink); the others ignore it. None uses the key.
void kivo_next_window(WINDOW *window, int count, unsigned char key);
void kivo_prev_window(WINDOW *window, int count, unsigned char key);
void kivo_split_window(WINDOW *window, int count, unsigned char key);
void kivo_delete_window(WINDOW *window, int count, unsigned char key);
void kivo_keep_one_window(WINDOW *window, int count, unsigned char key);
void kivo_scroll_other_window(WINDOW *window, int count, unsigned char key);
void kivo_scroll_other_window_backward(WINDOW *window, int count, unsigned char key);
// echo-area-scroll-completions-window: scrolls the list of completions, else
// the window the line is read for, as scroll-forward does.
void ea_scroll_completions_window(WINDOW *window, int count, unsigned char key);
void kivo_grow_window(WINDOW *window, int count, unsigned char key);
void kivo_tile_windows(WINDOW *window, int count, unsigned char key);
void kivo_toggle_wrap(WINDOW *window, int count, unsigned char key);
void kivo_toggle_regexp(WINDOW *window, int count, unsigned char key);
