// The file behind a window's node.
#include "session-node-search.h"

#include "window.h"

FILE_BUFFER *file_buffer_of_window(const WINDOW *window)
{
  const NODE *node = window->node;
  if (!node)
    return nullptr;
  const char *file = node_document(node);
  return file ? kivo_find_file(file) : nullptr;
}
