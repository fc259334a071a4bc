// install-kivo's command line: what one run is asked to do, parsed into one
// record that the later steps read.
#pragma once

#include <optional>
#include <string>

#include "entries.h"

// The options and operands of a run, beside the program-wide settings of
// settings.h, which the parse sets as well.
struct install_options {
  std::optional<std::string> infile;   // the document
  std::optional<std::string> dirfile;  // the dir file, as named
  // 1-based columns of the entry layout; -1 when not given.
  int calign = -1;
  int align = -1;
  int maxwidth = -1;
  int delete_flag = 0;  // --delete, --remove, --remove-exactly
  int quiet_flag = 0;   // --quiet, --silent
  int debug_flag = 0;   // --debug
  entry_list entries_to_add;  // --entry, --name and --description
  int n_entries_to_add = 0;
  section_list input_sections;  // --section; later also --regex's and the document's
};

// Parses the command line, after rewriting the old three-argument form of
// --section. Ends the run for --help and --version, and for every error in
// the command line, a missing document or dir-file name included.
install_options parse_command_line(int argc, char **argv);
