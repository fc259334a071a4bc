// Writing the dir file: the template of a missing one, and the merged result.
#pragma once

#include <string>

#include "entries.h"
#include "readfile.h"

// The template filled in: a dir file with an empty Top menu.
std::string dirfile_contents_from_template();

// Creates a missing dir file from the template (not in test mode): the
// creation hook of readfile.
void ensure_dirfile_exists(const char *dirfile);

// The new contents: every kept line, with the queued entries and sections
// before the lines they were queued at.
std::string dirfile_contents(int dir_nlines, const line_data *dir_lines, const entry_list &entries);

// Replaces the dir file by its new contents, through COMPRESSION_PROGRAM
// when it is not null. On failure the old file stays and the run ends with 1.
void output_dirfile(const char *dirfile, int dir_nlines, const line_data *dir_lines,
                    const entry_list &entries, const char *compression_program);
