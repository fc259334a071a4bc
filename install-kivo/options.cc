#include "options.h"

#include <getopt.h>
#include <regex.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "diag.h"
#include "entries.h"
#include "i18n.h"
#include "settings.h"

namespace {

// Codes of the long options without a short letter.
enum {
  OPT_DEBUG = 256,
  OPT_KIVODIR,
  OPT_QUIET,
  OPT_REMOVE_EXACTLY,
  OPT_REGEX,
  OPT_TEST,
  OPT_VERSION,
};

const char short_options[] = "i:d:e:s:t:E:c:C:W:A:hHrk1Ia";

const struct option longopts[] = {
  {"add-once", no_argument, nullptr, '1'},
  {"align", required_argument, nullptr, 'A'},
  {"append-new-sections", no_argument, nullptr, 'a'},
  {"calign", required_argument, nullptr, 'C'},
  {"debug", no_argument, nullptr, OPT_DEBUG},
  {"delete", no_argument, nullptr, 'r'},
  {"dir-file", required_argument, nullptr, 'd'},
  {"entry", required_argument, nullptr, 'e'},
  {"name", required_argument, nullptr, 't'},
  {"menuentry", required_argument, nullptr, 't'},
  {"description", required_argument, nullptr, 'c'},
  {"help", no_argument, nullptr, 'h'},
  {"no-indent", no_argument, nullptr, 'I'},
  {"kivodir", required_argument, nullptr, OPT_KIVODIR},
  {"kivo-dir", required_argument, nullptr, OPT_KIVODIR},
  {"kivo-file", required_argument, nullptr, 'i'},
  {"item", required_argument, nullptr, 'e'},
  {"keep-old", no_argument, nullptr, 'k'},
  {"maxwidth", required_argument, nullptr, 'W'},
  {"max-width", required_argument, nullptr, 'W'},
  {"quiet", no_argument, nullptr, OPT_QUIET},
  {"remove", no_argument, nullptr, 'r'},
  {"remove-exactly", no_argument, nullptr, OPT_REMOVE_EXACTLY},
  {"section", required_argument, nullptr, 's'},
  {"regex", required_argument, nullptr, OPT_REGEX},
  {"silent", no_argument, nullptr, OPT_QUIET},
  {"test", no_argument, nullptr, OPT_TEST},
  {"dry-run", no_argument, nullptr, OPT_TEST},
  {"version", no_argument, nullptr, OPT_VERSION},
  {nullptr, 0, nullptr, 0},
};
static_assert(sizeof longopts / sizeof longopts[0] == 29 + 1);

[[noreturn]] void suggest_asking_for_help()
{
  fprintf(stderr, _("\tTry `%s --help' for a complete list of options.\n"), progname);
  exit(1);
}

void print_help()
{
  printf(_("Usage: %s [OPTION]... [KIVO-FILE [DIR-FILE]]\n"), progname);
  puts("");
  puts(_("Add or remove entries in KIVO-FILE from the Kivo directory DIR-FILE."));
  puts(_("KIVO-FILE and DIR-FILE are required unless the --kivo-file\n"
         "or --dir-file (or --kivo-dir) options are given, respectively."));
  puts("");
  puts(_("Options:"));
  puts(_(" --add-once           add only to the first matching section, not to all."));
  puts(_(" --align=COL          start continuation lines of descriptions at column COL."));
  puts(_(" --calign=COL         start the description on an entry's first line at column\n                      COL."));
  puts(_(" --debug              report what is being done."));
  puts(_(" --delete             delete the existing entries of KIVO-FILE from DIR-FILE;\n                      insert no new entries."));
  puts(_(" --description=TEXT   the description of the latest entry is TEXT; given before\n                      any entry, it starts an entry without a name."));
  puts(_(" --dir-file=NAME      use NAME as the dir file."));
  puts(_(" --dry-run            same as --test."));
  puts(_(" --entry=TEXT         insert TEXT as a dir entry. TEXT is a menu item line\n                      followed by zero or more lines starting with whitespace.\n                      If you give more than one entry, all are added. If you\n                      give no entries, they are taken from the Kivo file\n                      itself."));
  puts(_(" --help               display this help and exit."));
  puts(_(" --kivo-dir=DIR       same as --dir-file=DIR/dir."));
  puts(_(" --kivo-file=FILE     the Kivo file to install; same as the KIVO-FILE argument."));
  puts(_(" --item=TEXT          same as --entry=TEXT."));
  puts(_(" --keep-old           replace no old entries and remove no empty sections."));
  puts(_(" --maxwidth, --max-width=COL  wrap descriptions at column COL."));
  puts(_(" --menuentry=TEXT     same as --name=TEXT."));
  puts(_(" --name=TEXT          the name of a new entry is TEXT; its description comes\n                      from --description or from the Kivo file."));
  puts(_(" --no-indent          do not lay out new entries."));
  puts(_(" --quiet              suppress warnings."));
  puts(_(" --regex=R            put the entries in every section whose title matches the\n                      regular expression R (ignoring case)."));
  puts(_(" --remove             same as --delete."));
  puts(_(" --remove-exactly     delete only the entries that name KIVO-FILE exactly,\n                      directories and suffixes included; the Kivo file is not\n                      read."));
  puts(_(" --section=SEC        put the entries in section SEC. If you give more than one\n                      section, the entries go in each of them. If you give no\n                      sections, they are taken from the Kivo file itself."));
  puts(_(" --section R SEC      same as --regex=R --section=SEC --add-once."));
  puts(_(" --silent             same as --quiet."));
  puts(_(" --test               do not create or update DIR-FILE."));
  puts(_(" --version            display version information and exit."));
  puts("");
  puts(_("Report problems with this program to the quorvel maintainers,\n"
         "naming its version (install-kivo --version)."));
}

void print_version()
{
  printf("%s (%s) %s\n", progname, PACKAGE, VERSION);
  puts(_("This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law."));
}

// The old form "--section REGEX TITLE" becomes "--regex=REGEX
// --section=TITLE --add-once". 1 when a new vector was made, 0 when nothing
// changed, -1 when it gave up; only on 1 are the count and vector replaced.
int munge_old_style_debian_options(int argc, char **argv, int *new_argc, char ***new_argv)
{
  // The new vector lives as long as the program.
  static std::vector<std::string> strings;
  static std::vector<char *> vector;

  std::vector<std::string> args;
  bool changed = false;
  int i = 0;
  if (argc > 0)
    args.push_back(argv[i++]);
  for (; i < argc; i++) {
    if (strcmp(argv[i], "--section") != 0) {
      args.push_back(argv[i]);
      continue;
    }
    if (i + 2 >= argc)
      return -1;
    const char *regex = argv[i + 1], *title = argv[i + 2];
    FILE *f = title[0] == '-' ? nullptr : fopen(title, "r");
    if (title[0] == '-' || f) {
      if (f)
        fclose(f);
      for (; i < argc; i++)
        args.push_back(argv[i]);
      break;
    }
    args.push_back(std::string("--regex=") + regex);
    args.push_back(std::string("--section=") + title);
    args.push_back("--add-once");
    changed = true;
    i += 2;
  }
  if (!changed)
    return 0;
  strings = std::move(args);
  vector.clear();
  for (std::string &s : strings)
    vector.push_back(s.data());
  vector.push_back(nullptr);
  *new_argc = static_cast<int>(strings.size());
  *new_argv = vector.data();
  return 1;
}

// Wider than any real line; beyond it a layout would only fill the dir file
// with blanks.
constexpr unsigned long largest_column = 1000;

// The column that OPTION was given as TEXT.
int numeric_argument(const char *option, const char *text)
{
  char *end;
  unsigned long value = strtoul(text, &end, 0);
  if (end == text || *end != '\0')
    suggest_asking_for_help();
  int as_int = static_cast<int>(value);
  if (as_int <= 0)
    suggest_asking_for_help();
  if (value > largest_column)
    fatal(_("--%s=%s: the largest column is %lu"), option, text, largest_column);
  return as_int;
}

void compile_section_regex(const char *text)
{
  if (psecreg) {
    warning(_("Extra regular expression specified, ignoring `%s'"), text);
    return;
  }
  static regex_t compiled;
  int code = regcomp(&compiled, text, REG_ICASE | REG_NOSUB);
  if (code != 0) {
    char message[512];
    regerror(code, &compiled, message, sizeof message);
    fatal(_("Error in regular expression `%s': %s"), text, message);
  }
  psecreg = &compiled;
}

void set_dirfile(std::optional<std::string> &dirfile, std::string name)
{
  if (dirfile) {
    fprintf(stderr, _("%s: already have dir file: %s\n"), progname, dirfile->c_str());
    suggest_asking_for_help();
  }
  dirfile = std::move(name);
}

}  // namespace

