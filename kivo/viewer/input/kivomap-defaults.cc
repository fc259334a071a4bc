// The built-in key tables, one row per binding, in the order they are
// applied: where a command has several keys, the one bound last is the one
// help shows. Rows name keys as help prints them and are turned into key
// section bytes at compile time, so a misspelt key or command does not build.
#include "kivomap-defaults.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "command-names.h"
#include "key.h"
#include "kivomap.h"

namespace {

// Turns four readable tables of key bindings into byte sections while the program is being
// compiled. Each row is parsed key by key through for_each_key and store_key, first to check it,
// then to measure the section, then to write it, so the three passes agree on what a row holds. A
// written row is the bytes of its keys, a 0x00 byte and one byte of command code, and byte 0 of
// the section stays ahead of the rows. Row order survives into the section, so moving a row can
// change which key help names. The strings serve only the compile-time passes, and the program
// gets the sections as spans.
struct default_binding {
  // Key names separated by blanks: a printable character, C-a to C-z, M- and
  // a key (bit 7 set), TAB, LFD, RET, ESC, SPC, DEL, or a terminal key (Right,
  // Left, Up, Down, PageUp, PageDown, Home, End, Delete).
  std::string_view keys;
  // Must be a name that kivo_command_code knows. Only the resulting code goes into the section,
  // never the name.
  std::string_view command;
};

// The stored form of one key: one byte, or the terminal-key marker and a
// code; no bytes when the name is not a key's.
struct stored_key {
  // For a one-byte key the second element stays 0 and is not part of the key, so copy only the
  // first length bytes.
  unsigned char bytes[2] = {};
  // 1 for an ordinary key, 2 for a terminal key or C-k, and 0 as the mark of a name that could not
  // be read, which every_key_and_command_known turns into a build error.
  unsigned length = 0;
};

// One shape for two lists that use the byte differently: in named_bytes it is the key's own byte,
// in terminal_keys it is the code that follows the KEYSEQ_TERMKEY marker.
struct named_byte {
  std::string_view name;
  unsigned char byte;
};
// SPC needs a name because a blank separates keys in a row. TAB, LFD and RET are the same bytes as
// C-i, C-j and C-m (9, 10 and 13), so rows for both spellings would bind the same key.
constexpr named_byte named_bytes[] = {
    {"TAB", '\t'}, {"LFD", '\n'}, {"RET", '\r'}, {"ESC", 033}, {"SPC", ' '}, {"DEL", 0177},
};
// Delete here is the terminal's special key and is stored as two bytes. It is distinct from DEL
// above, the single byte 0177, which is why the tables bind the two in separate rows.
constexpr named_byte terminal_keys[] = {
    {"Right", TERMKEY_RIGHT},     {"Left", TERMKEY_LEFT},         {"Up", TERMKEY_UP},
    {"Down", TERMKEY_DOWN},       {"PageUp", TERMKEY_PAGE_UP},    {"PageDown", TERMKEY_PAGE_DOWN},
    {"Home", TERMKEY_HOME},       {"End", TERMKEY_END},           {"Delete", TERMKEY_DELETE},
};

// Strips one optional M-, then tries the terminal names, the named bytes, C-a to C-z and finally a
// single printable character. For example, "M-C-v" sets the Meta bit and leaves "C-v"; 'v' is
// 0x76, masked with 0x1F it is 0x16, and the result is the one byte 0x16 with the Meta bit added.
// Names are case-sensitive: "C-A" and "tab" are refused, while "G" and "g" are different keys.
constexpr stored_key store_key(std::string_view name)
{
  unsigned char meta = 0;
  // The size test keeps a bare "M-" from being reduced to an empty name; it falls through and is
  // refused. In "M--" the key left over is the minus sign. Only one prefix is removed, so "M-M-x"
  // is refused as well.
  if (name.size() > 2 && name.starts_with("M-")) {
    meta = META_BIT;
    name.remove_prefix(2);
  }
  // A terminal key returns at once because it takes two bytes. Meta goes on the marker and not on
  // the code, so "M-Up" would be the marker with the Meta bit followed by the plain TERMKEY_UP.
  for (const named_byte &key : terminal_keys)
    if (name == key.name)
      return {{static_cast<unsigned char>(KEYSEQ_TERMKEY | meta), key.byte}, 2};
  // An int, so that -1 lies outside the range of byte values and can mean that nothing has matched
  // yet.
  int byte = -1;
  for (const named_byte &key : named_bytes)
    if (name == key.name)
      byte = key.byte;
  // Masking with 0x1F maps 'a' to 'z' onto 1 to 26. The single-character case takes 33 to 126,
  // which leaves out the blank, DEL and, whether char is signed or not, bytes from 128 up. So no
  // name yields a key byte of 0, and C-@ cannot be written in a row; this matters because
  // key_section ends the keys of a row with 0x00.
  if (name.size() == 3 && name.starts_with("C-") && name[2] >= 'a' && name[2] <= 'z')
    byte = name[2] & 0x1F;
  else if (name.size() == 1 && name[0] > ' ' && name[0] < 0177)
    byte = name[0];
  // Reached by an empty name too, which is what two adjacent blanks or a leading blank in a row
  // produce.
  if (byte < 0)
    return {};
  // The byte of C-k is the terminal-key marker, so C-k itself is stored as
  // the marker with the literal code.
  if (byte == KEYSEQ_TERMKEY)
    return {{static_cast<unsigned char>(KEYSEQ_TERMKEY | meta), TERMKEY_LITERAL}, 2};
  // Meta is added only here, after the comparison with the marker. Had it been added earlier,
  // M-C-k would not have equalled KEYSEQ_TERMKEY and would have been stored without the literal
  // code.
  return {{static_cast<unsigned char>(byte | meta), 0}, 1};
}

// Calls EACH with the stored form of every key name in KEYS.
template <typename Each>
constexpr void for_each_key(std::string_view keys, Each each)
{
  // For "C-x C-b" the first turn finds the blank at 3, passes "C-x" and drops 4 characters; the
  // second finds no blank, passes "C-b" and empties the view. An empty KEYS makes no call at all,
  // and a single blank at the very end is ignored.
  while (!keys.empty()) {
    size_t blank = keys.find(' ');
    // When no blank is left, substr is given npos and clamps it to the rest of the view, so the
    // last key needs no case of its own.
    each(store_key(keys.substr(0, blank)));
    // The npos case must be separate: npos + 1 wraps to 0, nothing would be removed and the loop
    // would not end.
    keys.remove_prefix(blank == std::string_view::npos ? keys.size() : blank + 1);
  }
}

// Tells whether the whole table can be turned into bytes. It looks at names only: two rows with
// the same keys, or a row whose keys begin another row's sequence, pass, so keeping those apart is
// up to whoever edits a table.
template <size_t rows>
constexpr bool every_key_and_command_known(const default_binding (&table)[rows])
{
  bool known = true;
  for (const default_binding &row : table) {
    // The test for empty keys is needed because for_each_key would make no call for such a row and
    // so find nothing wrong with it. A command name is taken as unknown when its code is not below
    // KIVO_COMMAND_COUNT.
    known = known && !row.keys.empty() && kivo_command_code(row.command) < KIVO_COMMAND_COUNT;
    // The lambda captures by reference, so one unreadable key anywhere in the sequence makes the
    // result false, and the conjunction keeps it false for the rows after it.
    for_each_key(row.keys, [&](stored_key key) { known = known && key.length > 0; });
  }
  return known;
}

// Counts exactly the bytes key_section will write, so the two must change together. "C-x C-b"
// takes 1 + 1 + 2 = 4 bytes, while "C-x Delete" takes 1 + 2 + 2 = 5 because of the marker before
// the terminal code. A count too small would make key_section index past the array, which fails to
// compile; one too large would leave stray zero bytes at the end.
template <size_t rows>
constexpr size_t section_size(const default_binding (&table)[rows])
{
  size_t size = 1;  // the stop flag
  for (const default_binding &row : table) {
    for_each_key(row.keys, [&](stored_key key) { size += key.length; });
    size += 2;  // the 0x00 byte and the action code
  }
  return size;
}

// The table is a template argument and not a function parameter because the array's size is
// computed from it, and that requires a constant expression. A reference argument of this kind has
// to name an object with static storage, which the namespace-scope tables below are.
template <const auto &table>
constexpr auto key_section()
{
  // Comes before the encoding because an unreadable key has length 0: it would add nothing to
  // either the count or the output, and the row would silently bind a shorter sequence.
  static_assert(every_key_and_command_known(table));
  std::array<unsigned char, section_size(table)> section{};
  // Starts past the stop flag, which keeps the 0 given by the initialization above. After the last
  // row it equals the size of the section.
  size_t at = 1;
  for (const default_binding &row : table) {
    // Appends the keys back to back with nothing between them. The row "C-x C-b" becomes 0x18
    // 0x02, then 0x00 and the code of list-visited-nodes.
    for_each_key(row.keys, [&](stored_key key) {
      for (unsigned i = 0; i < key.length; i++)
        section[at++] = key.bytes[i];
    });
    section[at++] = 0;
    // The command has a single byte here, so its code must fit in 0 to 255 to come through the
    // cast unchanged.
    section[at++] = static_cast<unsigned char>(kivo_command_code(row.command));
  }
  return section;
}

// ESC and M- spellings are different sequences: "ESC b" is stored as 0x1B 0x62, "M-b" as one byte
// with the Meta bit. Neither row implies the other, so a command wanted on both needs two rows.
// Rows such as "ESC O A" and "ESC [ A" spell out byte strings terminals send for arrow keys,
// beside the row for the named key. Keys that open longer sequences, such as ESC and C-x, have no
// row of their own. The last rows decide what help shows: "q" follows "C-x C-c", so quit is shown
// as q.
constexpr default_binding olvex_like_kivo_rows[] = {
    {"TAB", "move-to-next-xref"},
    {"LFD", "select-reference-this-line"},
    {"RET", "select-reference-this-line"},
    {"C-a", "beginning-of-line"},
    {"C-b", "backward-char"},
    {"C-e", "end-of-line"},
    {"C-f", "forward-char"},
    {"C-h", "get-help-window"},
    {"C-l", "redraw-display"},
    {"C-n", "next-line"},
    {"C-p", "prev-line"},
    {"C-r", "isearch-backward"},
    {"C-s", "isearch-forward"},
    {"C-u", "universal-argument"},
    {"C-v", "scroll-forward-page-only"},
    {",", "next-index-match"},
    {"/", "search"},
    {"0", "last-menu-item"},
    {"1", "menu-digit"},
    {"2", "menu-digit"},
    {"3", "menu-digit"},
    {"4", "menu-digit"},
    {"5", "menu-digit"},
    {"6", "menu-digit"},
    {"7", "menu-digit"},
    {"8", "menu-digit"},
    {"9", "menu-digit"},
    {"<", "first-node"},
    {">", "last-node"},
    {"?", "get-help-window"},
    {"[", "global-prev-node"},
    {"]", "global-next-node"},
    {"b", "beginning-of-node"},
    {"d", "dir-node"},
    {"e", "end-of-node"},
    {"f", "xref-item"},
    {"g", "goto-node"},
    {"G", "menu-sequence"},
    {"h", "get-help-window"},
    {"H", "get-kivo-help-node"},
    {"i", "index-search"},
    {"I", "virtual-index"},
    {"l", "history-node"},
    {"m", "menu-item"},
    {"n", "next-node"},
    {"O", "goto-invocation-node"},
    {"p", "prev-node"},
    {"r", "xref-item"},
    {"R", "toggle-regexp"},
    {"s", "search"},
    {"S", "search-case-sensitively"},
    {"t", "top-node"},
    {"u", "up-node"},
    {"ESC 0", "add-digit-to-numeric-arg"},
    {"ESC 1", "add-digit-to-numeric-arg"},
    {"ESC 2", "add-digit-to-numeric-arg"},
    {"ESC 3", "add-digit-to-numeric-arg"},
    {"ESC 4", "add-digit-to-numeric-arg"},
    {"ESC 5", "add-digit-to-numeric-arg"},
    {"ESC 6", "add-digit-to-numeric-arg"},
    {"ESC 7", "add-digit-to-numeric-arg"},
    {"ESC 8", "add-digit-to-numeric-arg"},
    {"ESC 9", "add-digit-to-numeric-arg"},
    {"ESC -", "add-digit-to-numeric-arg"},
    {"ESC C-f", "show-footnotes"},
    {"ESC C-g", "abort-key"},
    {"ESC TAB", "move-to-prev-xref"},
    {"ESC C-v", "scroll-other-window"},
    {"ESC <", "beginning-of-node"},
    {"ESC >", "end-of-node"},
    {"ESC b", "backward-word"},
    {"ESC f", "forward-word"},
    {"ESC r", "move-to-window-line"},
    {"ESC v", "scroll-backward-page-only"},
    {"M-0", "add-digit-to-numeric-arg"},
    {"M-1", "add-digit-to-numeric-arg"},
    {"M-2", "add-digit-to-numeric-arg"},
    {"M-3", "add-digit-to-numeric-arg"},
    {"M-4", "add-digit-to-numeric-arg"},
    {"M-5", "add-digit-to-numeric-arg"},
    {"M-6", "add-digit-to-numeric-arg"},
    {"M-7", "add-digit-to-numeric-arg"},
    {"M-8", "add-digit-to-numeric-arg"},
    {"M-9", "add-digit-to-numeric-arg"},
    {"M--", "add-digit-to-numeric-arg"},
    {"M-C-f", "show-footnotes"},
    {"M-C-g", "abort-key"},
    {"M-TAB", "move-to-prev-xref"},
    {"M-C-v", "scroll-other-window"},
    {"M-<", "beginning-of-node"},
    {"M->", "end-of-node"},
    {"M-b", "backward-word"},
    {"M-f", "forward-word"},
    {"M-r", "move-to-window-line"},
    {"M-v", "scroll-backward-page-only"},
    {"ESC x", "execute-command"},
    {"M-x", "execute-command"},
    {"C-x C-b", "list-visited-nodes"},
    {"C-x C-c", "quit"},
    {"C-x C-f", "view-file"},
    {"C-x C-g", "abort-key"},
    {"C-x C-v", "view-file"},
    {"C-x 0", "delete-window"},
    {"C-x 1", "keep-one-window"},
    {"C-x 2", "split-window"},
    {"C-x ^", "grow-window"},
    {"C-x b", "select-visited-node"},
    {"C-x k", "kill-node"},
    {"C-x n", "search-next"},
    {"C-x N", "search-previous"},
    {"C-x o", "next-window"},
    {"C-x t", "tile-windows"},
    {"C-x w", "toggle-wrap"},
    {"PageUp", "scroll-backward"},
    {"PageDown", "scroll-forward"},
    {"ESC O A", "prev-line"},
    {"ESC [ A", "prev-line"},
    {"ESC O B", "next-line"},
    {"ESC [ B", "next-line"},
    {"Right", "forward-char"},
    {"ESC O C", "forward-char"},
    {"ESC [ C", "forward-char"},
    {"Left", "backward-char"},
    {"ESC O D", "backward-char"},
    {"ESC [ D", "backward-char"},
    {"Home", "beginning-of-node"},
    {"End", "end-of-node"},
    {"Delete", "scroll-backward"},
    {"ESC PageUp", "scroll-other-window-backward"},
    {"ESC PageDown", "scroll-other-window"},
    {"ESC Up", "prev-line"},
    {"ESC ESC O A", "prev-line"},
    {"ESC ESC [ A", "prev-line"},
    {"ESC Down", "next-line"},
    {"ESC ESC O B", "next-line"},
    {"ESC ESC [ B", "next-line"},
    {"ESC Right", "forward-word"},
    {"ESC ESC O C", "forward-word"},
    {"ESC ESC [ C", "forward-word"},
    {"ESC Left", "backward-word"},
    {"ESC ESC O D", "backward-word"},
    {"ESC ESC [ D", "backward-word"},
    {"q", "quit"},
    {"x", "delete-window"},
    {"SPC", "scroll-forward"},
    {"DEL", "scroll-backward"},
    {"{", "search-previous"},
    {"}", "search-next"},
    {"C-g", "abort-key"},
    {"Up", "prev-line"},
    {"Down", "next-line"},
};

// A separate table for line editing, in which keys may differ in meaning from the one above: C-f
// moves within the echo area here, and SPC and TAB complete. Only next-window, redraw-display,
// universal-argument and add-digit-to-numeric-arg are shared with the table above. C-k is an
// ordinary row here but takes two bytes in the section, the marker and the literal code.
constexpr default_binding olvex_like_ea_rows[] = {
    {"ESC 0", "add-digit-to-numeric-arg"},
    {"ESC 1", "add-digit-to-numeric-arg"},
    {"ESC 2", "add-digit-to-numeric-arg"},
    {"ESC 3", "add-digit-to-numeric-arg"},
    {"ESC 4", "add-digit-to-numeric-arg"},
    {"ESC 5", "add-digit-to-numeric-arg"},
    {"ESC 6", "add-digit-to-numeric-arg"},
    {"ESC 7", "add-digit-to-numeric-arg"},
    {"ESC 8", "add-digit-to-numeric-arg"},
    {"ESC 9", "add-digit-to-numeric-arg"},
    {"ESC -", "add-digit-to-numeric-arg"},
    {"M-0", "add-digit-to-numeric-arg"},
    {"M-1", "add-digit-to-numeric-arg"},
    {"M-2", "add-digit-to-numeric-arg"},
    {"M-3", "add-digit-to-numeric-arg"},
    {"M-4", "add-digit-to-numeric-arg"},
    {"M-5", "add-digit-to-numeric-arg"},
    {"M-6", "add-digit-to-numeric-arg"},
    {"M-7", "add-digit-to-numeric-arg"},
    {"M-8", "add-digit-to-numeric-arg"},
    {"M-9", "add-digit-to-numeric-arg"},
    {"M--", "add-digit-to-numeric-arg"},
    {"ESC C-g", "echo-area-abort"},
    {"ESC C-v", "echo-area-scroll-completions-window"},
    {"ESC b", "echo-area-backward-word"},
    {"ESC d", "echo-area-kill-word"},
    {"ESC f", "echo-area-forward-word"},
    {"ESC y", "echo-area-yank-pop"},
    {"ESC ?", "echo-area-possible-completions"},
    {"ESC TAB", "echo-area-tab-insert"},
    {"ESC DEL", "echo-area-backward-kill-word"},
    {"M-C-g", "echo-area-abort"},
    {"M-C-v", "echo-area-scroll-completions-window"},
    {"M-b", "echo-area-backward-word"},
    {"M-d", "echo-area-kill-word"},
    {"M-f", "echo-area-forward-word"},
    {"M-y", "echo-area-yank-pop"},
    {"M-?", "echo-area-possible-completions"},
    {"M-TAB", "echo-area-tab-insert"},
    {"M-DEL", "echo-area-backward-kill-word"},
    {"C-a", "echo-area-beg-of-line"},
    {"C-b", "echo-area-backward"},
    {"C-d", "echo-area-delete"},
    {"C-e", "echo-area-end-of-line"},
    {"C-f", "echo-area-forward"},
    {"C-g", "echo-area-abort"},
    {"C-h", "echo-area-rubout"},
    {"C-k", "echo-area-kill-line"},
    {"C-l", "redraw-display"},
    {"C-q", "echo-area-quoted-insert"},
    {"C-t", "echo-area-transpose-chars"},
    {"C-u", "universal-argument"},
    {"C-y", "echo-area-yank"},
    {"LFD", "echo-area-newline"},
    {"RET", "echo-area-newline"},
    {"SPC", "echo-area-complete"},
    {"TAB", "echo-area-complete"},
    {"?", "echo-area-possible-completions"},
    {"DEL", "echo-area-rubout"},
    {"C-x o", "next-window"},
    {"C-x DEL", "echo-area-backward-kill-line"},
    {"Right", "echo-area-forward"},
    {"ESC O C", "echo-area-forward"},
    {"ESC [ C", "echo-area-forward"},
    {"Left", "echo-area-backward"},
    {"ESC O D", "echo-area-backward"},
    {"ESC [ D", "echo-area-backward"},
    {"ESC Right", "echo-area-forward-word"},
    {"ESC ESC O C", "echo-area-forward-word"},
    {"ESC ESC [ C", "echo-area-forward-word"},
    {"ESC Left", "echo-area-backward-word"},
    {"ESC ESC O D", "echo-area-backward-word"},
    {"ESC ESC [ D", "echo-area-backward-word"},
    {"Delete", "echo-area-rubout"},
    {"Home", "echo-area-beg-of-line"},
    {"End", "echo-area-end-of-line"},
    {"ESC Delete", "echo-area-backward-kill-word"},
    {"C-x Delete", "echo-area-backward-kill-line"},
};

// Plain digits build a numeric argument in this table, so the menu digits move to ESC and M-, the
// reverse of the first table. Many ESC rows here have no M- twin: "ESC b" is bound, "M-b" is not,
// and the section holds just the sequences listed. ":" and "Z" serve as prefixes, as in ": q" and
// "Z Z", and so have no row of their own. As above, the short keys q, x, SPC and DEL stand near
// the end so that help prefers them.
constexpr default_binding vi_like_kivo_rows[] = {
    {"0", "add-digit-to-numeric-arg"},
    {"1", "add-digit-to-numeric-arg"},
    {"2", "add-digit-to-numeric-arg"},
    {"3", "add-digit-to-numeric-arg"},
    {"4", "add-digit-to-numeric-arg"},
    {"5", "add-digit-to-numeric-arg"},
    {"6", "add-digit-to-numeric-arg"},
    {"7", "add-digit-to-numeric-arg"},
    {"8", "add-digit-to-numeric-arg"},
    {"9", "add-digit-to-numeric-arg"},
    {"-", "add-digit-to-numeric-arg"},
    {"TAB", "move-to-next-xref"},
    {"LFD", "down-line"},
    {"RET", "down-line"},
    {"C-a", "beginning-of-line"},
    {"C-b", "scroll-backward-page-only"},
    {"C-d", "scroll-half-screen-down"},
    {"C-e", "down-line"},
    {"C-f", "scroll-forward-page-only"},
    {"C-k", "up-line"},
    {"C-l", "redraw-display"},
    {"C-n", "down-line"},
    {"C-p", "up-line"},
    {"C-r", "redraw-display"},
    {"C-s", "isearch-forward"},
    {"C-u", "scroll-half-screen-up"},
    {"C-v", "scroll-forward-page-only"},
    {"C-y", "up-line"},
    {",", "next-index-match"},
    {"/", "search"},
    {"ESC 0", "last-menu-item"},
    {"ESC 1", "menu-digit"},
    {"ESC 2", "menu-digit"},
    {"ESC 3", "menu-digit"},
    {"ESC 4", "menu-digit"},
    {"ESC 5", "menu-digit"},
    {"ESC 6", "menu-digit"},
    {"ESC 7", "menu-digit"},
    {"ESC 8", "menu-digit"},
    {"ESC 9", "menu-digit"},
    {"M-0", "last-menu-item"},
    {"M-1", "menu-digit"},
    {"M-2", "menu-digit"},
    {"M-3", "menu-digit"},
    {"M-4", "menu-digit"},
    {"M-5", "menu-digit"},
    {"M-6", "menu-digit"},
    {"M-7", "menu-digit"},
    {"M-8", "menu-digit"},
    {"M-9", "menu-digit"},
    {"<", "first-node"},
    {">", "last-node"},
    {"?", "search-backward"},
    {"[", "global-prev-node"},
    {"]", "global-next-node"},
    {"'", "history-node"},
    {"b", "scroll-backward"},
    {"d", "scroll-half-screen-down"},
    {"e", "down-line"},
    {"E", "view-file"},
    {": e", "view-file"},
    {"f", "scroll-forward-page-only"},
    {"F", "scroll-forward-page-only"},
    {"g", "first-node"},
    {"G", "last-node"},
    {"h", "get-help-window"},
    {"H", "get-help-window"},
    {"i", "index-search"},
    {"I", "goto-invocation-node"},
    {"j", "next-line"},
    {"k", "prev-line"},
    {"l", "history-node"},
    {"m", "menu-item"},
    {"n", "search-next"},
    {"N", "search-previous"},
    {"O", "goto-invocation-node"},
    {"p", "prev-node"},
    {"Q", "quit"},
    {": q", "quit"},
    {": Q", "quit"},
    {"Z Z", "quit"},
    {"r", "redraw-display"},
    {"R", "toggle-regexp"},
    {"s", "search"},
    {"S", "search-case-sensitively"},
    {"t", "top-node"},
    {"u", "scroll-half-screen-up"},
    {"w", "scroll-backward-page-only-set-window"},
    {"y", "up-line"},
    {"z", "scroll-forward-page-only-set-window"},
    {"ESC C-f", "show-footnotes"},
    {"ESC C-g", "abort-key"},
    {"ESC TAB", "move-to-prev-xref"},
    {"ESC SPC", "scroll-forward-page-only"},
    {"ESC C-v", "scroll-other-window"},
    {"ESC <", "beginning-of-node"},
    {"ESC >", "end-of-node"},
    {"ESC /", "search"},
    {"ESC ?", "search-backward"},
    {"ESC b", "beginning-of-node"},
    {"ESC d", "dir-node"},
    {"ESC e", "end-of-node"},
    {"ESC f", "xref-item"},
    {"ESC g", "select-reference-this-line"},
    {"ESC h", "get-kivo-help-node"},
    {"ESC I", "virtual-index"},
    {"ESC m", "menu-item"},
    {"ESC n", "search"},
    {"ESC N", "search-backward"},
    {"ESC r", "isearch-backward"},
    {"ESC s", "isearch-forward"},
    {"ESC t", "top-node"},
    {"ESC v", "scroll-backward-page-only"},
    {"ESC x", "execute-command"},
    {"M-x", "execute-command"},
    {"ESC DEL", "scroll-other-window-backward"},
    {"C-x C-b", "list-visited-nodes"},
    {"C-x C-c", "quit"},
    {"C-x C-f", "view-file"},
    {"C-x C-g", "abort-key"},
    {"C-x C-v", "view-file"},
    {"C-x LFD", "select-reference-this-line"},
    {"C-x RET", "select-reference-this-line"},
    {"C-x 0", "delete-window"},
    {"C-x 1", "keep-one-window"},
    {"C-x 2", "split-window"},
    {"C-x ^", "grow-window"},
    {"C-x b", "select-visited-node"},
    {"C-x g", "goto-node"},
    {"C-x i", "index-search"},
    {"C-x I", "goto-invocation-node"},
    {"C-x k", "kill-node"},
    {"C-x n", "next-node"},
    {"C-x o", "next-window"},
    {"C-x O", "goto-invocation-node"},
    {"C-x p", "prev-node"},
    {"C-x r", "xref-item"},
    {"C-x t", "tile-windows"},
    {"C-x u", "up-node"},
    {"C-x w", "toggle-wrap"},
    {"C-x ,", "next-index-match"},
    {"PageUp", "scroll-backward"},
    {"PageDown", "scroll-forward"},
    {"ESC O A", "up-line"},
    {"ESC [ A", "up-line"},
    {"ESC O B", "down-line"},
    {"ESC [ B", "down-line"},
    {"Right", "scroll-forward-page-only"},
    {"ESC O C", "scroll-forward-page-only"},
    {"ESC [ C", "scroll-forward-page-only"},
    {"Left", "scroll-backward-page-only"},
    {"ESC O D", "scroll-backward-page-only"},
    {"ESC [ D", "scroll-backward-page-only"},
    {"Home", "beginning-of-node"},
    {"End", "end-of-node"},
    {"ESC PageDown", "scroll-other-window"},
    {"ESC PageUp", "scroll-other-window-backward"},
    {"ESC Delete", "scroll-other-window-backward"},
    {"ESC Up", "prev-node"},
    {"ESC ESC O A", "prev-node"},
    {"ESC ESC [ A", "prev-node"},
    {"ESC Down", "next-node"},
    {"ESC ESC O B", "next-node"},
    {"ESC ESC [ B", "next-node"},
    {"ESC Right", "xref-item"},
    {"ESC ESC O C", "xref-item"},
    {"ESC ESC [ C", "xref-item"},
    {"ESC Left", "beginning-of-node"},
    {"ESC ESC O D", "beginning-of-node"},
    {"ESC ESC [ D", "beginning-of-node"},
    {"C-x Delete", "echo-area-backward-kill-line"},
    {"q", "quit"},
    {"x", "delete-window"},
    {"SPC", "scroll-forward"},
    {"DEL", "scroll-backward"},
    {"{", "search-previous"},
    {"}", "search-next"},
    {"C-g", "abort-key"},
    {"Up", "up-line"},
    {"Down", "down-line"},
};

// Here "ESC 0" and "M-0" go to the beginning of the line, so the digits that build a numeric
// argument start at 1. Other differences from the first echo-area table are easy to miss when
// copying rows: C-u aborts instead of starting an argument, and ESC DEL kills a word through
// echo-area-kill-word, not echo-area-backward-kill-word.
constexpr default_binding vi_like_ea_rows[] = {
    {"ESC 1", "add-digit-to-numeric-arg"},
    {"ESC 2", "add-digit-to-numeric-arg"},
    {"ESC 3", "add-digit-to-numeric-arg"},
    {"ESC 4", "add-digit-to-numeric-arg"},
    {"ESC 5", "add-digit-to-numeric-arg"},
    {"ESC 6", "add-digit-to-numeric-arg"},
    {"ESC 7", "add-digit-to-numeric-arg"},
    {"ESC 8", "add-digit-to-numeric-arg"},
    {"ESC 9", "add-digit-to-numeric-arg"},
    {"ESC -", "add-digit-to-numeric-arg"},
    {"M-1", "add-digit-to-numeric-arg"},
    {"M-2", "add-digit-to-numeric-arg"},
    {"M-3", "add-digit-to-numeric-arg"},
    {"M-4", "add-digit-to-numeric-arg"},
    {"M-5", "add-digit-to-numeric-arg"},
    {"M-6", "add-digit-to-numeric-arg"},
    {"M-7", "add-digit-to-numeric-arg"},
    {"M-8", "add-digit-to-numeric-arg"},
    {"M-9", "add-digit-to-numeric-arg"},
    {"M--", "add-digit-to-numeric-arg"},
    {"ESC C-g", "echo-area-abort"},
    {"ESC C-h", "echo-area-backward-kill-word"},
    {"ESC C-v", "echo-area-scroll-completions-window"},
    {"ESC 0", "echo-area-beg-of-line"},
    {"ESC $", "echo-area-end-of-line"},
    {"ESC b", "echo-area-backward-word"},
    {"ESC d", "echo-area-kill-word"},
    {"ESC f", "echo-area-forward-word"},
    {"ESC h", "echo-area-forward"},
    {"ESC l", "echo-area-backward"},
    {"ESC w", "echo-area-forward-word"},
    {"ESC x", "echo-area-delete"},
    {"ESC X", "echo-area-kill-word"},
    {"ESC y", "echo-area-yank-pop"},
    {"ESC ?", "echo-area-possible-completions"},
    {"ESC TAB", "echo-area-tab-insert"},
    {"ESC DEL", "echo-area-kill-word"},
    {"M-C-g", "echo-area-abort"},
    {"M-C-h", "echo-area-backward-kill-word"},
    {"M-C-v", "echo-area-scroll-completions-window"},
    {"M-0", "echo-area-beg-of-line"},
    {"M-$", "echo-area-end-of-line"},
    {"M-b", "echo-area-backward-word"},
    {"M-d", "echo-area-kill-word"},
    {"M-f", "echo-area-forward-word"},
    {"M-h", "echo-area-forward"},
    {"M-l", "echo-area-backward"},
    {"M-w", "echo-area-forward-word"},
    {"M-x", "echo-area-delete"},
    {"M-X", "echo-area-kill-word"},
    {"M-y", "echo-area-yank-pop"},
    {"M-?", "echo-area-possible-completions"},
    {"M-TAB", "echo-area-tab-insert"},
    {"M-DEL", "echo-area-kill-word"},
    {"C-a", "echo-area-beg-of-line"},
    {"C-b", "echo-area-backward"},
    {"C-d", "echo-area-delete"},
    {"C-e", "echo-area-end-of-line"},
    {"C-f", "echo-area-forward"},
    {"C-g", "echo-area-abort"},
    {"C-h", "echo-area-rubout"},
    {"C-k", "echo-area-kill-line"},
    {"C-l", "redraw-display"},
    {"C-q", "echo-area-quoted-insert"},
    {"C-t", "echo-area-transpose-chars"},
    {"C-u", "echo-area-abort"},
    {"C-v", "echo-area-quoted-insert"},
    {"C-y", "echo-area-yank"},
    {"LFD", "echo-area-newline"},
    {"RET", "echo-area-newline"},
    {"SPC", "echo-area-complete"},
    {"TAB", "echo-area-complete"},
    {"?", "echo-area-possible-completions"},
    {"DEL", "echo-area-rubout"},
    {"C-x o", "next-window"},
    {"C-x DEL", "echo-area-backward-kill-line"},
    {"Right", "echo-area-forward"},
    {"ESC O C", "echo-area-forward"},
    {"ESC [ C", "echo-area-forward"},
    {"Left", "echo-area-backward"},
    {"ESC O D", "echo-area-backward"},
    {"ESC [ D", "echo-area-backward"},
    {"Home", "echo-area-beg-of-line"},
    {"End", "echo-area-end-of-line"},
    {"Delete", "echo-area-rubout"},
    {"ESC Right", "echo-area-forward-word"},
    {"ESC ESC O C", "echo-area-forward-word"},
    {"ESC ESC [ C", "echo-area-forward-word"},
    {"ESC Left", "echo-area-backward-word"},
    {"ESC ESC O D", "echo-area-backward-word"},
    {"ESC ESC [ D", "echo-area-backward-word"},
    {"ESC Delete", "echo-area-kill-word"},
    {"C-x Delete", "echo-area-backward-kill-line"},
};

// Naming the table here is what instantiates key_section and so runs its check; a table without
// such a line would be neither checked nor encoded. Each section is a std::array of its own
// length, hence auto.
constexpr auto olvex_like_kivo_section = key_section<olvex_like_kivo_rows>();
constexpr auto olvex_like_ea_section = key_section<olvex_like_ea_rows>();
constexpr auto vi_like_kivo_section = key_section<vi_like_kivo_rows>();
constexpr auto vi_like_ea_section = key_section<vi_like_ea_rows>();

}  // namespace

// Spans give the four sections, whose array types differ in length, one common type. They copy
// nothing and view arrays with static storage, so they stay valid for the whole run. The length
// covers the entire section, including the stop flag at index 0, so the first row's keys begin at
// index 1.
const std::span<const unsigned char> default_olvex_like_kivo_keys = olvex_like_kivo_section;
const std::span<const unsigned char> default_olvex_like_ea_keys = olvex_like_ea_section;
const std::span<const unsigned char> default_vi_like_kivo_keys = vi_like_kivo_section;
const std::span<const unsigned char> default_vi_like_ea_keys = vi_like_ea_section;
