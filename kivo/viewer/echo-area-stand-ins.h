// STAND-IN until the echo-area line editor and completion (echo-area-complete)
// land: the completing read under the name and signature completion gives
// it. Removed when that module is merged.
#pragma once

#include "kivo-utils.h"

struct WINDOW;

// A line read with completion over the labels of COMPLETIONS, accepting
// only one of them: a new string, "" for an empty line, null when aborted.
char *kivo_read_completing_in_echo_area(WINDOW *window, const char *prompt,
                                        REFERENCE **completions);
