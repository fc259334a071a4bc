// Point motion and scrolling: the cursor moved by characters, words and
// lines through the node a window shows, and the window's top line moved by
// pages, half screens and lines. Motion that runs off the node goes on in
// the next or previous node of the document when the settings below allow
// it.
#pragma once

#include "window-index.h"

struct WINDOW;

// Above 0: the lines that a page moves, set by the -set-window commands
// with an explicit argument.
extern int default_window_size;
// Above 0: the lines that a half screen moves, set by those commands with
// an explicit argument.
extern int default_scroll_size;
// "cursor-movement-scrolls": line, character and word motion may leave the
// node.
extern int cursor_movement_scrolls_p;
// "scroll-behaviour": how far motion may go past a node, one of the
// behaviours of session-traversal.h.
extern int kivo_scroll_behaviour;
// The four settings as at start-up.
void session_motion_reset();

// Brings point's line into view and puts the terminal cursor on point.
void kivo_show_point(WINDOW *window);
// Point to screen line NEW_LINE at the goal column, when the node has that
// line. OLD is point's line; -1, when there is none, is reported.
void move_to_new_line(window_index old, window_index new_line, WINDOW *window);
// next-line, only for a count within the node's lines: the line a
// reference names.
void internal_next_line(WINDOW *window, int count, unsigned char key);

// The commands. A negative count moves the other way, where the command has
// one.
void kivo_next_line(WINDOW *window, int count, unsigned char key);
void kivo_prev_line(WINDOW *window, int count, unsigned char key);
void kivo_end_of_line(WINDOW *window, int count, unsigned char key);
void kivo_beginning_of_line(WINDOW *window, int count, unsigned char key);
void kivo_forward_char(WINDOW *window, int count, unsigned char key);
void kivo_backward_char(WINDOW *window, int count, unsigned char key);
void kivo_forward_word(WINDOW *window, int count, unsigned char key);
void kivo_backward_word(WINDOW *window, int count, unsigned char key);
void kivo_scroll_forward(WINDOW *window, int count, unsigned char key);
void kivo_scroll_forward_set_window(WINDOW *window, int count, unsigned char key);
void kivo_scroll_forward_page_only(WINDOW *window, int count, unsigned char key);
void kivo_scroll_forward_page_only_set_window(WINDOW *window, int count, unsigned char key);
void kivo_scroll_backward(WINDOW *window, int count, unsigned char key);
void kivo_scroll_backward_set_window(WINDOW *window, int count, unsigned char key);
void kivo_scroll_backward_page_only(WINDOW *window, int count, unsigned char key);
void kivo_scroll_backward_page_only_set_window(WINDOW *window, int count, unsigned char key);
void kivo_beginning_of_node(WINDOW *window, int count, unsigned char key);
void kivo_end_of_node(WINDOW *window, int count, unsigned char key);
void kivo_down_line(WINDOW *window, int count, unsigned char key);
void kivo_up_line(WINDOW *window, int count, unsigned char key);
void kivo_scroll_half_screen_down(WINDOW *window, int count, unsigned char key);
void kivo_scroll_half_screen_up(WINDOW *window, int count, unsigned char key);
void kivo_move_to_window_line(WINDOW *window, int count, unsigned char key);
void kivo_redraw_display(WINDOW *window, int count, unsigned char key);
