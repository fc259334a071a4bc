// Footnotes in a window of their own. Only the setting and the entry point
// that the window history calls exist yet; finding and showing footnotes
// come with the footnotes window.
#pragma once

struct WINDOW;

// The user variable "automatic-footnotes": footnotes follow every node shown.
extern int auto_footnotes_p;
// Puts the setting back to off.
void footnotes_reset_settings();

// Shows the footnotes of the window's node, or removes the footnotes window
// when it has none: 0 shown, 1 none, 2 no room for them.
int kivo_get_or_remove_footnotes(WINDOW *window);
