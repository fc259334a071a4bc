// What every program's main does first.
#pragma once

// Sets the locale, binds the "quorvel" catalogue, names the program (NAME
// becomes program_name, the prefix of its diagnostics) and makes operator
// new fail like the allocation helpers.
void program_init(const char *name);
