// The document store as a run finds it: no file cached, no search path, no
// name resolved, no pattern compiled, every hook and setting at its default.
// A fresh_store made at the start of a test (as the first member of its
// fixture) puts the store back so at the start and again at the end, so
// that no test sees what another left behind in the same process.
#pragma once

#include "dir.h"
#include "filesys.h"
#include "kivo-utils.h"
#include "man.h"
#include "nodes-hooks.h"
#include "nodes.h"
#include "search.h"
#include "tilde.h"

inline void reset_store()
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

// Resets when made and again when it goes.
template <void (*reset)()>
class fresh_state {
public:
  fresh_state() { reset(); }
  ~fresh_state() { reset(); }
  fresh_state(const fresh_state &) = delete;
  fresh_state &operator=(const fresh_state &) = delete;
};

using fresh_store = fresh_state<reset_store>;
