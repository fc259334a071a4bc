// Moving through the document's structure when motion runs off the end or
// the start of a node: which node the window shows next.
//
// A STAND-IN until the traversal is built: no behaviour leaves the node yet,
// and every move says so as Page Only does. The motion commands call these
// at the ends of a node and need nothing else changed when the real moves
// take their place.
#pragma once

struct WINDOW;

// Selects the node after (before) the window's node in the way BEHAVIOUR
// (kivo_scroll_behaviour's values) allows: 0 when a node was selected,
// non-zero when there is nowhere to go, a message having been shown.
int forward_move_node_structure(WINDOW *window, int behaviour);
int backward_move_node_structure(WINDOW *window, int behaviour);
