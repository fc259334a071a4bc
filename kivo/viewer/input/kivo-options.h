// The reader's command line: the option table, the variables the options
// set, the usage text and the version line.
#pragma once

#include "growable-array.h"

extern char *user_filename;          // --file (own copy)
// --node: argv strings, growing by 10; data() is null-terminated.
extern growable_array<char *> &user_nodenames;
extern char *user_output_filename;   // --output (own copy); "-" is standard output
extern int dump_subnodes;
extern int print_where_p;
extern int print_version_p, print_help_p;
extern int apropos_p;
extern char *apropos_search_string;
extern int index_search_p;
extern char *index_search_string;
extern int goto_invocation_p;
extern int vi_keys_p;
// The start-up opens these once the command line is accepted: keys are
// recorded into the first and read from the second before the terminal.
extern char *user_dribble_filename;  // --dribble (own copy)
extern char *user_restore_filename;  // --restore (own copy)
// Frees the copies and the node-name array and puts every variable above
// back as it is before the options are parsed.
void kivo_options_reset_options();
// --raw-escapes and the malformed-multibyte switches set raw_escapes_p and
// show_malformed_multibyte_p of the text layout.

extern const char short_options[];

// Parses the options of ARGV, acting at once on --directory alone; the
// others only set the variables above. Returns the index of the first menu
// argument; after a parser diagnostic writes "Try --help for more
// information." to standard error and returns -1.
int parse_kivo_options(int argc, char **argv);

[[noreturn]] void kivo_short_help();
void kivo_print_version();
