// ombrel's command line: the input files, the output name of each, --help
// and --version.
#pragma once

#include <vector>

namespace ombrel {

struct OMBREL_OPTION {
  const char *long_name = nullptr;
  const char *short_name = nullptr;  // nullptr: none
  int *variable_ref = nullptr;
  int variable_value = 0;
  const char *arg_name = nullptr;  // nullptr: takes no argument
  const char *doc_string = nullptr;
};

// The rows the usage text lists, ending with a row of nulls.
extern const OMBREL_OPTION ombrel_options[];

// One slot per argument; the list of inputs ends with nullptr. An outfiles
// slot is nullptr when its input takes the default output name.
extern std::vector<const char *> infiles;
extern std::vector<const char *> outfiles;
extern int num_infiles;

// Fills the three above from argv; prints help or version and exits when
// asked, and exits through usage (1) on a bad command line.
void decode_command(int argc, char **argv);

// The usage text, on standard output for 0 and on standard error otherwise;
// exits with result_value.
[[noreturn]] void usage(int result_value);

}  // namespace ombrel
