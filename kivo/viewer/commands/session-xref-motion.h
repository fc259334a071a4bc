// Moving the cursor to the next or previous reference of the node, a menu
// entry or a cross reference (in a manual page, a reference of its
// reference section), without following it. Past the last one the cursor
// wraps within the node, or, when cursor-movement-scrolls is on, the window
// moves on through the document until a node has one.
#pragma once

struct WINDOW;

// One move in the window's node in direction DIR (1 or -1): 0 when the
// cursor was moved; otherwise cursor_movement_scrolls_p, 1 meaning that
// nothing lies further in this node and the caller may go on in another.
int kivo_move_to_xref(WINDOW *window, int count, unsigned char key, int dir);

// The commands: one move, whatever the count; a negative count moves the
// other way.
void kivo_move_to_next_xref(WINDOW *window, int count, unsigned char key);
void kivo_move_to_prev_xref(WINDOW *window, int count, unsigned char key);