install_options parse_command_line(int argc, char **argv)
{
  munge_old_style_debian_options(argc, argv, &argc, &argv);
  // The parser's own diagnostics carry the fixed name too.
  if (argc > 0)
    argv[0] = const_cast<char *>(progname);

  install_options options;
  for (;;) {
    int opt = getopt_long(argc, argv, short_options, longopts, nullptr);
    if (opt == -1)
      break;
    switch (opt) {
    case '1': add_entries_into_all_matching_sections = 0; break;
    case 'A': options.align = numeric_argument("align", optarg); break;
    case 'a': order_new_sections_alphabetically_flag = 0; break;
    case 'C': options.calign = numeric_argument("calign", optarg); break;
    case OPT_DEBUG: options.debug_flag = 1; break;
    case 'r': options.delete_flag = 1; break;
    case 'd': set_dirfile(options.dirfile, optarg); break;
    case OPT_KIVODIR: set_dirfile(options.dirfile, std::string(optarg) + "/dir"); break;
    case 'e': add_option_entry(options.entries_to_add, &options.n_entries_to_add, optarg); break;
    case 't': add_option_name(options.entries_to_add, &options.n_entries_to_add, optarg); break;
    case 'c':
      add_option_description(options.entries_to_add, &options.n_entries_to_add, optarg);
      break;
    case 'h':
    case 'H':
      print_help();
      exit(0);
    case 'I': indent_flag = 0; break;
    case 'i':
      if (options.infile) {
        fprintf(stderr, _("%s: Specify the Kivo file only once.\n"), progname);
        suggest_asking_for_help();
      }
      options.infile = optarg;
      break;
    case 'k': keep_old_flag = 1; break;
    case 'W': options.maxwidth = numeric_argument("maxwidth", optarg); break;
    case OPT_QUIET: options.quiet_flag = 1; break;
    case OPT_REMOVE_EXACTLY:
      options.delete_flag = 1;
      remove_exactly = 1;
      break;
    case 's': push_section(options.input_sections, optarg, 1); break;
    case OPT_REGEX: compile_section_regex(optarg); break;
    case OPT_TEST: chicken_flag = 1; break;
    case OPT_VERSION:
      print_version();
      exit(0);
    default:
      suggest_asking_for_help();
    }
  }

  for (; optind < argc; optind++) {
    if (!options.infile)
      options.infile = argv[optind];
    else if (!options.dirfile)
      options.dirfile = argv[optind];
    else
      error(_("excess command line argument `%s'"), argv[optind]);
  }
  if (!options.infile)
    fatal(_("No input file specified; try --help for more information."));
  if (!options.dirfile)
    fatal(_("No dir file specified; try --help for more information."));
  return options;
}
