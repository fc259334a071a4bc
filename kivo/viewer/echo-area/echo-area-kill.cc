// The kill ring: killed text kept, joined to the kill before it when kills
// follow one another.
#include <cstdlib>
#include <cstring>

#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "xalloc.h"

char **kill_ring = nullptr;
int kill_ring_slots = 0;
int kill_ring_index = 0;
int kill_ring_loc = 0;
int max_retained_kills = 15;
int last_yank_length = 0;

namespace {

// TEXT, owned from now on, joins the current entry: in front of it for a
// backward kill, behind it otherwise.
void join_current_kill(char *text, bool backward)
{
  char *current = kill_ring[kill_ring_loc];
  const char *first = backward ? text : current;
  const char *second = backward ? current : text;
  size_t first_length = strlen(first), second_length = strlen(second);
  char *joined = static_cast<char *>(xmalloc(first_length + second_length + 1));
  memcpy(joined, first, first_length);
  memcpy(joined + first_length, second, second_length + 1);
  free(text);
  free(current);
  kill_ring[kill_ring_loc] = joined;
}

// TEXT, owned from now on, becomes the newest entry. A full ring keeps
// replacing its first slot.
void store_new_kill(char *text)
{
  int slot = kill_ring_index == max_retained_kills ? 0 : kill_ring_index;
  if (slot >= kill_ring_slots) {
    kill_ring_slots += max_retained_kills;
    kill_ring = static_cast<char **>(
        xrealloc(kill_ring, static_cast<size_t>(kill_ring_slots) * sizeof(char *)));
  }
  if (slot == kill_ring_index)
    kill_ring_index++;
  else
    free(kill_ring[slot]);
  kill_ring[slot] = text;
  kill_ring_loc = slot;
}

}  // namespace

void echo_area_kill_ring_reset()
{
  for (int i = 0; i < kill_ring_index; i++)
    free(kill_ring[i]);
  free(kill_ring);
  kill_ring = nullptr;
  kill_ring_slots = kill_ring_index = kill_ring_loc = 0;
  max_retained_kills = 15;
  last_yank_length = 0;
}

void ea_kill_text(int from, int to)
{
  bool backward = to < from;
  if (backward) {
    int swapped = from;
    from = to;
    to = swapped;
  }
  char *text = echo_area_copy_text(from, to);
  echo_area_remove_text(from, to);
  if (echo_area_last_command_was_kill && kill_ring_index > 0)
    join_current_kill(text, backward);
  else
    store_new_kill(text);
  echo_area_last_command_was_kill++;
}
