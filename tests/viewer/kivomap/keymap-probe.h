// Looking into key maps the way the dispatcher and help will: following a
// key sequence from a root, and listing a command's recorded sequences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kivomap.h"

namespace probe {

inline KivoCommand *command(std::string_view name)
{
  return command_of_action(kivo_command_code(name));
}

// The entry that SEQUENCE reaches from ROOT, or null when it runs into a
// command entry before its last key.
inline const KEYMAP_ENTRY *entry(Keymap root, std::string_view sequence)
{
  Keymap map = root;
  for (size_t i = 0; i < sequence.size(); i++) {
    const KEYMAP_ENTRY &at = map[static_cast<unsigned char>(sequence[i])];
    if (i + 1 == sequence.size())
      return &at;
    if (at.type != KE_PREFIX)
      return nullptr;
    map = at.keymap;
  }
  return nullptr;
}

// The name of the command SEQUENCE runs from ROOT: "(prefix)", "(unbound)" or
// "(none)" when the sequence leads nowhere.
inline std::string bound_to(Keymap root, std::string_view sequence)
{
  const KEYMAP_ENTRY *at = entry(root, sequence);
  if (!at)
    return "(none)";
  if (at->type == KE_PREFIX)
    return "(prefix)";
  return at->function ? at->function->func_name : "(unbound)";
}

// The sequences recorded for the command under ROOT, newest first.
inline std::vector<std::string> sequences(std::string_view name, Keymap root)
{
  std::vector<std::string> found;
  for (const FUNCTION_KEYSEQ *record = command(name)->keys; record; record = record->next)
    if (record->map == root)
      found.push_back(record->keyseq);
  return found;
}

// Whether no command holds a record of any sequence.
inline bool no_sequences_recorded()
{
  for (const KivoCommand &row : function_doc_array)
    if (row.keys)
      return false;
  return true;
}

}  // namespace probe
