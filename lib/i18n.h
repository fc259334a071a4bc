// Message catalogue and program identity shared by all four programs.
#pragma once

#include <libintl.h>

#include "config.h"

#define _(text) gettext(text)
#define N_(text) text

// The program's fixed name, the prefix of its diagnostics; each main sets it.
extern const char *program_name;

// Sets the locale, binds the "quorvel" catalogue, names the program and makes
// operator new fail like the allocation helpers.
void program_init(const char *name);
