// The records of nodes, tags and file buffers: making and freeing them, and
// the document a node belongs to. (What a file buffer holds is freed with
// its storage, in nodes-storage.cc.)
#include <cstdlib>

#include "nodes.h"

NODE *new_node()
{
  return new NODE;
}

void release_node(NODE *node)
{
  if (!node)
    return;
  release_hold(node->text_hold);
  release_hold(node->names_hold);
  delete node;
}

const char *node_document(const NODE *node)
{
  return node->parent ? node->parent : node->filename;
}

FILE_BUFFER *make_file_buffer()
{
  return new FILE_BUFFER;
}

void free_file_buffer_record(FILE_BUFFER *file_buffer)
{
  delete file_buffer;
}

TAG *new_kivo_tag()
{
  return new TAG;
}

void free_kivo_tag(TAG *tag)
{
  free(tag->nodename);
  delete tag;
}
