// The kill ring: killed text kept, joined to the kill before it when kills
// follow one another.
#include <cstdlib>
#include <cstring>

#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "lasting.h"
#include "xalloc.h"

int max_retained_kills = 15;
kill_ring_array &kill_ring = lasting<kill_ring_array>(max_retained_kills);
int kill_ring_loc = 0;
int last_yank_length = 0;

namespace {

// TEXT joins the current entry: in front of it for a backward kill, behind
// it otherwise.
void join_current_kill(const char *text, bool backward)
{
  const char *current = kill_ring[kill_ring_loc];
  const char *first = backward ? text : current;
  const char *second = backward ? current : text;
  size_t first_length = strlen(first), second_length = strlen(second);
  char *joined = static_cast<char *>(xmalloc(first_length + second_length + 1));
  memcpy(joined, first, first_length);
  memcpy(joined + first_length, second, second_length + 1);
  kill_ring.replace(kill_ring_loc, joined);
}

// TEXT, owned from now on, becomes the newest entry. A full ring keeps
// replacing its first slot.
void store_new_kill(char *text)
{
  if (kill_ring.index() < max_retained_kills) {
    kill_ring_loc = kill_ring.index();
    kill_ring.push_back(text, max_retained_kills);
  } else {
    kill_ring_loc = 0;
    kill_ring.replace(kill_ring_loc, text);
  }
}

}  // namespace

void echo_area_kill_ring_reset()
{
  kill_ring.reset();
  kill_ring_loc = 0;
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
  owned_cstring text(echo_area_copy_text(from, to));
  echo_area_remove_text(from, to);
  if (echo_area_last_command_was_kill && !kill_ring.empty())
    join_current_kill(text.get(), backward);
  else
    store_new_kill(text.release());
  echo_area_last_command_was_kill++;
}
