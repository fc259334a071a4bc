// Key and command description: the one readable form of keys used in every
// message, the keys bound to a command, and the expansion of the command
// references that texts shown to the user carry in place of keys.
//
// The texts returned live in buffers of this module, each reused by the next
// call of the routine that filled it: a caller copies what it keeps, and
// copies before appending anything. The buffers grow to whatever they must
// hold, so a key sequence of any length a key map can bind is described whole.
#pragma once

#include <string_view>

#include "doc.h"
#include "kivomap.h"

// The name of one key: "C-a" for a control key, "M-x" for a byte with the
// Meta bit, "TAB", "LFD", "RET", "ESC", "SPC", "DEL", else the character
// itself (byte 128 included).
char *pretty_keyname(unsigned char key);

// The key names of the NUL-terminated KEYSEQ, separated by blanks; the
// strings the terminal sends for its special keys are named as one key
// ("PgDn", "Up", ...), and so is a printable character of several bytes of
// the locale, as itself. "" for an empty sequence.
char *pretty_keyseq(const char *keyseq);
// The same for a sequence that may hold the key C-@, a NUL byte.
char *pretty_keyseq(std::string_view keyseq);

// The bytes of the printable character of several bytes that TEXT begins
// with, which is named as itself; 0 when it begins none.
size_t printable_char_length(std::string_view text);

// The row of the command table whose name is NAME exactly, or null.
KivoCommand *named_function(const char *name);
// The command's name.
const char *function_name(const KivoCommand *cmd);
// The command's documentation, translated, with its command references
// expanded ("" when it has none); in replace_in_documentation's buffer.
char *function_documentation(const KivoCommand *cmd);

// The printable form of the sequence bound last to CMD among those that
// start from the root MAP, in pretty_keyseq's buffer; null when CMD has none
// there.
char *where_is_internal(Keymap map, const KivoCommand *cmd);

// What to type in the root MAP to run CMD: its own keys (as
// where_is_internal gives them); else the keys of execute-command, a blank
// and the command's name; else "" when execute-command is not bound in MAP
// either. Null when CMD has no name.
char *where_is(Keymap map, const KivoCommand *cmd);

// STRING with every command reference replaced by the keys bound to the
// command in the document-window map. A reference is a backslash, an
// optional field width ("%", an optional "-", digits, optionally "." and
// digits: blanks pad it to the first number, on the right with "-", and it
// is cut to the second), "[", an optional numeric argument (digits, or "-"
// and digits: shown typed with the keys of add-digit-to-numeric-arg before
// the command's, "N/A" when those keys hold no digit or minus), the command
// name and "]" (or the end of STRING). The name
// "quit-help" stands for history-node when HELP_IS_ONLY_WINDOW_P is
// non-zero, else for delete-window. A reference this cannot read, or that
// names no command, stays as written. Key names may hold "%": show the
// result through "%s", never as a format.
char *replace_in_documentation(const char *string, int help_is_only_window_p);

// Appends to the message buffer a listing of the map MAP, which the keys of
// PREFIX lead to from its root (the root itself for ""): a line per key, or
// per run of neighbouring keys bound to one command ("0 .. 9"), with the
// command's name and documentation. Prefix keys are listed through the
// keys of their maps; commands without documentation are left out.
void dump_map_to_message_buffer(const char *prefix, Keymap map);

// The last byte of S that occurs in F, or null.
const char *strrpbrk(const char *s, const char *f);

// Frees the result buffers, for tests.
void kivodoc_reset_buffers();
