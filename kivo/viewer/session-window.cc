// How the reader names a node to the user.
#include "session-window.h"

#include "kivo-utils.h"

std::string node_printed_rep(const NODE *node)
{
  std::string name = node->nodename ? node->nodename : "";
  if (!node->filename)
    return name;
  return "(" + std::string(filename_non_directory(node_document(node))) + ")" + name;
}
