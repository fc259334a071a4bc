// Killing a node named at the prompt; the history does the killing
// (kill_node, session-history.h).
#pragma once

#include "owned.h"

struct WINDOW;

// Asks for the name of a node to kill, completing over the nodes the windows
// show; an empty answer is the active window's node. Null when the read was
// aborted.
owned_cstring read_nodename_to_kill(WINDOW *window);
// The command kill-node: kills the node named at the prompt.
void kivo_kill_node(WINDOW *window, int count, unsigned char key);
