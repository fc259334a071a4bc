// The key-binding compiler: turns a key-binding source into the three
// sections of the compiled key file, reading the source one byte at a time.
//
// Source lines: "#" and a word selects a section ("kivo", "echo-area",
// "var") or suppresses the reader's built-in bindings of the current key
// section ("stop"); any other "#" line is a comment. In a key section, a line
// is KEYS ACTION [# comment]; in the variable section, NAME=VALUE.
#pragma once

#include <array>
#include <cstdio>

#include "command-names.h"
#include "key.h"

// An action name kivokey accepts and its action code.
struct FUNCTION_KEY {
  const char *name;
  unsigned char code;
};

// The command names in row order, each with its row as its code, then a row
// whose name is null.
inline constexpr std::array<FUNCTION_KEY, KIVO_COMMAND_COUNT + 1> function_key_array = [] {
  std::array<FUNCTION_KEY, KIVO_COMMAND_COUNT + 1> rows{};
  for (int row = 0; row < KIVO_COMMAND_COUNT; row++)
    rows[row] = {kivo_command_names[row], static_cast<unsigned char>(row)};
  rows[KIVO_COMMAND_COUNT] = {nullptr, 0};
  return rows;
}();

// Compiles the whole source read from FP into SECTIONS, which it first sets
// to their initial state (key sections holding a zero stop flag, the
// variable section empty). The first syntax error is reported with FILENAME
// and its line number and ends the compilation: 1 when there was none, else
// 0 (the sections then hold a partial result, which must not be written).
// Read errors are left in FP's error indicator for the caller.
int compile(FILE *fp, const char *filename, sect sections[KEYFILE_SECTION_COUNT]);

// Appends LEN bytes of STR to S: 1, or 0 appending nothing when the section
// would exceed its capacity.
int add_to_section(sect *s, const unsigned char *str, unsigned len);

// The action code for ACTNAME: KEYFILE_ACTION_INVALID for "invalid", the
// row of the command of that exact name, else -1.
int lookup_action(const char *actname);
