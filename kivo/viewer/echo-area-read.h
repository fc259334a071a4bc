// Reading a line in the echo area: the state that the command loop and the
// key dispatcher share with the line editor. The editor, which runs the
// command loop again for each line it reads, is not built yet; until it is,
// no read is ever in progress and these keep their first values.
#pragma once

#include "doc.h"

// Reads in progress; non-zero while the echo area reads a line.
extern int echo_area_is_active;
// Set when the user aborted the read; cleared when the read returns.
extern int kivo_aborted_echo_area;
// The last command run with the echo area as its window.
extern VFunction ea_last_executed_command;
// Non-zero only right after a command that killed text.
extern int echo_area_last_command_was_kill;
// Puts the four back to their first values.
void echo_area_read_reset();

// Made ready for the next key of the line being read.
void echo_area_prep_read();
// Shows MESSAGE beside the line being read.
void inform_in_echo_area(const char *message);
