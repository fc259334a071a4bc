// Key sequences: each key is looked up in a key map and runs its command, or
// leads to the map of the next key; a numeric argument is gathered on the
// way, a sequence the user is slow to finish is echoed, and keys bound to
// nothing are reported. Also the commands that act on keys themselves.
#pragma once

#include "growable-array.h"
#include "kivomap.h"
#include "session-input.h"

struct WINDOW;

// The keys of the sequence being dispatched: index() of them, in slots()
// bytes that grow by 10; data() is NUL-terminated, null before the first.
extern growable_array<char> &kivo_keyseq;
// 1 once the partial sequence has been echoed during this dispatch.
extern int kivo_keyseq_displayed_p;

// Set by the quit command, however it was run; the command loop ends on it.
extern int kivo_quit_requested;
// The command the last key run from a document window's map ran, or null.
extern VFunction kivo_last_executed_command;
// The last command run with the echo area as its window.
extern VFunction ea_last_executed_command;

// The numeric argument: a command's count is kivo_numeric_arg times
// kivo_numeric_arg_sign; kivo_explicit_arg is 1 once a digit was typed.
extern int kivo_numeric_arg, kivo_numeric_arg_sign, kivo_explicit_arg;
// Count 1, sign +1, no digit typed.
void kivo_initialize_numeric_arg();

// Runs what KEY is bound to in MAP, reading the further keys of a prefix.
// In a locale whose characters can take more than one byte, a key that
// begins such a character is read with the rest of it and runs what the
// map gives characters (in the echo area a printable one inserts itself),
// not the Meta command of its first byte; a prefix bound to that byte goes
// first, so that what a key file binds to the bytes of a character stays
// bound. Commands run only in the windows they are for.
void kivo_dispatch_on_key(unsigned char key, Keymap map);
// The character the key of the command being run was typed as.
extern typed_char kivo_dispatched_char;
// Whether COMMAND may run with WINDOW as its window: the editing commands of
// the echo area only there, and there only they and the commands that act
// on no document window. When not, the reason is reported.
bool kivo_command_may_run_in(const KivoCommand *command, const WINDOW *window);
// The next key of a sequence begun: when the user takes more than a second
// to type it, the sequence so far is echoed first.
unsigned char kivo_get_another_input_char();

void initialize_keyseq();
void add_char_to_keyseq(char character);
// Echoes the sequence, followed by "-" while more keys are expected.
void display_kivo_keyseq(int expecting_future_input);
// The key whose command do-lowercase-version runs for KEY: its lower-case
// form, the Meta form of it for a Meta key.
unsigned char lowercase_key(unsigned char key);
// Reports that KEYSEQ is bound to nothing.
void dispatch_error(const char *keyseq);

// The commands abort-key, quit, do-lowercase-version,
// add-digit-to-numeric-arg, universal-argument and numeric-arg-digit-loop.
void kivo_abort_key(WINDOW *window, int count, unsigned char key);
void kivo_quit(WINDOW *window, int count, unsigned char key);
void kivo_do_lowercase_version(WINDOW *window, int count, unsigned char key);
void kivo_add_digit_to_numeric_arg(WINDOW *window, int count, unsigned char key);
void kivo_universal_argument(WINDOW *window, int count, unsigned char key);
void kivo_numeric_arg_digit_loop(WINDOW *window, int count, unsigned char key);

// Frees the sequence buffer and resets the numeric argument and the flags
// above, for tests.
void session_dispatch_reset();
