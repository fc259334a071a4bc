// Key maps: for every byte a key can send, the command it runs or the map
// in which the next key of a longer sequence is looked up. There are two
// root maps, one for document windows and one for the echo area; every map
// below a root belongs to that root alone. Each command keeps the sequences
// bound to it, newest first, for help to show.
#pragma once

#include <cwchar>
#include <string>

#include "doc.h"
#include "window.h"

enum : char { KE_COMMAND = 0, KE_PREFIX = 1 };

inline constexpr int KEYMAP_SIZE = 256;  // indexed by the key byte
inline constexpr unsigned char META_BIT = 0x80;  // a key byte with it is the Meta form

struct KEYMAP_ENTRY {
  char type = KE_COMMAND;
  KivoCommand *function = nullptr;  // KE_COMMAND: the command; null when unbound
  Keymap keymap = nullptr;          // KE_PREFIX: the map of the next key, owned
};

// One key sequence bound to a command.
struct FUNCTION_KEYSEQ {
  FUNCTION_KEYSEQ *next = nullptr;
  Keymap map = nullptr;  // the root map the sequence starts from
  // The whole sequence from the root; a string, so that a sequence of any
  // length the key file allows can be kept and described.
  std::string keyseq;
};

// The two styles of built-in bindings.
enum keymap_style : int { OLVEX_LIKE_KEYS, VI_LIKE_KEYS };

// Builds both root maps, kivo_keymap and echo_area_keymap (window.h), as a
// session starts them (kivomap-roots.cc): a printable key inserts itself in
// the echo area; the user's key file is read; the built-in bindings of
// STYLE are bound, unless the file's stop flags suppress them; then the
// file's bindings over them. The file's messages go through kivo_error.
void initialize_kivo_keymaps(keymap_style style);

// The command that a character of several bytes, WC, runs in MAP: in the
// echo area's own map a printable one inserts itself, as the printable keys
// do; no other map binds such characters.
KivoCommand *keymap_character_command(Keymap map, wchar_t wc);

// A new map in which every entry is unbound, but for the capital letters and
// their Meta forms, which run the command of their lower-case key
// (do-lowercase-version). The caller owns it.
Keymap keymap_make_keymap();

// Binds the NUL-terminated KEYSEQ in the root MAP to a copy of KEYENTRY,
// replacing what was there: a bound key on the way becomes a prefix (its
// command loses it), and every longer sequence through the last key goes.
// Keeps the commands' lists of sequences up to date. 0 for a null or empty
// sequence (nothing changes), else 1.
int keymap_bind_keyseq(Keymap map, const char *keyseq, const KEYMAP_ENTRY *keyentry);

// Frees MAP and every map below it, taking their sequences off the commands'
// lists. ROOTMAP is the root MAP lies below; null: MAP is a root.
void keymap_discard_keymap(Keymap map, Keymap rootmap);

// A deep copy of MAP, which lies below ROOTMAP (null: MAP is a root), whose
// bound sequences are added to the commands' lists under NEWROOT (null: the
// copy is a root).
Keymap keymap_copy_keymap(Keymap map, Keymap rootmap, Keymap newroot);

// Discards both root maps and forgets the key file read, for tests.
void kivomap_reset_keymaps();
