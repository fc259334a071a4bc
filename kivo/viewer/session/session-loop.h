// The command loop: each key read and dispatched through the active
// window's key map until the quit command. A line read in the echo area
// runs the loop again within itself (through kivo_read_and_dispatch_hook,
// echo-area-read.h), until the line is accepted or the read aborted.
#pragma once

#include "echo-area-read.h"

// Reads and dispatches keys until the quit command, at this level, or
// quit_kivo_immediately or the end of input (kivo_input_ended), at every
// level.
void kivo_read_and_dispatch();
