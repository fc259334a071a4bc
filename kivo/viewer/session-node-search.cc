// The file behind a window's node.
#include "session-node-search.h"

#include "window.h"

FILE_BUFFER *file_buffer_of_window(const WINDOW *window)
{
  const NODE *node = window->node;
  if (!node)
    return nullptr;
  const char *file = node->parent ? node->parent : node->filename;
  return file ? kivo_find_file(file) : nullptr;
}
