// Node and file-buffer records, and the storage kept for the nodes that
// borrow from buffers that were dropped or rewritten.
#include <cstdlib>
#include <vector>

#include "nodes.h"
#include "xalloc.h"

namespace {

// Never destroyed, so that what they hold stays reachable to the very end.
std::vector<void *> &kept_blocks()
{
  static auto *blocks = new std::vector<void *>;
  return *blocks;
}

std::vector<FILE_BUFFER *> &kept_file_buffers()
{
  static auto *buffers = new std::vector<FILE_BUFFER *>;
  return *buffers;
}

}  // namespace

void keep_for_borrowers(void *block)
{
  if (block)
    kept_blocks().push_back(block);
}

void keep_file_buffer_for_borrowers(FILE_BUFFER *file_buffer)
{
  kept_file_buffers().push_back(file_buffer);
}

void free_kept_for_borrowers()
{
  // Freeing a buffer's tags keeps their names, so the buffers go first.
  for (FILE_BUFFER *file_buffer : kept_file_buffers())
    free_file_buffer(file_buffer);
  kept_file_buffers().clear();
  for (void *block : kept_blocks())
    free(block);
  kept_blocks().clear();
}

NODE *new_node()
{
  return static_cast<NODE *>(xzalloc(sizeof(NODE)));
}

const char *node_document(const NODE *node)
{
  return node->parent ? node->parent : node->filename;
}

FILE_BUFFER *make_file_buffer()
{
  return static_cast<FILE_BUFFER *>(xzalloc(sizeof(FILE_BUFFER)));
}

void free_file_buffer(FILE_BUFFER *file_buffer)
{
  free_file_buffer_tags(file_buffer);
  free(file_buffer->contents);
  free(file_buffer->filename);
  free(file_buffer->fullpath);
  free(file_buffer);
}
