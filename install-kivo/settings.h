// Program-wide settings of install-kivo, written only while the options are
// parsed and read by every later step.
#pragma once

#include <regex.h>

extern const char *const progname;

extern int add_entries_into_all_matching_sections;  // 0 after --add-once
extern int order_new_sections_alphabetically_flag;  // 0 after --append-new-sections
extern int indent_flag;                             // 0 after --no-indent
extern int keep_old_flag;                           // 1 after --keep-old
extern int chicken_flag;                            // 1 after --test / --dry-run
extern int remove_exactly;                          // 1 after --remove-exactly
extern regex_t *psecreg;                            // set by --regex

// Every setting above at its default, as before the options are parsed.
void reset_settings();
