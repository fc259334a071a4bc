// Point motion and scrolling. Only what the echo area's completion list
// uses stands here yet, in a simple form: the motion commands come with
// their own module.
#pragma once

struct WINDOW;

// Makes DESIRED_TOP (clamped to the node's lines) the window's top line,
// keeping point on the screen.
void set_window_pagetop(WINDOW *window, int desired_top);
// The command scroll-forward: a page, or COUNT lines with a count, within
// the node; a negative count scrolls backward.
void kivo_scroll_forward(WINDOW *window, int count, unsigned char key);
