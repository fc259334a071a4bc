// Moving over the line, inserting and deleting, transposing, killing and
// yanking, and ending the read.
#include "echo-area-edit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "echo-area-read.h"
#include "i18n.h"
#include "mbchar.h"
#include "session-dispatch.h"
#include "session-input.h"
#include "terminal.h"
#include "window.h"

namespace {

// The character at POS of the typed text: a byte that begins no valid
// character is one of its own.
mbchar_t char_at(int pos)
{
  // POS must lie below input_line_end. Bounding the iterator there keeps a character whose bytes
  // are cut short by the end from taking in the padding behind it.
  mbi_iterator_t iter;
  mbi_init(iter, input_line + pos, static_cast<size_t>(input_line_end - pos));
  // Called for its effect: it decodes the character into iter.cur.
  mbi_avail(iter);
  return iter.cur;
}

// Where the character after the one at POS starts; the end stays there.
int char_after(int pos)
{
  return pos < input_line_end ? pos + static_cast<int>(char_at(pos).bytes) : input_line_end;
}

// Where the character before POS starts; the start of the text stays there.
// Characters are found from the start, where the first one surely begins.
int char_before(int pos)
{
  if (pos <= input_line_beg)
    return input_line_beg;
  if (MB_CUR_MAX == 1)
    return pos - 1;
  // Stepping back byte by byte would not do, since in some encodings a trailing byte looks like a
  // character of its own. For "aé" in UTF-8, starting at 0, the walk visits 0 and 1 and stops at
  // 3, so the character before 3 starts at 1.
  int start = input_line_beg;
  for (int at = input_line_beg; at < pos; at = char_after(at))
    start = at;
  return start;
}

bool word_char_at(int pos)
{
  if (MB_CUR_MAX == 1)
    return isalnum(static_cast<unsigned char>(input_line[pos]));
  const mbchar_t c = char_at(pos);
  // Bytes that form no valid character are not word characters, so they separate words.
  return c.wc_valid && iswalnum(static_cast<wint_t>(c.wc));
}

// A deletion the user asked to count is a kill.
bool deletion_kills(int count)
{
  // A typed count of 1 therefore goes to the kill ring, while the plain key deletes its character
  // without a trace there.
  return kivo_explicit_arg || count > 1;
}

void yank_current_kill()
{
  const char *text = kill_ring[kill_ring_loc];
  // Keeps the bytes that went in, which can be fewer than the kill has, so that ea_yank_pop takes
  // out no more than that.
  last_yank_length = ea_insert_text(text, strlen(text));
}

}  // namespace

void ea_forward(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_backward(window, -count, key);
    return;
  }
  // A count larger than the characters left stops at the end without a bell.
  for (; count > 0 && input_line_point < input_line_end; count--)
    input_line_point = char_after(input_line_point);
}

void ea_backward(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    ea_forward(window, -count, key);
    return;
  }
  for (; count > 0 && input_line_point > input_line_beg; count--)
    input_line_point = char_before(input_line_point);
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
    // Skips what lies before the word, then the word: in "  foo bar" a count of 1 takes point from
    // the start to just after "foo".
    while (point < input_line_end && !word_char_at(point))
      point = char_after(point);
    while (point < input_line_end && word_char_at(point))
      point = char_after(point);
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
    // Tests the character before point, since point stands after the word it is leaving. From the
    // end of "foo bar" it stops at the "b".
    while (point > input_line_beg && !word_char_at(char_before(point)))
      point = char_before(point);
    while (point > input_line_beg && word_char_at(char_before(point)))
      point = char_before(point);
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
    int start = input_line_point;
    // The motion command measures the stretch to kill. Point then goes back to start, because
    // ea_kill_text does not move it and it would otherwise stand beyond the text removed.
    ea_forward(window, count, key);
    ea_kill_text(start, input_line_point);
    input_line_point = start;
  } else {
    echo_area_remove_text(input_line_point, char_after(input_line_point));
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
  int start = input_line_point;
  // Moves point first, so it already stands where the text will close up.
  ea_backward(window, count, key);
  // The kill runs from the old point down to the new one. ea_kill_text takes that as a backward
  // kill and puts it in front of the entry it joins.
  if (deletion_kills(count))
    ea_kill_text(start, input_line_point);
  else
    echo_area_remove_text(input_line_point, start);
}

bool ea_insert_char(const char *bytes, int length)
{
  // All or nothing: a character is not split to fill the last bytes.
  if (input_line_end + length > input_line_max_end) {
    terminal_ring_bell();
    return false;
  }
  // The extra byte is the one at input_line_end, where the newline closing the displayed line
  // stands, so that it moves along with the text.
  memmove(input_line + input_line_point + length, input_line + input_line_point,
          static_cast<size_t>(input_line_end - input_line_point + 1));
  memcpy(input_line + input_line_point, bytes, static_cast<size_t>(length));
  input_line_point += length;
  input_line_end += length;
  window_line_map_init(the_echo_area);
  return true;
}

