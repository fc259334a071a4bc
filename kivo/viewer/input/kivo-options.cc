/*
 * Turns the command line into a set of global variables that the start-up reads afterwards, and
 * prints the usage and version texts. parse_kivo_options walks the arguments with getopt_long,
 * which maps long and short forms to one code, and a single switch stores the outcome. String
 * options are kept as heap copies, whereas node names stay pointers into argv. The help and
 * version options merely raise flags during parsing, so the caller decides when to print.
 */
#include "kivo-options.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "display-layout.h"
#include "filesys.h"
#include "i18n.h"
#include "lasting.h"
#include "nodes-hooks.h"
#include "session-error.h"
#include "xalloc.h"

char *user_filename = nullptr;
growable_array<char *> &user_nodenames = lasting<growable_array<char *>>(10);
char *user_output_filename = nullptr;
int dump_subnodes = 0;
int print_where_p = 0;
int print_version_p = 0, print_help_p = 0;
int apropos_p = 0;
char *apropos_search_string = nullptr;
int index_search_p = 0;
char *index_search_string = nullptr;
int goto_invocation_p = 0;
int vi_keys_p = 0;
char *user_dribble_filename = nullptr;
char *user_restore_filename = nullptr;

void kivo_options_reset_options()
{
  // These six are null or hold a copy made by replace_copy, so each can be freed; free ignores the
  // null of an option that was not given. Clearing the pointer afterwards lets a later
  // replace_copy or reset free it again without harm.
  for (char **copy : {&user_filename, &user_output_filename, &apropos_search_string,
                      &index_search_string, &user_dribble_filename, &user_restore_filename}) {
    free(*copy);
    *copy = nullptr;
  }
  // The elements point into argv, so there are no strings to free one by one.
  user_nodenames.reset();
  dump_subnodes = print_where_p = print_version_p = print_help_p = 0;
  apropos_p = index_search_p = goto_invocation_p = vi_keys_p = 0;
}

// A colon means that the letter before it takes an argument: k, d, n, f and o do, while h, O, R, w
// and s do not. A letter added here also needs a case in the switch.
const char short_options[] = "k:d:n:f:ho:ORws";

namespace {

// Codes of the options that have no short form.
enum : int {
  // Starts above every value an unsigned char can hold, so no code here can equal a short option's
  // letter in the switch. The rest count up from it, to 264 for VI_KEYS_OPTION.
  DRIBBLE_OPTION = 256,
  INDEX_SEARCH_OPTION,
  NO_RAW_ESCAPES_OPTION,
  SHOW_MALFORMED_OPTION,
  NO_SHOW_MALFORMED_OPTION,
  RESTORE_OPTION,
  STRICT_NODE_LOCATION_OPTION,
  VERSION_OPTION,
  VI_KEYS_OPTION,
};

// The null third field makes getopt_long return the fourth, so long and short forms reach the same
// case. Synonyms share a code: --where and --location both give 'w', --usage and --show-options
// both give 'O'. The all-zero row ends the table.
const struct option long_options[] = {
  {"apropos", required_argument, nullptr, 'k'},
  {"directory", required_argument, nullptr, 'd'},
  {"dribble", required_argument, nullptr, DRIBBLE_OPTION},
  {"file", required_argument, nullptr, 'f'},
  {"help", no_argument, nullptr, 'h'},
  {"index-search", required_argument, nullptr, INDEX_SEARCH_OPTION},
  {"location", no_argument, nullptr, 'w'},
  {"node", required_argument, nullptr, 'n'},
  {"output", required_argument, nullptr, 'o'},
  {"raw-escapes", no_argument, nullptr, 'R'},
  {"no-raw-escapes", no_argument, nullptr, NO_RAW_ESCAPES_OPTION},
  {"show-malformed-multibytes", no_argument, nullptr, SHOW_MALFORMED_OPTION},
  {"no-show-malformed-multibytes", no_argument, nullptr, NO_SHOW_MALFORMED_OPTION},
  {"restore", required_argument, nullptr, RESTORE_OPTION},
  {"show-options", no_argument, nullptr, 'O'},
  {"strict-node-location", no_argument, nullptr, STRICT_NODE_LOCATION_OPTION},
  {"subnodes", no_argument, nullptr, 's'},
  {"usage", no_argument, nullptr, 'O'},
  {"version", no_argument, nullptr, VERSION_OPTION},
  {"vi-keys", no_argument, nullptr, VI_KEYS_OPTION},
  {"where", no_argument, nullptr, 'w'},
  {nullptr, 0, nullptr, 0},
};

// The last use of a repeated option wins: "-f a -f b" frees the copy of "a" and leaves "b".
// VARIABLE must be null or own a heap string, since it is freed first.
void replace_copy(char *&variable, const char *value)
{
  free(variable);
  variable = xstrdup(value);
}

// Unlike the string options, --node accumulates: each use appends, in command-line order. The
// pointer is stored as it is, so argv must outlive the list.
void add_user_nodename(char *name)
{
  user_nodenames.push_back(name);
}

}  // namespace

