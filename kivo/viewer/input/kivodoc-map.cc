// The listing of a key map that the help node shows: every bound key with
// its command and what the command does.
#include <string>

#include "display-layout.h"
#include "echo-area.h"
#include "kivodoc.h"
#include "window.h"

namespace {

// The column at which documentation starts, when the screen has room for it
// there; else it starts on a line of its own, indented.
constexpr int DOC_COLUMN = 40;

// The last key from KEY on bound to the same command as KEY, with no other
// key between.
int end_of_run(Keymap map, int key)
{
  const KivoCommand *command = map[key].function;
  int last = key;
  while (last + 1 < KEYMAP_SIZE && map[last + 1].type == KE_COMMAND &&
         map[last + 1].function == command)
    last++;
  return last;
}

std::string key_sequence(const std::string &prefix, int key)
{
  return prefix + static_cast<char>(key);
}

void list_map(const std::string &prefix, Keymap map)
{
  for (int key = 0; key < KEYMAP_SIZE; key++) {
    const KEYMAP_ENTRY &entry = map[key];
    if (entry.type == KE_PREFIX) {
      if (entry.keymap)
        list_map(key_sequence(prefix, key), entry.keymap);
      continue;
    }
    if (!entry.function)
      continue;
    // Copied: naming the keys below reuses no buffer of it, but building
    // the text does.
    const std::string doc = function_documentation(entry.function);
    if (doc.empty())
      continue;
    const int last = end_of_run(map, key);
    if (last > key)
      printf_to_message_buffer("%s .. ", pretty_keyseq(key_sequence(prefix, key)));
    printf_to_message_buffer("%s\t", pretty_keyseq(key_sequence(prefix, last)));
    key = last;
    printf_to_message_buffer("(%s)", function_name(entry.function));
    const int screen_width = the_screen ? the_screen->width : 0;
    if (DOC_COLUMN + string_width(doc.c_str(), 0, screen_width) < screen_width) {
      while (message_buffer_length_this_line() < DOC_COLUMN)
        printf_to_message_buffer("\t");
    } else {
      printf_to_message_buffer("\n     ");
    }
    printf_to_message_buffer("%s\n", doc.c_str());
  }
}

}  // namespace

void dump_map_to_message_buffer(const char *prefix, Keymap map)
{
  list_map(prefix, map);
}
