#include "session-describe.h"

#include <cstring>
#include <string>

#include "doc.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-execute.h"
#include "session-input.h"
#include "string-printf.h"
#include "window.h"

namespace {

constexpr int DO_LOWERCASE_VERSION = kivo_command_code("do-lowercase-version");
static_assert(DO_LOWERCASE_VERSION < KIVO_COMMAND_COUNT);

void say_undefined(const std::string &keys)
{
  window_message_in_echo_area(_("%s is undefined."), pretty_keyseq(keys));
}

}  // namespace

void describe_key(WINDOW *window, int, unsigned char)
{
  std::string keys;
  Keymap map = window->keymap;
  for (;;) {
    message_in_echo_area(_("Describe key: %s"), pretty_keyseq(keys));
    const unsigned char key = kivo_get_input_char();
    unmessage_in_echo_area();
    const KEYMAP_ENTRY &entry = map[key];
    if (entry.type == KE_PREFIX && entry.keymap) {
      keys += static_cast<char>(key);
      map = entry.keymap;
      continue;
    }
    // A character typed whole is described as the dispatcher runs it.
    const typed_char typed = entry.type != KE_PREFIX ? kivo_read_char_from(key)
                                                     : typed_char{{static_cast<char>(key)}, 1};
    keys.append(typed.bytes, static_cast<size_t>(typed.length));
    const KivoCommand *cmd =
        typed.length > 1 ? keymap_character_command(map, typed.wc) : entry.function;
    if (!cmd) {
      say_undefined(keys);
      return;
    }
    // An upper-case key whose lower-case key is bound to nothing is bound to
    // nothing either.
    if (cmd == &function_doc_array[DO_LOWERCASE_VERSION]) {
      const KEYMAP_ENTRY &lower = map[lowercase_key(key)];
      if (!lower.function && !(lower.type == KE_PREFIX && lower.keymap)) {
        say_undefined(keys);
        return;
      }
    }
    // Copied: describing the keys reuses no buffer of it, but the text
    // may hold "%" and is shown as it stands.
    const std::string doc = function_documentation(cmd);
    window_message_in_echo_area(
        "%s", string_printf(_("%s (%s): %s."), pretty_keyseq(keys), function_name(cmd), doc.c_str())
                  .c_str());
    return;
  }
}

void kivo_where_is(WINDOW *window, int count, unsigned char key)
{
  const owned_cstring name = read_function_name(_("Where is command: "), window);
  if (!name) {
    kivo_abort_key(active_window, count, key);
    return;
  }
  if (!*name)
    return;
  const KivoCommand *cmd = named_function(name.get());
  if (!cmd) {
    kivo_error(_("There is no function named `%s'"), name.get());
    return;
  }
  const char *keys = where_is(active_window->keymap, cmd);
  if (!keys || !*keys)
    kivo_error(_("`%s' is not on any keys"), name.get());
  else if (strstr(keys, function_name(cmd)))
    window_message_in_echo_area(_("%s can only be invoked via %s."), name.get(), keys);
  else
    window_message_in_echo_area(_("%s can be invoked via %s."), name.get(), keys);
}
