// Key input. Keys come from the session's input stream (standard input, or
// first a --restore file) and wait in a ring of typed-ahead keys, which the
// display update asks about so that it can give up a redraw the user has
// already typed past. A Control-G typed ahead at the terminal is an
// interrupt: it empties the ring and waits as the one pushed-back key.
#pragma once

#include <climits>
#include <cstdio>
#include <cwchar>

// Where keys come from: null until set, a --restore file, or standard input.
extern FILE *kivo_input_stream;
// Keys are read from FILENAME first (--restore), with nothing drawn until it
// ends; an unreadable file is ignored.
void kivo_set_input_from_file(const char *filename);

// The key that stops what the reader is doing: typed ahead it interrupts,
// and a wait or a long search that sees it pushed back gives up.
constexpr unsigned char CONTROL_G = 7;

// The next key, blocking. At the end of a --restore file keys come from
// standard input, with the screen drawn anew; at the end of standard input
// the terminal is given back and the program ends with status 0 (unless
// kivo_input_end_ends_session says otherwise, below). Each key
// is recorded (--dribble) the first time it is returned, so that a key
// pushed back and read again is recorded once, as it was typed.
unsigned char kivo_get_input_char();

// One character as typed: a key alone, or, in a locale whose characters can
// take more than one byte, the key with the keys after it that complete the
// character of several bytes it begins.
struct typed_char {
  char bytes[MB_LEN_MAX] = {};
  int length = 0;
  wchar_t wc = 0;  // the character's value, when it takes several bytes
};
// The length of the character of several bytes that KEY, just read, begins
// with the keys typed with it (those that wait after it, or come within a
// moment while the character is not whole), and its value in *WC; 0 when
// it begins none, so that a byte with bit 7 set that begins no valid
// character stays a Meta key. No key is taken.
int kivo_char_length_after(unsigned char key, wchar_t *wc);
// KEY, just read, with the keys that complete the character it begins.
typed_char kivo_read_char_from(unsigned char key);

// Gathers what the input has, then non-zero when keys wait in the ring (the
// pushed-back key does not count).
int kivo_any_buffered_input_p();
// The pushed-back key, or 0.
unsigned char kivo_input_pending_p();
// KEY, which was read, is the next key again.
void kivo_set_pending_input(unsigned char key);
void kivo_clear_pending_input();

// Moves into the ring what the input has, without waiting and at most what
// the ring has room for.
void kivo_gather_typeahead();
// A key typed at the terminal: into the ring, but Control-G empties the ring
// and becomes the pushed-back key.
void kivo_push_typeahead(unsigned char key);
// The oldest key of the ring into *key: 1, or 0 when the ring is empty.
int kivo_get_key_from_typeahead(unsigned char *key);
// Keys the ring can still take; it holds at most 511.
int kivo_input_buffer_space_available();

// Waits at most MICROSECONDS for input: 1 when there is some, 0 when the time
// ran out, -1 when the wait failed (a signal cut it short).
int kivo_wait_for_input(long microseconds);

// Run before every blocking wait for a key and again after each wait that a
// signal cut short: where the work a signal leaves for a quiet moment is
// done. Null until signals are handled.
extern void (*kivo_key_wait_hook)();
// A descriptor, or -1, that becomes readable when the hook has work: a wait
// for a key also ends when it does, so that work a signal leaves just before
// the wait begins is not left until the next key. The hook empties it.
extern int kivo_key_wait_fd;

// Non-zero: the end of standard input ends the session rather than the
// program, for a session run inside another program (a test driving the
// whole loop). The input then counts as ended, which ends every level of
// the command loop as quit in a prompt does, and each key asked for from
// then on is a Control-G, unrecorded, which ends the reads that take keys
// themselves (incremental search, a key described).
extern int kivo_input_end_ends_session;
extern int kivo_input_ended;

// Closes a --restore file still read, leaves no input stream, empties the
// ring and forgets the pushed-back key, the hook and its descriptor, and
// lets the end of input end the program again, for tests.
void session_input_reset();
