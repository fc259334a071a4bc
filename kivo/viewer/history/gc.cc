#include "gc.h"

#include <cstdlib>
#include <cstring>

#include "pointer-array.h"
#include "session-history.h"
#include "window.h"

char **gcable_pointers = nullptr;
int gcable_pointers_index = 0, gcable_pointers_slots = 0;

namespace {

bool holds(char **list, const char *text)
{
  for (; list && *list; list++)
    if (*list == text)
      return true;
  return false;
}

}  // namespace

void gc_reset_pointers()
{
  for (int i = 0; i < gcable_pointers_index; i++)
    free(gcable_pointers[i]);
  free(gcable_pointers);
  gcable_pointers = nullptr;
  gcable_pointers_index = gcable_pointers_slots = 0;
}

void add_gcable_pointer(char *pointer)
{
  gc_pointers();
  add_pointer_to_array(pointer, gcable_pointers_index, gcable_pointers, gcable_pointers_slots, 10);
}

void gc_pointers()
{
  if (!kivo_windows || !gcable_pointers_index)
    return;
  char **shown = nullptr;
  int shown_index = 0, shown_slots = 0;
  for (KIVO_WINDOW **info = kivo_windows; *info; info++)
    for (int entry = 0; entry < (*info)->nodes_index; entry++) {
      char *text = (*info)->nodes[entry]->contents;
      if (holds(gcable_pointers, text) && !holds(shown, text))
        add_pointer_to_array(text, shown_index, shown, shown_slots, 10);
    }
  for (int i = 0; i < gcable_pointers_index; i++)
    if (!holds(shown, gcable_pointers[i]))
      free(gcable_pointers[i]);
  free(gcable_pointers);
  gcable_pointers = shown;
  gcable_pointers_index = shown_index;
  gcable_pointers_slots = shown_slots;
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
  for (int i = 0; i < kivo_windows_index; i++)
    for (int entry = 0; entry < kivo_windows[i]->nodes_index; entry++)
      if (node_of_file(kivo_windows[i]->nodes[entry], fb))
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
  for (int i = 0; kivo_loaded_files && kivo_loaded_files[i]; i++) {
    FILE_BUFFER *fb = kivo_loaded_files[i];
    if (collectable(fb) && !file_in_use(fb))
      collect_file_buffer_text(fb);
  }
}
