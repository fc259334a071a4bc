// Owners for blocks of the allocation helpers: what a function hands over
// this way goes with free() when its holder does, on every path.
#pragma once

#include <cstdlib>
#include <memory>

struct free_deleter {
  void operator()(void *block) const { free(block); }
};

// A C string, or null.
using owned_cstring = std::unique_ptr<char, free_deleter>;
