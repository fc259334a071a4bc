// The document store as a run finds it (kivo_store_reset). A fresh_store
// made at the start of a test (as the first member of its fixture) puts the
// store back so at the start and again at the end, so that no test sees
// what another left behind in the same process.
#pragma once

#include "store-reset.h"

// Resets when made and again when it goes.
template <void (*reset)()>
class fresh_state {
public:
  fresh_state() { reset(); }
  ~fresh_state() { reset(); }
  fresh_state(const fresh_state &) = delete;
  fresh_state &operator=(const fresh_state &) = delete;
};

using fresh_store = fresh_state<kivo_store_reset>;
