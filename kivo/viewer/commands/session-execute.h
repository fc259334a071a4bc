// Extended commands: every command run or described by its name, read in
// the echo area with completion over the command table, whether or not a
// key is bound to it; and the number of screen lines the reader uses.
#pragma once

#include "owned.h"

struct WINDOW;

// Reads a command name on behalf of WINDOW, accepting only a name of the
// table or an empty line: "" for an empty line, null when the user aborted.
owned_cstring read_function_name(const char *prompt, WINDOW *window);

// The commands describe-command, execute-command (the command named runs
// with this one's count and no key) and set-screen-height (the count, when
// one was typed, is the new height; else it is asked for).
void describe_command(WINDOW *window, int count, unsigned char key);
void kivo_execute_command(WINDOW *window, int count, unsigned char key);
void set_screen_height(WINDOW *window, int count, unsigned char key);

// The heights set-screen-height takes: at least one line, for the echo
// area, and no more than a terminal can say it has.
inline constexpr int MIN_SCREEN_HEIGHT = 1;
inline constexpr int MAX_SCREEN_HEIGHT = 65535;
