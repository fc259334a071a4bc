// STAND-IN until point motion and scrolling (session-motion) lands: the few
// pieces of it that following references uses, under the names and
// signatures motion gives them. Removed when that module is merged.
#pragma once

struct WINDOW;

// Moves the cursor COUNT lines down, when 0 <= COUNT < the window's lines.
void internal_next_line(WINDOW *window, int count, unsigned char key);
