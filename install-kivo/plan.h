// What a run of install-kivo will write: the dir file as read, with the new
// entries and sections queued before the lines they go before, or with the
// document's entries marked deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dirfile.h"
#include "entries.h"
#include "options.h"
#include "process.h"
#include "readfile.h"

// The dir file and the entries to write into it. Its records point into the
// sections of the options it was planned from, which must outlive it.
struct dir_update {
  std::string opened_dirfilename;  // the name it was read under, a compression suffix included
  const char *compression_program = nullptr;
  // Held from before the read until the new file is in place, when it is
  // written at all; the end of the program lets it go.
  unique_fd dir_lock;
  std::string dir_data;  // the text read; the line records point into it
  std::vector<line_data> dir_lines;
  int dir_nlines = 0;
  node_list dir_nodes;
  entry_list entries;  // the command line's entries, or else the document's
};

enum class plan_result {
  write,       // the dir file is written as planned
  no_entries,  // nothing to add: the dir file stays as it is
};

// Reads the dir file (made from the template when it is missing, except in
// test mode) and, unless --remove-exactly, the document; then decides.
plan_result plan_dir_update(install_options &options, dir_update &update);

// The decisions alone, over texts already read: UPDATE's dir_data and
// opened_dirfilename are set, and DOCUMENT is the document's text (empty
// with --remove-exactly). Reports on standard error what the user should
// know (unless --quiet) and fills the options' sections.
plan_result decide_dir_update(install_options &options, std::string_view document,
                              dir_update &update);
