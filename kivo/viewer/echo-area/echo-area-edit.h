// The echo area's line editor: the commands that keys run while a line is
// read, on the line of echo-area-read.h. Counts are characters or words; a
// negative count runs the opposite command. A character is all of its bytes
// in the locale's multibyte encoding: the editor moves over, deletes and
// transposes whole characters, and inserts one only when all of it fits. Killed text goes into one kill
// ring for the whole run, from which it is yanked back; kills that follow
// one another join into one entry.
#pragma once

#include <cstddef>

#include "growable-array.h"

struct WINDOW;

// Motion.
void ea_forward(WINDOW *window, int count, unsigned char key);
void ea_backward(WINDOW *window, int count, unsigned char key);
void ea_beg_of_line(WINDOW *window, int count, unsigned char key);
void ea_end_of_line(WINDOW *window, int count, unsigned char key);
// A word is a run of letters and digits of the locale.
void ea_forward_word(WINDOW *window, int count, unsigned char key);
void ea_backward_word(WINDOW *window, int count, unsigned char key);

// Changing the text. One character is deleted, unless the count is above 1
// or was typed: then the characters are killed.
void ea_delete(WINDOW *window, int count, unsigned char key);
void ea_rubout(WINDOW *window, int count, unsigned char key);
// Inserts KEY (one, whatever the count), all of the character it was typed
// as; a full line rings the bell.
void ea_insert(WINDOW *window, int count, unsigned char key);
// Inserts the LENGTH bytes of one character at point: false, with the bell
// and nothing inserted, when the line has no room for all of them.
bool ea_insert_char(const char *bytes, int length);
// Inserts the characters of TEXT one by one; once one does not fit, the
// rest do not either, each ringing the bell. The bytes inserted.
int ea_insert_text(const char *text, size_t length);
void ea_tab_insert(WINDOW *window, int count, unsigned char key);
// Inserts the next key, whatever it is bound to.
void ea_quoted_insert(WINDOW *window, int count, unsigned char key);
void ea_transpose_chars(WINDOW *window, int count, unsigned char key);

// Ending the read: abort clears a line with text, and ends the read on an
// empty one; newline accepts the line (the command loop sees it ran).
void ea_abort(WINDOW *window, int count, unsigned char key);
void ea_newline(WINDOW *window, int count, unsigned char key);

// Killing and yanking.
void ea_kill_line(WINDOW *window, int count, unsigned char key);
void ea_backward_kill_line(WINDOW *window, int count, unsigned char key);
void ea_kill_word(WINDOW *window, int count, unsigned char key);
void ea_backward_kill_word(WINDOW *window, int count, unsigned char key);
// Inserts the current kill; yank-pop, right after a yank, replaces the text
// yanked by the kill before it, round the ring.
void ea_yank(WINDOW *window, int count, unsigned char key);
void ea_yank_pop(WINDOW *window, int count, unsigned char key);
// Removes the bytes between two positions of the line, TO below FROM being
// a backward kill, and keeps them in the ring.
void ea_kill_text(int from, int to);

// The kill ring: the texts killed, owned, index() of them in slots() slots;
// the slot of the current one; the most it keeps, by which it grows.
using kill_ring_array = growable_array<char *, entries_freed, array_end::open>;
extern kill_ring_array &kill_ring;
extern int kill_ring_loc;
extern int max_retained_kills;
// The bytes the last yank put into the line, which a yank-pop takes back:
// all of the kill, or what of it the line had room for.
extern int last_yank_length;
// Empties the ring, as at start-up.
void echo_area_kill_ring_reset();
