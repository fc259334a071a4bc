// The two root maps as a session starts them: the built-in bindings of the
// chosen style and the user's key file over them.
#include <cctype>
#include <span>

#include "kivomap-defaults.h"
#include "kivomap-file.h"
#include "kivomap.h"

namespace {

void bind_section(Keymap map, std::span<const unsigned char> section)
{
  section_to_keymaps(map, section.data(), static_cast<unsigned>(section.size()));
}

// Only a section that holds something can ask for the built-in bindings to
// be left out.
bool section_stops_defaults(const unsigned char *section, unsigned length)
{
  return length > 0 && section[0] != 0;
}

}  // namespace

void initialize_kivo_keymaps(keymap_style style)
{
  if (!kivo_keymap) {
    kivo_keymap = keymap_make_keymap();
    echo_area_keymap = keymap_make_keymap();
  }
  KivoCommand *insert = command_of_action(kivo_command_code("echo-area-insert"));
  for (int c = 0; c < KEYMAP_SIZE; c++)
    if (isprint(c))
      echo_area_keymap[c].function = insert;

  int suppress_kivo_default_bindings = 0;
  int suppress_ea_default_bindings = 0;
  // A file that failed a check may still have given sections, which are
  // bound below; only a whole file may leave out the built-in bindings.
  if (fetch_user_maps()) {
    suppress_kivo_default_bindings = section_stops_defaults(user_kivo_keys, user_kivo_keys_len);
    suppress_ea_default_bindings = section_stops_defaults(user_ea_keys, user_ea_keys_len);
  }

  const bool vi = style == VI_LIKE_KEYS;
  if (!suppress_kivo_default_bindings)
    bind_section(kivo_keymap, vi ? default_vi_like_kivo_keys : default_olvex_like_kivo_keys);
  if (!suppress_ea_default_bindings)
    bind_section(echo_area_keymap, vi ? default_vi_like_ea_keys : default_olvex_like_ea_keys);

  if (user_kivo_keys_len)
    section_to_keymaps(kivo_keymap, user_kivo_keys, user_kivo_keys_len);
  if (user_ea_keys_len)
    section_to_keymaps(echo_area_keymap, user_ea_keys, user_ea_keys_len);
  if (user_vars_len)
    section_to_vars(user_vars, user_vars_len);
}

void kivomap_reset_keymaps()
{
  keymap_discard_keymap(kivo_keymap, nullptr);
  keymap_discard_keymap(echo_area_keymap, nullptr);
  kivo_keymap = echo_area_keymap = nullptr;
  kivomap_reset_key_file();
}
