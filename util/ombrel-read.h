// Reading a raw index file and splitting it into lines.
#pragma once

#include <memory>
#include <vector>

namespace ombrel {

// Whether the current file's entries start with more than one initial
// letter, and the upper-case initial of its first entry. Reset per file.
extern int need_initials;
extern char first_initial;

// The current file's line starts, and the array's slot count.
extern std::vector<char *> linearray;
extern long nlines;

// All four above as before the first file: no initials, no lines.
void reset_read_state();

// The size of an input file; reports and exits (status 1) when it cannot be
// opened or its status read, or when it is a directory.
long input_file_size(const char *filename);

// The file's text, at most size bytes followed by a NUL, and through nread
// how many bytes were read; reports and exits when it cannot be read.
std::unique_ptr<char[]> read_input(const char *filename, long size, long *nread);

// Whether a text may be an index file: empty, or starting with "\" or "@".
bool index_file_start(const char *data, long size);

// Records in the line array, from nextline on, the start of each line of
// data (size bytes, with room for a NUL after them), growing the array as
// needed; sets need_initials and first_initial. Returns the slot after the
// last line recorded, or nullptr when the text is not an index file.
char **parsefile(char **nextline, char *data, long size);

}  // namespace ombrel
