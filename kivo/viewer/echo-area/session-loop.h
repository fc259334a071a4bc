// The command loop: each key read and dispatched through the active
// window's key map until the quit command. A line read in the echo area
// runs the loop again within itself, until the line is accepted or the read
// aborted.
#pragma once

// Reads and dispatches keys until the quit command, at this level, or
// quit_kivo_immediately, at every level.
void kivo_read_and_dispatch();
// Set when quit ran while the echo area read a line: every level ends.
extern int quit_kivo_immediately;
// Clears it, for tests.
void session_reset_session();
