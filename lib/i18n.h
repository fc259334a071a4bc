// Message catalogue and program identity shared by all four programs.
#pragma once

#include <libintl.h>

#include "config.h"

#define _(text) gettext(text)
#define N_(text) text

// The program's fixed name, the prefix of its diagnostics; each main sets it
// through program_init (program.h).
extern const char *program_name;
