// Searching within the node of one window.
#pragma once

#include "nodes.h"

struct WINDOW;

// The cached buffer of the file behind the window's node (for a split
// document, its main file), loading it when needed; null without a node.
FILE_BUFFER *file_buffer_of_window(const WINDOW *window);
