// How the reader names a node to the user, and the file behind a window.
#include "session.h"
#include "window.h"

FILE_BUFFER *file_buffer_of_window(const WINDOW *window)
{
  const NODE *node = window->node;
  if (!node)
    return nullptr;
  const char *file = node->parent ? node->parent : node->filename;
  return file ? kivo_find_file(file) : nullptr;
}

std::string node_printed_rep(const NODE *node)
{
  std::string name = node->nodename ? node->nodename : "";
  if (!node->filename)
    return name;
  const char *file = node->parent ? node->parent : node->filename;
  return "(" + std::string(filename_non_directory(file)) + ")" + name;
}
