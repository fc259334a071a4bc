// How the reader names a node to the user.
#include "session-window.h"

#include <cstring>

#include "kivo-utils.h"

std::string node_printed_rep(const NODE *node)
{
  const char *name = node->nodename ? node->nodename : "";
  if (!node->filename)
    return name;
  // Made in one piece: a dump names every node it writes.
  const char *file = filename_non_directory(node_document(node));
  std::string rep;
  rep.reserve(strlen(file) + strlen(name) + 2);
  rep += '(';
  rep += file;
  rep += ')';
  rep += name;
  return rep;
}
