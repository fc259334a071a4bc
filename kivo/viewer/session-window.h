// The reader's window commands.
#pragma once

#include <string>

#include "nodes.h"

struct WINDOW;

// "(file)node" with the base name of the node's parent, else of its file; the
// node name alone for a node without a file.
std::string node_printed_rep(const NODE *node);

// Deletes WINDOW with its history, its neighbour taking its rows; the only
// window and a permanent one stay.
void kivo_delete_window_internal(WINDOW *window);
// What every holder of a window is told before it is deleted, whoever
// deletes it (a smaller screen too): its history goes, and no read of the
// echo area keeps pointing at it.
void kivo_forget_deleted_window(WINDOW *window);
