// The two root maps as start-up builds them in either style, on one of the
// key-map tests' terminals and without a key file, and bindings made over
// them the way a key file makes them.
#pragma once

#include <string>

#include "kivodoc.h"
#include "kivomap.h"
#include "scoped-env.h"
#include "terminal.h"
#include "test-terminals.h"

enum class key_style { olvex, vi };

class KeyMaps : public TestTerminals {
protected:
  void start(key_style style, const char *terminal = "kivo-keys-ansi")
  {
    terminal_initialize_terminal(terminal);
    initialize_kivo_keymaps(style == key_style::vi ? VI_LIKE_KEYS : OLVEX_LIKE_KEYS);
  }
  // Binds KEYS in ROOT to the named command; null unbinds them.
  static void bind(Keymap root, const std::string &keys, const char *command)
  {
    const KEYMAP_ENTRY entry{KE_COMMAND, command ? named_function(command) : nullptr};
    ASSERT_TRUE(!command || entry.function) << command;
    keymap_bind_keyseq(root, keys.c_str(), &entry);
  }

  scoped_env no_key_file{"KIVOKEY", "/nonexistent/kivo-key-file"};
};
