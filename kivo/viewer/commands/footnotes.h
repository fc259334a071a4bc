// Footnotes in a window of their own. A document writes a node's footnotes
// either after a marker line at the end of the node or in a node named after
// it; the reader gathers them into the internal node "*Footnotes*", shown in
// a window at the bottom sized to fit, which goes again when a node without
// footnotes is shown there.
#pragma once

#include "nodes.h"

struct WINDOW;

// The user variable "automatic-footnotes": footnotes follow every node shown.
extern int auto_footnotes_p;
// Puts the setting back to off.
void footnotes_reset_settings();

// The name of the footnotes node.
extern char footnote_nodename[];

// The first window showing the footnotes node, or null.
WINDOW *find_footnotes_window();
// A new internal node of NODE's footnotes under a header line naming it, its
// text allocated for it; null when NODE has none.
NODE *make_footnotes_node(NODE *node);
// Shows the footnotes of the window's node, or removes the footnotes window
// when it has none: 0 shown (or WINDOW is the footnotes window), 1 none (the
// echo area has none, and takes none away), 2 no room for them.
int kivo_get_or_remove_footnotes(WINDOW *window);

// With automatic-footnotes on, the footnotes window follows the node that
// WINDOW shows now.
void footnotes_follow_node(WINDOW *window);

// The command show-footnotes; a negative count removes the footnotes window.
void kivo_show_footnotes(WINDOW *window, int count, unsigned char key);