int parse_kivo_options(int argc, char **argv)
{
  int option;
  while ((option = getopt_long(argc, argv, short_options, long_options, nullptr)) != -1) {
    switch (option) {
    case 'k':
      // Flag and string are set together, so the string is non-null whenever the flag is 1; the
      // index search keeps the same rule.
      apropos_p = 1;
      replace_copy(apropos_search_string, optarg);
      break;
    case 'd':
      // Added while parsing, since a path that already exists keeps initialize_kivo_search_path
      // from building its own. Each directory goes in front, so "-d a -d b" searches b before a.
      kivo_add_path(optarg, PATH_PREPEND);
      break;
    case DRIBBLE_OPTION:
      replace_copy(user_dribble_filename, optarg);
      break;
    case 'f':
      replace_copy(user_filename, optarg);
      break;
    case 'h':
      print_help_p = 1;
      break;
    case INDEX_SEARCH_OPTION:
      index_search_p = 1;
      replace_copy(index_search_string, optarg);
      break;
    case 'w':
      print_where_p = 1;
      break;
    case 'n':
      add_user_nodename(optarg);
      break;
    case 'o':
      replace_copy(user_output_filename, optarg);
      break;
    case 'R':
      raw_escapes_p = 1;
      break;
    case NO_RAW_ESCAPES_OPTION:
      raw_escapes_p = 0;
      break;
    case SHOW_MALFORMED_OPTION:
      show_malformed_multibyte_p = 1;
      break;
    case NO_SHOW_MALFORMED_OPTION:
      show_malformed_multibyte_p = 0;
      break;
    case RESTORE_OPTION:
      replace_copy(user_restore_filename, optarg);
      break;
    case 'O':
      goto_invocation_p = 1;
      break;
    case STRICT_NODE_LOCATION_OPTION:
      strict_node_location_p = 1;
      break;
    case 's':
      dump_subnodes = 1;
      break;
    case VERSION_OPTION:
      print_version_p = 1;
      break;
    case VI_KEYS_OPTION:
      vi_keys_p = 1;
      break;
    // getopt_long returns '?' for an unknown option or a missing argument, after writing its own
    // diagnostic. Variables set by earlier options keep their values.
    default:
      fputs(_("Try --help for more information.\n"), stderr);
      return -1;
    }
  }
  // GNU getopt_long moves the menu arguments behind the options by default, so "kivo kivokey -w"
  // returns 2, with "kivokey" now at argv[2].
  return optind;
}

void kivo_short_help()
{
  printf(_("Usage: %s [OPTION]... [MENU-ITEM...]\n\n"), program_name);
  puts(_("Read documentation in Kivo format.\n"));
  // The whole list is one message for translation, so changing a single line here leaves existing
  // translations unmatched until they are updated.
  puts(_("Options:\n"
         "  -k, --apropos=STRING         look up STRING in all indices of all manuals.\n"
         "  -d, --directory=DIR          search DIR for manuals instead of KIVOPATH.\n"
         "      --dribble=FILENAME       remember user keystrokes in FILENAME.\n"
         "  -f, --file=FILENAME          specify Kivo file to visit.\n"
         "  -h, --help                   display this help and exit.\n"
         "      --index-search=STRING    go to node pointed by index entry STRING.\n"
         "  -n, --node=NODENAME          specify nodes in first visited Kivo file.\n"
         "  -o, --output=FILENAME        output selected nodes to FILENAME.\n"
         "  -R, --raw-escapes            output \"raw\" ANSI escapes (default).\n"
         "      --no-raw-escapes         output escapes as literal text.\n"
         "      --restore=FILENAME       read initial keystrokes from FILENAME.\n"
         "  -O, --show-options, --usage  go to command-line options node.\n"
         "      --strict-node-location   (for debugging) use Kivo file pointers as-is.\n"
         "      --subnodes               recursively output menu items.\n"
         "      --vi-keys                use vi-like key bindings.\n"
         "      --version                display version information and exit.\n"
         "  -w, --where, --location      print physical location of Kivo file.\n"));
  puts(_("The first non-option argument, if present, is the menu entry to start from;\n"
         "it is searched for in all `dir' files along KIVOPATH.\n"
         "If it is not present, kivo merges all `dir' files and shows the result.\n"
         "Any remaining arguments are treated as the names of menu\n"
         "items relative to the initial node visited.\n"));
  puts(_("For a summary of key bindings, type h within Kivo.\n"));
  puts(_("Examples:\n"
         "  kivo                       show top-level dir menu\n"
         "  kivo kivo                  show the general manual for Kivo readers\n"
         "  kivo kivo-stnd             show the manual specific to this Kivo program\n"
         "  kivo kivokey               start at kivokey node from top-level dir\n"
         "  kivo kivokey Examples      start at Examples node within kivokey manual\n"
         "  kivo --show-options kivokey\n"
         "                             start at node with kivokey's command line options\n"
         "  kivo --subnodes -o out.txt kivokey\n"
         "                             dump entire kivokey manual to out.txt\n"
         "  kivo -f ./foo.kivo         show file ./foo.kivo, not searching dir\n"));
  puts(_("Report problems with this program to the quorvel maintainers,\n"
         "naming its version (kivo --version)."));
  // Ends the run with success, as the [[noreturn]] declaration demands; exit also flushes the text
  // still buffered for standard output.
  exit(0);
}

void kivo_print_version()
{
  // Left untranslated, so the version line has the same form in every language.
  printf("%s (%s) %s\n", program_name, PACKAGE, VERSION);
  puts(_("This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law."));
}
