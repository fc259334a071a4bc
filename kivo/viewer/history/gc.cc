#include "gc.h"

#include <cstdlib>
#include <cstring>

#include "lasting.h"
#include "session-history.h"
#include "window.h"

// Grown by 10, as the list that replaces it at each collection.
gcable_pointer_list &gcable_pointers = lasting<gcable_pointer_list>(10);

void gc_reset_pointers()
{
  gcable_pointers.reset();
}

void add_gcable_pointer(char *pointer)
{
  gc_pointers();
  gcable_pointers.push_back(pointer);
}

void gc_pointers()
{
  if (!kivo_windows.data() || gcable_pointers.empty())
    return;
  // The texts a history shows, in the order the histories show them, move
  // to a new list; the others go with the old one.
  gcable_pointer_list shown(10);
  for (const KIVO_WINDOW *info : kivo_windows)
    for (NODE *node : info->nodes) {
      char *text = node->contents;
      if (gcable_pointers.contains(text) && !shown.contains(text))
        shown.push_back(text);
    }
  gcable_pointers.hand_over_each([&](char *text) {
    if (!shown.contains(text))
      free(text);
  });
  gcable_pointers = std::move(shown);
}

int gc_compressed_files = 0;

void gc_reset_settings()
{
  gc_compressed_files = 0;
}

namespace {

bool node_of_file(const NODE *node, const FILE_BUFFER *fb)
{
  return node && node->filename &&
         (strcmp(node->filename, fb->fullpath) == 0 || strcmp(node->filename, fb->filename) == 0);
}

// Whether a window or a history entry shows a node of the buffer's text.
bool file_in_use(const FILE_BUFFER *fb)
{
  for (WINDOW *window = windows; window; window = window->next)
    if (node_of_file(window->node, fb))
      return true;
  for (const KIVO_WINDOW *info : kivo_windows)
    for (const NODE *node : info->nodes)
      if (node_of_file(node, fb))
        return true;
  return false;
}

bool collectable(const FILE_BUFFER *fb)
{
  if (!fb->contents || (fb->flags & NF_KEEP_CONTENTS))
    return false;
  return !(fb->flags & NF_COMPRESSED) || gc_compressed_files;
}

}  // namespace

void kivo_gc_file_buffers()
{
  for (FILE_BUFFER *fb : kivo_loaded_files)
    if (collectable(fb) && !file_in_use(fb))
      collect_file_buffer_text(fb);
}
