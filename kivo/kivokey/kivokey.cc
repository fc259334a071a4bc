// kivokey: compiles a key-binding source file into the compiled key file
// that the reader loads at start-up.

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "config.h"
#include "i18n.h"
#include "key.h"
#include "kivokey-compile.h"
#include "kivokey-diag.h"
#include "kivokey-output.h"
#include "program.h"

namespace {

std::optional<std::string> input_filename;
std::optional<std::string> output_filename;
int print_help_p = 0;
int print_version_p = 0;
sect sections[KEYFILE_SECTION_COUNT];

const option long_options[] = {
  {"output", required_argument, nullptr, 'o'},
  {"help", no_argument, &print_help_p, 1},
  {"version", no_argument, &print_version_p, 1},
  {nullptr, 0, nullptr, 0},
};

std::string mkpath(const char *dir, const char *file)
{
  return std::string(dir) + "/" + file;
}

void print_version()
{
  printf("%s (Dwo %s) %s\n", program_name, PACKAGE, VERSION);
  puts("");
  fputs(_("Copyright (C) 2026 the quorvel authors.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n"),
        stdout);
}

[[noreturn]] void short_help()
{
  printf(_("Usage: %s [OPTION]... [INPUT-FILE]\n"), program_name);
  puts("");
  fputs(_("Compile the kivokey source file INPUT-FILE (default $HOME/.kivokey)\n"
          "to a kivokey file, written by default to $HOME/.kivo.\n"),
        stdout);
  puts("");
  fputs(_("Options:\n"
          "  --output FILE        output to FILE instead of $HOME/.kivo\n"
          "  --help               display this help and exit.\n"
          "  --version            display version information and exit.\n"),
        stdout);
  puts("");
  fputs(_("Report problems to the quorvel maintainers, with the output of\n"
          "--version and the smallest source file that shows the problem.\n"),
        stdout);
  exit(0);
}

// Options and the file argument; false after a reported error.
bool parse_command_line(int argc, char **argv)
{
  int opt;
  while ((opt = getopt_long(argc, argv, "o:", long_options, nullptr)) != -1) {
    if (opt == 'o') {
      output_filename = optarg;
    } else if (opt != 0) {
      suggest_help();
      return false;
    }
  }
  if (print_version_p) {
    print_version();
    exit(0);
  }
  if (print_help_p)
    short_help();
  if (argc - optind > 1) {
    error_message(0, N_("incorrect number of arguments"));
    suggest_help();
    return false;
  }
  if (optind < argc)
    input_filename = argv[optind];
  return true;
}

// The files under $HOME stand in for the names not given; false after a
// reported error when one is needed and HOME gives no directory.
bool default_file_names()
{
  if (input_filename && output_filename)
    return true;
  const char *home = getenv("HOME");
  if (!home || !*home) {
    error_message(0, N_("HOME is not set; give both INPUT-FILE and --output FILE"));
    return false;
  }
  if (!input_filename)
    input_filename = mkpath(home, ".kivokey");
  if (!output_filename)
    output_filename = mkpath(home, ".kivo");
  return true;
}

struct file_closer {
  void operator()(FILE *fp) const { fclose(fp); }
};

// Reads and compiles the input into the sections; false after a reported
// error.
bool compile_input()
{
  const char *name = input_filename->c_str();
  std::unique_ptr<FILE, file_closer> input(fopen(name, "r"));
  if (!input) {
    error_message(errno, N_("cannot open input file `%s'"), name);
    return false;
  }
  if (!compile(input.get(), name, sections))
    return false;
  // A read error (a directory, say) must not pass for the end of the source.
  if (ferror(input.get())) {
    error_message(errno, N_("error reading input file `%s'"), name);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv)
{
  program_init("kivokey");
  // The option parser names the program by argv[0] in its messages.
  argv[0] = const_cast<char *>(program_name);
  if (!parse_command_line(argc, argv) || !default_file_names() || !compile_input() ||
      !write_output_file(output_filename->c_str(), sections))
    return 1;
  return 0;
}
