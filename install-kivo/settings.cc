/*
 * Holds the option variables, whose defaults stand twice, as initializers and in reset_settings,
 * so a changed default has to be edited in both places.
 */
#include "settings.h"

const char *const progname = "install-kivo";

int add_entries_into_all_matching_sections = 1;
int order_new_sections_alphabetically_flag = 1;
int indent_flag = 1;
int keep_old_flag = 0;
int chicken_flag = 0;
int remove_exactly = 0;
regex_t *psecreg = nullptr;

void reset_settings()
{
  add_entries_into_all_matching_sections = 1;
  order_new_sections_alphabetically_flag = 1;
  indent_flag = 1;
  keep_old_flag = 0;
  chicken_flag = 0;
  remove_exactly = 0;
  psecreg = nullptr;
}
