// The command table: one row per reader command, in action-code order. Key
// maps point at rows, the dispatcher calls a row's function, and help reads
// its name and documentation. The names come from the list that kivokey
// shares, so a row's index is the action code the key files use. The
// functions, which name every command, come from above (doc-functions.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "command-names.h"

struct WINDOW;
struct FUNCTION_KEYSEQ;

// Every command is called with the window it acts on, the numeric argument
// with its sign (1 when none was typed) and the last key of the sequence
// that invoked it (0 when it runs by name).
using VFunction = void (*)(WINDOW *window, int count, unsigned char key);

struct KivoCommand {
  // What the command runs; in the table, null until the functions are put
  // in when the viewer is wired.
  VFunction func = nullptr;
  const char *func_name = nullptr;
  // The key sequences bound to this command, newest first; kept by the key
  // maps alone.
  FUNCTION_KEYSEQ *keys = nullptr;
  // English; translated when shown. "\[NAME]" stands for the keys of NAME.
  const char *doc = nullptr;
};
using FUNCTION_DOC = KivoCommand;

// The 113 commands, then a row whose fields are all null: once the functions
// are in, a walk stops at the first null func.
extern std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> function_doc_array;

// The row of an action code, or null for 113 and above (an unbound key).
KivoCommand *command_of_action(unsigned code);

// Whether the rows of a table by action code name the commands in their
// order, each spelt out so that a row cannot slip onto another command's
// code unnoticed.
template <typename Row, size_t N>
constexpr bool rows_follow_the_command_names(const Row (&rows)[N])
{
  if (N != kivo_command_names.size())
    return false;
  for (size_t row = 0; row < N; row++)
    if (std::string_view(rows[row].name) != kivo_command_names[row])
      return false;
  return true;
}
