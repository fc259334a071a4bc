// Reports of failed system calls on a named file, in ombrel's own form:
// "ombrel: NAME: REASON".
#pragma once

namespace ombrel {

// Writes the report for the current errno and goes on.
void perror_with_name(const char *name);
// Writes the report and ends the program with status 1.
[[noreturn]] void pfatal_with_name(const char *name);

}  // namespace ombrel
