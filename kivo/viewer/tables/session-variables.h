// The commands that read and set user variables by name (variables.h),
// with completion over the names and over a variable's choices.
#pragma once

struct VARIABLE_ALIST;
struct WINDOW;

// Reads a variable name on behalf of WINDOW: its variable, or null for an
// empty line, a name of none, or an abort (which has then run abort-key).
const VARIABLE_ALIST *read_variable_name(const char *prompt, WINDOW *window);

// describe-variable shows a variable's value and documentation; set-variable
// asks for a new value: one of its choices, or a number, offered the count
// when one was typed and the current value otherwise.
void describe_variable(WINDOW *window, int count, unsigned char key);
void set_variable(WINDOW *window, int count, unsigned char key);
