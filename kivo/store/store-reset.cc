/*
 * Restores the document store's starting state by running its modules' own resets in turn, loaded
 * files first and tilde settings last; it keeps no state itself.
 */
#include "store-reset.h"

#include "dir.h"
#include "filesys.h"
#include "kivo-utils.h"
#include "man.h"
#include "nodes-hooks.h"
#include "nodes.h"
#include "search.h"
#include "tilde.h"

void kivo_store_reset()
{
  nodes_reset_loaded_files();
  dir_reset_file_list();
  filesys_reset_path();
  filesys_reset_errors();
  kivo_utils_reset_parse_results();
  man_reset_formatter();
  search_reset_regexp_cache();
  nodes_reset_hooks();
  tilde_reset_settings();
}
