// Telling the user what keys do and which keys run a command.
#pragma once

struct WINDOW;

// describe-key reads a key sequence in the window's key map and says which
// command it runs, with the command's documentation; where-is reads a
// command name and says which keys run it.
void describe_key(WINDOW *window, int count, unsigned char key);
void kivo_where_is(WINDOW *window, int count, unsigned char key);
