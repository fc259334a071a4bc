// The kill ring, the kill commands, and yanking killed text back.
#include <cstdlib>
#include <cstring>

#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "i18n.h"
#include "window.h"
#include "xalloc.h"

char **kill_ring = nullptr;
int kill_ring_slots = 0;
// Also the next free slot while the ring is still filling.
int kill_ring_index = 0;
int kill_ring_loc = 0;
int max_retained_kills = 15;

namespace {

// TEXT, owned from now on, joins the current entry: in front of it for a
// backward kill, behind it otherwise.
void join_current_kill(char *text, bool backward)
{
  // Either direction keeps the order the text had in the line: killing "foo " and then "bar"
  // forward gives "foo bar", and so does killing "bar" and then "foo " backward.
  char *current = kill_ring[kill_ring_loc];
  const char *first = backward ? text : current;
  const char *second = backward ? current : text;
  size_t first_length = strlen(first), second_length = strlen(second);
  char *joined = static_cast<char *>(xmalloc(first_length + second_length + 1));
  memcpy(joined, first, first_length);
  // The extra byte carries over the terminating NUL of the second part.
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
  // Slots are added a batch at a time: the first kill makes room for 15, which with the default
  // limit is all the ring needs.
  if (slot >= kill_ring_slots) {
    kill_ring_slots += max_retained_kills;
    kill_ring = static_cast<char **>(
        xrealloc(kill_ring, static_cast<size_t>(kill_ring_slots) * sizeof(char *)));
  }
  // An appended text raises the count; a replaced one must be freed, as the ring owns it. With 15
  // texts held, the next goes to slot 0 and the count stays 15.
  if (slot == kill_ring_index)
    kill_ring_index++;
  else
    free(kill_ring[slot]);
  kill_ring[slot] = text;
  kill_ring_loc = slot;
}

// The bytes the last yank put into the line, which a yank-pop takes back:
// all of the kill, or what of it the line had room for.
int last_yank_length = 0;

void yank_current_kill()
{
  const char *text = kill_ring[kill_ring_loc];
  last_yank_length = ea_insert_text(text, strlen(text));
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
  // The direction is noted before the ends are swapped, because copying and removing need FROM to
  // be the lower one while joining needs to know which side was killed.
  bool backward = to < from;
  if (backward) {
    int swapped = from;
    from = to;
    to = swapped;
  }
  // The copy must come first, since the removal overwrites these bytes.
  char *text = echo_area_copy_text(from, to);
  echo_area_remove_text(from, to);
  if (echo_area_last_command_was_kill && kill_ring_index > 0)
    join_current_kill(text, backward);
  else
    store_new_kill(text);
  // Raised after the choice above, so that the next kill, if it follows directly, joins this
  // entry.
  echo_area_last_command_was_kill++;
}

namespace {

void kill_to_end()
{
  ea_kill_text(input_line_point, input_line_end);
}

void kill_to_beginning()
{
  // Naming the higher position first makes this a backward kill.
  ea_kill_text(input_line_point, input_line_beg);
  input_line_point = input_line_beg;
}

}  // namespace

void ea_kill_line(WINDOW *, int count, unsigned char)
{
  if (count < 0)
    kill_to_beginning();
  else
    kill_to_end();
}

void ea_backward_kill_line(WINDOW *, int count, unsigned char)
{
  if (count < 0)
    kill_to_end();
  else
    kill_to_beginning();
}

void ea_kill_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_backward_kill_word(window, -count, key);
    return;
  }
  int start = input_line_point;
  ea_forward_word(window, count, key);
  // When no word was passed, nothing is stored, so an empty text does not become the current kill.
  if (input_line_point != start)
    ea_kill_text(start, input_line_point);
  input_line_point = start;
  // Removing text does not update the window's line map, so it is rebuilt here.
  window_line_map_init(the_echo_area);
}

void ea_backward_kill_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_kill_word(window, -count, key);
    return;
  }
  int start = input_line_point;
  ea_backward_word(window, count, key);
  if (input_line_point != start)
    ea_kill_text(start, input_line_point);
  window_line_map_init(the_echo_area);
}

void ea_yank(WINDOW *, int, unsigned char)
{
  if (kill_ring_index == 0) {
    inform_in_echo_area(_("Kill ring is empty"));
    return;
  }
  yank_current_kill();
}

void ea_yank_pop(WINDOW *, int, unsigned char)
{
  if ((ea_last_executed_command != ea_yank && ea_last_executed_command != ea_yank_pop) ||
      kill_ring_index == 0)
    return;
  // Only what the yank put in goes: the line may have had room for part of
  // the kill alone, and what was typed before stays whole.
  int length = last_yank_length;
  if (length > input_line_point - input_line_beg)
    length = input_line_point - input_line_beg;
  echo_area_remove_text(input_line_point - length, input_line_point);
  input_line_point -= length;
  kill_ring_loc = kill_ring_loc == 0 ? kill_ring_index - 1 : kill_ring_loc - 1;
  yank_current_kill();
}
