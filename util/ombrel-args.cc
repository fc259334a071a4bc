/*
 * Turns ombrel's command line into parallel lists of input and output names, or ends the program
 * with the usage or version text. decode_command reads the arguments from left to right and acts
 * on each at once, so --help before a bad option exits with 0, and after it with 1. An output name
 * belongs to the input just before it.
 */
#include "ombrel-args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "i18n.h"

namespace ombrel {

// Only usage reads this table; decode_command tests the names itself, so a new option needs a
// change in both places.
const OMBREL_OPTION ombrel_options[] = {
  {"--help", "-h", nullptr, 0, nullptr, N_("display this help and exit")},
  {"--output", "-o", nullptr, 0, "FILE", N_("send output to FILE")},
  {"--version", nullptr, nullptr, 0, nullptr, N_("display version information and exit")},
  {},
};

std::vector<const char *> infiles;
std::vector<const char *> outfiles;
int num_infiles = 0;

void usage(int result_value)
{
  FILE *f = result_value ? stderr : stdout;

  fprintf(f, _("Usage: %s [OPTION]... FILE...\n"), program_name);
  fprintf(f, "%s", _("Generate a sorted index for each TeX output FILE.\n"));
  fprintf(f, _("Usually FILE... is specified as `foo.%c%c' for a document `foo.quor'.\n"), '?', '?');
  fprintf(f, "%s", _("\nOptions:\n"));
  // The row of nulls ends the loop.
  for (const OMBREL_OPTION *op = ombrel_options; op->long_name; op++) {
    putc(' ', f);
    if (op->short_name)
      fprintf(f, "%s, ", op->short_name);
    fprintf(f, "%s %s", op->long_name, op->arg_name ? op->arg_name : "");
    fprintf(f, "\t%s\n", _(op->doc_string));
  }
  fprintf(f, _("\nReport problems with this program to the %s maintainers.\n"), PACKAGE);
  exit(result_value);
}

[[noreturn]] static void print_version()
{
  printf("ombrel (Dwo %s) %s\n", PACKAGE, VERSION);
  puts("");
  fputs(_("Copyright (C) 2026 The quorvel authors.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n"),
        stdout);
  exit(0);
}

static bool is(const char *arg, const char *name)
{
  return strcmp(arg, name) == 0;
}

void decode_command(int argc, char **argv)
{
  // At most argc - 1 arguments are inputs, so argc + 1 slots leave room for the closing nullptr.
  infiles.assign(argc + 1, nullptr);
  outfiles.assign(argc + 1, nullptr);
  num_infiles = 0;

  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (is(arg, "--version"))
      print_version();
    else if (is(arg, "--keep") || is(arg, "-k"))
      continue;
    else if (is(arg, "--help") || is(arg, "-h"))
      usage(0);
    else if (is(arg, "--output") || is(arg, "-o")) {
      if (i + 1 >= argc)
        usage(1);
      // The next argument is taken as the name even if it starts with a dash. For "a -o x b", x
      // lands in slot 0 and b's slot stays nullptr.
      const char *name = argv[++i];
      // Before any input file the name has nothing to apply to.
      if (num_infiles > 0)
        outfiles[num_infiles - 1] = name;
    } else if (arg[0] == '-')
      usage(1);
    else
      infiles[num_infiles++] = arg;
  }
  infiles[num_infiles] = nullptr;
  if (num_infiles == 0)
    usage(1);
}

}  // namespace ombrel
