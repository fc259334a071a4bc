// STAND-IN until point motion and scrolling (session-motion) lands: the two
// entry points the window commands use, under the names and signatures that
// module gives them. Removed when it is merged.
#pragma once

struct WINDOW;

// Pages WINDOW forward COUNT lines, or by a window less two lines for a
// plain count of 1; backward for a negative COUNT. Never leaves the node.
void kivo_scroll_forward(WINDOW *window, int count, unsigned char key);
// Keeps the cursor's line on screen.
void kivo_show_point(WINDOW *window);
