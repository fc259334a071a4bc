// Moving over the line, inserting and deleting, transposing, and ending the
// read.
#include "echo-area-edit.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "echo-area-read.h"
#include "session-dispatch.h"
#include "terminal.h"
#include "window.h"

namespace {

// The cast matters where char is signed: a byte of 0x80 or above would otherwise reach isalnum as
// a negative value, which is undefined.
bool word_byte(char byte)
{
  return isalnum(static_cast<unsigned char>(byte));
}

// A deletion the user asked to count is a kill.
bool deletion_kills(int count)
{
  // A typed count of 1 kills too, so that byte can be yanked back, while a plain keystroke leaves
  // the ring alone.
  return kivo_explicit_arg || count > 1;
}

}  // namespace

void ea_forward(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_backward(window, -count, key);
    return;
  }
  // Comparing the count with the room left, instead of adding first, keeps a huge count from
  // overflowing. With point at 10 and the end at 12, a count of 5 stops at 12.
  input_line_point = count > input_line_end - input_line_point ? input_line_end
                                                                : input_line_point + count;
}

void ea_backward(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_forward(window, -count, key);
    return;
  }
  input_line_point = count > input_line_point - input_line_beg ? input_line_beg
                                                                : input_line_point - count;
}

void ea_beg_of_line(WINDOW *, int, unsigned char)
{
  input_line_point = input_line_beg;
}

void ea_end_of_line(WINDOW *, int, unsigned char)
{
  input_line_point = input_line_end;
}

void ea_forward_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_backward_word(window, -count, key);
    return;
  }
  int &point = input_line_point;
  for (; count > 0 && point < input_line_end; count--) {
    // The gap goes first, then the word, so point lands just after a word: in "ab, cd" from offset
    // 0, one step reaches offset 2 and the next offset 6.
    while (point < input_line_end && !word_byte(input_line[point]))
      point++;
    while (point < input_line_end && word_byte(input_line[point]))
      point++;
  }
}

void ea_backward_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_forward_word(window, -count, key);
    return;
  }
  int &point = input_line_point;
  for (; count > 0 && point > input_line_beg; count--) {
    // Point lies between bytes, so the byte before it is tested; it comes to rest on the first
    // byte of a word or at the start of the typed text.
    while (point > input_line_beg && !word_byte(input_line[point - 1]))
      point--;
    while (point > input_line_beg && word_byte(input_line[point - 1]))
      point--;
  }
}

void ea_delete(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_rubout(window, -count, key);
    return;
  }
  if (input_line_point == input_line_end)
    return;
  if (deletion_kills(count)) {
    // ea_forward stops at the end, so a larger count kills only what is there. Point must return
    // to START, since the place it reached may lie beyond the shortened line.
    int start = input_line_point;
    ea_forward(window, count, key);
    ea_kill_text(start, input_line_point);
    input_line_point = start;
  } else {
    echo_area_remove_text(input_line_point, input_line_point + 1);
  }
}

void ea_rubout(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_delete(window, -count, key);
    return;
  }
  if (input_line_point == input_line_beg)
    return;
  // Moving first leaves point at the lower end of the range, where it belongs after the removal.
  // Passing the higher START as FROM marks a backward kill.
  int start = input_line_point;
  ea_backward(window, count, key);
  if (deletion_kills(count))
    ea_kill_text(start, input_line_point);
  else
    echo_area_remove_text(input_line_point, input_line_point + 1);
}

void ea_insert(WINDOW *, int, unsigned char key)
{
  if (input_line_end == input_line_max_end) {
    terminal_ring_bell();
    return;
  }
  // The one extra byte is the one at the end position. The end is at most 254 here, so that byte
  // lands no higher than 255, inside the buffer.
  memmove(input_line + input_line_point + 1, input_line + input_line_point,
          static_cast<size_t>(input_line_end - input_line_point + 1));
  input_line[input_line_point++] = static_cast<char>(key);
  input_line_end++;
  window_line_map_init(the_echo_area);
}

void ea_tab_insert(WINDOW *window, int count, unsigned char)
{
  ea_insert(window, count, '\t');
}

void ea_quoted_insert(WINDOW *window, int count, unsigned char)
{
  ea_insert(window, count, kivo_get_another_input_char());
}

void ea_transpose_chars(WINDOW *, int count, unsigned char)
{
  int &point = input_line_point;
  if (count == 0 || input_line_end - input_line_beg < 2 || point == input_line_beg)
    return;
  while (count != 0 && point > input_line_beg) {
    if (point == input_line_end) {
      // With nothing under point, the last two bytes change places and point stays: "abc" becomes
      // "acb".
      std::swap(input_line[point - 2], input_line[point - 1]);
    } else {
      // Inside the line the byte before point changes places with the one under it: "abc" with
      // point at offset 1 becomes "bac", and a positive count moves point to 2.
      std::swap(input_line[point - 1], input_line[point]);
      if (count < 0)
        point--;
      else
        point++;
    }
    count += count < 0 ? 1 : -1;
  }
}

void ea_abort(WINDOW *, int, unsigned char)
{
  if (input_line_beg == input_line_end) {
    kivo_aborted_echo_area = 1;
    return;
  }
  terminal_ring_bell();
  echo_area_remove_text(input_line_beg, input_line_end);
  // The removal does not touch point, which would otherwise stay beyond the new end.
  input_line_point = input_line_beg;
  // A completion list shown in the calling window goes with the text.
  if (calling_window && calling_window->node != calling_window_node)
    restore_calling_window();
}

void ea_newline(WINDOW *, int, unsigned char) {}
