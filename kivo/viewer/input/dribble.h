// Keystroke recording (--dribble): every key read is written to a file,
// byte for byte, in the form --restore reads back.
#pragma once

#include <cstdio>

// The open record file, or null.
extern FILE *kivo_dribble_file;

// Closes any open record and starts recording into NAME (truncated); a file
// that cannot be opened records nothing, silently.
void open_dribble_file(const char *name);
void close_dribble_file();
void dribble(unsigned char byte);
