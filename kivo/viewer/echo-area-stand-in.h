// STAND-IN until the echo-area line editor and completion (echoarea) land:
// the reads and the notice of a deleted window, under the names and
// signatures those modules give them. Removed when they are merged.
#pragma once

#include "kivo-utils.h"

struct WINDOW;

// A line read in the echo area on behalf of WINDOW: a new string, "" for an
// empty line, null when aborted. No line can be read yet: every read is
// aborted.
char *kivo_read_in_echo_area(WINDOW *window, const char *prompt);
// The same, offering the labels of COMPLETIONS: the first accepts only one
// of them, the second any text.
char *kivo_read_completing_in_echo_area(WINDOW *window, const char *prompt,
                                        REFERENCE **completions);
char *kivo_read_maybe_completing(WINDOW *window, const char *prompt, REFERENCE **completions);
// Told of a window deleted while a line is read; no read is ever in
// progress yet.
void echo_area_inform_of_deleted_window(WINDOW *window);
