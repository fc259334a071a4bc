// install-kivo's report of a failed system call on a named file.
#pragma once

// "PROGRAM: REASON for NAME" with the text of the current errno; exits 1.
[[noreturn]] void pfatal_with_name(const char *name);
