// How the reader names a node to the user, and deleting a window with all
// that refers to it.
#include "session-window.h"

#include "echo-area-read.h"
#include "kivo-utils.h"
#include "session-history.h"
#include "window.h"

std::string node_printed_rep(const NODE *node)
{
  std::string name = node->nodename ? node->nodename : "";
  if (!node->filename)
    return name;
  return "(" + std::string(filename_non_directory(node_document(node))) + ")" + name;
}

void kivo_delete_window_internal(WINDOW *window)
{
  if ((window == windows && !window->next) || (window->flags & WF_PERMANENT))
    return;
  kivo_forget_deleted_window(window);
  window_delete_window(window);
}

void kivo_forget_deleted_window(WINDOW *window)
{
  forget_window_and_nodes(window);
  echo_area_inform_of_deleted_window(window);
}
