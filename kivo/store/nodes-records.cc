// The records of nodes and file buffers: making them, releasing a node, and
// the document a node belongs to. (A file buffer is freed with its storage,
// in nodes-storage.cc.)
#include <cstdlib>

#include "nodes.h"
#include "xalloc.h"

NODE *new_node()
{
  return static_cast<NODE *>(xzalloc(sizeof(NODE)));
}

void release_node(NODE *node)
{
  if (!node)
    return;
  release_hold(node->text_hold);
  release_hold(node->names_hold);
  free(node);
}

const char *node_document(const NODE *node)
{
  return node->parent ? node->parent : node->filename;
}

FILE_BUFFER *make_file_buffer()
{
  return static_cast<FILE_BUFFER *>(xzalloc(sizeof(FILE_BUFFER)));
}
