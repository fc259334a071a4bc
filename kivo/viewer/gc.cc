/*
 * Frees the texts of built nodes by mark and sweep: gc_pointers gathers in a new list the
 * registered texts that a window's history still holds, frees the rest and makes that list the
 * registry. Texts are compared by address, not by content.
 */
#include "gc.h"

#include <cstdlib>

#include "pointer-array.h"
#include "session-history.h"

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
  // Collecting comes first, since a new text that no history holds yet would be freed at once.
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
      // A text found in several history entries is listed once, as a second listing would lead to
      // freeing it twice.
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