int ea_insert_text(const char *text, size_t length)
{
  int inserted = 0;
  // Without this flag a shorter character could slip in after one that was refused. With 1 byte
  // free, "éa" in UTF-8 inserts nothing, although the "a" alone would fit.
  bool full = false;
  mbi_iterator_t iter;
  for (mbi_init(iter, text, length); mbi_avail(iter); mbi_advance(iter)) {
    const int bytes = static_cast<int>(iter.cur.bytes);
    if (full)
      terminal_ring_bell();
    else if (ea_insert_char(iter.cur.ptr, bytes))
      inserted += bytes;
    else
      full = true;
  }
  return inserted;
}

void ea_insert(WINDOW *, int, unsigned char key)
{
  // The key of a character typed whole brings the rest of it.
  const typed_char &typed = kivo_dispatched_char;
  // The first byte is compared with KEY because KEY may come from elsewhere, as the tab of
  // ea_tab_insert does; then just that byte is inserted.
  if (key && typed.length > 1 && static_cast<unsigned char>(typed.bytes[0]) == key) {
    ea_insert_char(typed.bytes, typed.length);
    return;
  }
  const char byte = static_cast<char>(key);
  ea_insert_char(&byte, 1);
}

void ea_tab_insert(WINDOW *window, int count, unsigned char)
{
  ea_insert(window, count, '\t');
}

void ea_quoted_insert(WINDOW *, int, unsigned char)
{
  // Takes the key straight from the input, so no command is looked up for it, and gathers the
  // remaining bytes of a multibyte character.
  const typed_char typed = kivo_read_char_from(kivo_get_another_input_char());
  ea_insert_char(typed.bytes, typed.length);
}

void ea_transpose_chars(WINDOW *, int count, unsigned char)
{
  int &point = input_line_point;
  // Needs two characters to swap and one of them before point, so a line of one character, or
  // point at its start, is left alone.
  if (count == 0 || char_after(input_line_beg) >= input_line_end || point == input_line_beg)
    return;
  while (count != 0 && point > input_line_beg) {
    if (point == input_line_end) {
      // Swapped there back and forth, the two stand as an odd count leaves
      // them, whatever its size.
      if (count % 2 != 0) {
        const int second = char_before(point);
        // Rotating the bytes swaps two neighbours even when they differ in length. At the end of
        // "abc" an odd count gives "acb", and point stays at the end.
        std::rotate(input_line + char_before(second), input_line + second, input_line + point);
      }
      return;
    }
    const int before = char_before(point), after = char_after(point);
    // With point before the "c" of "abcd", a count of 1 gives "acbd" and point moves past the "b",
    // so a larger count carries the "b" further right. A negative count carries the character that
    // was at point to the left.
    std::rotate(input_line + before, input_line + point, input_line + after);
    point = count < 0 ? before : after;
    count += count < 0 ? 1 : -1;
  }
}

void ea_abort(WINDOW *, int, unsigned char)
{
  if (input_line_beg == input_line_end) {
    // echo_area_after_read turns this flag into a null answer, which tells an aborted read from an
    // empty line.
    kivo_aborted_echo_area = 1;
    return;
  }
  terminal_ring_bell();
  echo_area_remove_text(input_line_beg, input_line_end);
  input_line_point = input_line_beg;
  // A completion list shown in the calling window goes with the text.
  if (calling_window && calling_window_node && calling_window->node != calling_window_node)
    restore_calling_window();
}

void ea_newline(WINDOW *, int, unsigned char) {}

namespace {

void kill_to_end()
{
  ea_kill_text(input_line_point, input_line_end);
}

void kill_to_beginning()
{
  ea_kill_text(input_line_point, input_line_beg);
  // ea_kill_text leaves point alone, and point would now lie past the text that has moved down.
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
  // Without any motion there is nothing to kill, and an empty kill would still take a slot of the
  // ring and count as a kill for the next one to join.
  if (input_line_point != start)
    ea_kill_text(start, input_line_point);
  input_line_point = start;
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
  // start is above point here, so this is a backward kill, and point needs no correction.
  if (input_line_point != start)
    ea_kill_text(start, input_line_point);
  window_line_map_init(the_echo_area);
}

void ea_yank(WINDOW *, int, unsigned char)
{
  if (kill_ring.empty()) {
    inform_in_echo_area(_("Kill ring is empty"));
    return;
  }
  yank_current_kill();
}

void ea_yank_pop(WINDOW *, int, unsigned char)
{
  // Anywhere but right after a yank, the bytes before point need not be yanked text, so nothing
  // happens.
  if ((ea_last_executed_command != ea_yank && ea_last_executed_command != ea_yank_pop) ||
      kill_ring.empty())
    return;
  // Only what the yank put in goes: the line may have had room for part of
  // the kill alone, and what was typed before stays whole.
  int length = last_yank_length;
  // Keeps the removal within the typed text, clear of the prompt.
  if (length > input_line_point - input_line_beg)
    length = input_line_point - input_line_beg;
  echo_area_remove_text(input_line_point - length, input_line_point);
  input_line_point -= length;
  // Steps back one slot and wraps: with 3 entries, slot 0 is followed by slot 2.
  kill_ring_loc = kill_ring_loc == 0 ? kill_ring.index() - 1 : kill_ring_loc - 1;
  // Records its own length, so a further yank-pop can replace this text in turn. The slot stays
  // current for a later plain yank too.
  yank_current_kill();
}
