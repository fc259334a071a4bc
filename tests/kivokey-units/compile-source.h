// Runs the key-binding compiler on a source held in memory.
#pragma once

#include <string>
#include <string_view>

#include "key.h"

struct compiled {
  int ok = 0;
  std::string err;  // what the compiler wrote to standard error
  sect sections[KEYFILE_SECTION_COUNT];

  // The stored bytes of one section.
  std::string data(sect_e which) const;
  // The whole compiled key file.
  std::string file();
};

// The source is named "SRC" in diagnostics.
compiled compile_source(std::string_view source);
