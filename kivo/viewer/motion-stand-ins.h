// STAND-IN until point motion and scrolling (session-motion) lands: the few
// pieces of it that following references and the traversal use, under the
// names and signatures motion gives them. Removed when that module is
// merged.
#pragma once

struct WINDOW;

// How far motion may go past a node: the values of kivo_scroll_behaviour.
enum : int { SCROLL_CONTINUOUS = 0, SCROLL_NEXT_ONLY = 1, SCROLL_PAGE_ONLY = 2 };
// "cursor-movement-scrolls": line, character and word motion may leave the
// node.
extern int cursor_movement_scrolls_p;
// "scroll-behaviour": one of the values above.
extern int kivo_scroll_behaviour;
// Both as at start-up.
void session_motion_reset();

// Point to screen line NEW_LINE, when the node has that line. OLD is
// point's line; -1, when there is none, is reported.
void move_to_new_line(int old, int new_line, WINDOW *window);
// Moves the cursor COUNT lines down, when 0 <= COUNT < the window's lines.
void internal_next_line(WINDOW *window, int count, unsigned char key);
