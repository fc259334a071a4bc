// The built-in bindings of both styles as start-up builds them, with the
// terminal's special keys taken from real terminal descriptions.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "keymap-probe.h"
#include "kivomap-defaults.h"
#include "kivomap.h"
#include "scoped-env.h"
#include "terminal.h"
#include "test-terminals.h"

namespace {

using probe::bound_to;
using strings = std::vector<std::string>;

// The value start() turns into the constant for initialize_kivo_keymaps(). It tests for vi alone,
// so a further style added here would be built as olvex until start() knows it.
enum class style { olvex, vi };
// Names a root map without touching it, because the case tables are set up before any map is
// built; root() looks up the map itself when a case is checked.
enum class map { document, echo_area };

// One expected binding. The command is the text bound_to() gives back, which may also be a marker:
// "(prefix)" for a key that leads to a further map, "(unbound)" for one with no command, and
// "(none)" where the sequence reaches no entry.
struct binding_case {
  style chosen;
  map in;
  const char *keys;
  const char *command;
};

// Each test builds the maps with start(), looks at them through root() or the probe, and resets
// them before it builds another set. The maps, the terminal strings and the key lists of
// function_doc_array are global, so anything left over would be seen by the next build.
class DefaultBindings : public TestTerminals {
protected:
  // Runs after tests that have already reset their maps, and after the table size test, which
  // builds none, so kivomap_reset_keymaps() has to accept both. The check for leftover records
  // comes after the reset because built maps do have records.
  void TearDown() override
  {
    kivomap_reset_keymaps();
    EXPECT_TRUE(probe::no_sequences_recorded());
    TestTerminals::TearDown();
  }
  // Builds the maps for the style on the named terminal, with no key file.
  void start(style chosen, const char *terminal = "kivo-keys-ansi")
  {
    // The terminal comes first: the built-in tables hold codes for special keys, and building the
    // maps replaces them with the strings of the terminal set up at that moment.
    terminal_initialize_terminal(terminal);
    initialize_kivo_keymaps(chosen == style::vi ? VI_LIKE_KEYS : OLVEX_LIKE_KEYS);
  }
  // Reads the global at each call, so it must be called after start() and its result not kept
  // across a reset.
  static Keymap root(map which) { return which == map::document ? kivo_keymap : echo_area_keymap; }
  // Checks each case in the maps built for its style.
  void expect_bindings(std::span<const binding_case> cases)
  {
    // Builds each style once and then runs all of its cases, so a table may mix the two styles in
    // any order.
    for (style chosen : {style::olvex, style::vi}) {
      start(chosen);
      for (const binding_case &sample : cases) {
        if (sample.chosen != chosen)
          continue;
        // The keys are mostly control and Meta bytes, so a failure prints them escaped, with the
        // style in front because the same keys may occur under both.
        EXPECT_EQ(bound_to(root(sample.in), sample.keys), sample.command)
            << (chosen == style::vi ? "vi " : "olvex ") << testing::PrintToString(sample.keys);
      }
      // Discards this style's maps so that the next one is not built over them and a binding
      // missing from its table cannot be hidden by an old one.
      kivomap_reset_keymaps();
    }
  }

  // A member rather than a local in start(), so that it covers every build in a test and keeps the
  // key file of whoever runs the tests from changing the bindings.
  scoped_env no_key_file{"KIVOKEY", "/nonexistent/kivo-key-file"};
};

// Bytes: \033 ESC, \030 C-x; a byte above 0x80 is the Meta form of the byte
// 0x80 below it.
const binding_case table_samples[] = {
  {style::olvex, map::document, "\t", "move-to-next-xref"},
  {style::olvex, map::document, "\n", "select-reference-this-line"},
  {style::olvex, map::document, "\r", "select-reference-this-line"},
  {style::olvex, map::document, "\010", "get-help-window"},
  {style::olvex, map::document, ",", "next-index-match"},
  {style::olvex, map::document, "0", "last-menu-item"},
  {style::olvex, map::document, "5", "menu-digit"},
  {style::olvex, map::document, "G", "menu-sequence"},
  {style::olvex, map::document, "a", "(unbound)"},
  {style::olvex, map::document, "\0330", "add-digit-to-numeric-arg"},
  {style::olvex, map::document, "\033-", "add-digit-to-numeric-arg"},
  {style::olvex, map::document, "\xad", "add-digit-to-numeric-arg"},
  {style::olvex, map::document, "\x86", "show-footnotes"},
  {style::olvex, map::document, "\x89", "move-to-prev-xref"},
  {style::olvex, map::document, "\033\026", "scroll-other-window"},
  {style::olvex, map::document, "\xf6", "scroll-backward-page-only"},
  {style::olvex, map::document, "\033x", "execute-command"},
  {style::olvex, map::document, "\xf8", "execute-command"},
  {style::olvex, map::document, "\030", "(prefix)"},
  {style::olvex, map::document, "\030\002", "list-visited-nodes"},
  {style::olvex, map::document, "\030\003", "quit"},
  {style::olvex, map::document, "\030N", "search-previous"},
  {style::olvex, map::document, "\030^", "grow-window"},
  {style::olvex, map::document, "\033OA", "prev-line"},
  {style::olvex, map::document, "\033[D", "backward-char"},
  {style::olvex, map::document, "\033\033[C", "forward-word"},
  {style::olvex, map::document, " ", "scroll-forward"},
  {style::olvex, map::document, "\x7f", "scroll-backward"},
  {style::olvex, map::document, "}", "search-next"},
  {style::olvex, map::document, "\007", "abort-key"},

  {style::olvex, map::echo_area, "\0331", "add-digit-to-numeric-arg"},
  {style::olvex, map::echo_area, "\xb1", "add-digit-to-numeric-arg"},
  {style::olvex, map::echo_area, "\033\x7f", "echo-area-backward-kill-word"},
  {style::olvex, map::echo_area, "\xff", "echo-area-backward-kill-word"},
  {style::olvex, map::echo_area, "\013", "echo-area-kill-line"},
  {style::olvex, map::echo_area, "\025", "universal-argument"},
  {style::olvex, map::echo_area, "\t", "echo-area-complete"},
  {style::olvex, map::echo_area, " ", "echo-area-complete"},
  {style::olvex, map::echo_area, "?", "echo-area-possible-completions"},
  {style::olvex, map::echo_area, "\xbf", "echo-area-possible-completions"},
  {style::olvex, map::echo_area, "a", "echo-area-insert"},
  {style::olvex, map::echo_area, "~", "echo-area-insert"},
  {style::olvex, map::echo_area, "\030o", "next-window"},
  {style::olvex, map::echo_area, "\030\x7f", "echo-area-backward-kill-line"},
  {style::olvex, map::echo_area, "\033[C", "echo-area-forward"},
  {style::olvex, map::echo_area, "\033\033OD", "echo-area-backward-word"},
  {style::olvex, map::echo_area, "\xe2", "echo-area-backward-word"},
  {style::olvex, map::echo_area, "\x7f", "echo-area-rubout"},
  {style::olvex, map::echo_area, "\014", "redraw-display"},

  {style::vi, map::document, "j", "next-line"},
  {style::vi, map::document, "k", "prev-line"},
  {style::vi, map::document, "0", "add-digit-to-numeric-arg"},
  {style::vi, map::document, "-", "add-digit-to-numeric-arg"},
  {style::vi, map::document, "\n", "down-line"},
  {style::vi, map::document, "\013", "up-line"},
  {style::vi, map::document, "\0330", "last-menu-item"},
  {style::vi, map::document, "\xb0", "last-menu-item"},
  {style::vi, map::document, "\xb5", "menu-digit"},
  {style::vi, map::document, "'", "history-node"},
  {style::vi, map::document, ":", "(prefix)"},
  {style::vi, map::document, ":e", "view-file"},
  {style::vi, map::document, ":q", "quit"},
  {style::vi, map::document, ":Q", "quit"},
  {style::vi, map::document, "ZZ", "quit"},
  {style::vi, map::document, "Q", "quit"},
  {style::vi, map::document, "E", "view-file"},
  {style::vi, map::document, "F", "scroll-forward-page-only"},
  {style::vi, map::document, "\033I", "virtual-index"},
  {style::vi, map::document, "\033N", "search-backward"},
  {style::vi, map::document, "\033\x7f", "scroll-other-window-backward"},
  {style::vi, map::document, "\030\n", "select-reference-this-line"},
  {style::vi, map::document, "\030I", "goto-invocation-node"},
  {style::vi, map::document, "\030,", "next-index-match"},
  {style::vi, map::document, "\033[A", "up-line"},
  {style::vi, map::document, "\033\033[A", "prev-node"},
  {style::vi, map::document, "\033\033[C", "xref-item"},
  {style::vi, map::document, "q", "quit"},
  {style::vi, map::document, "{", "search-previous"},

  {style::vi, map::echo_area, "\t", "echo-area-complete"},
  {style::vi, map::echo_area, "\033h", "echo-area-forward"},
  {style::vi, map::echo_area, "\033l", "echo-area-backward"},
  {style::vi, map::echo_area, "\033x", "echo-area-delete"},
  {style::vi, map::echo_area, "\033X", "echo-area-kill-word"},
  {style::vi, map::echo_area, "\xd8", "echo-area-kill-word"},
  {style::vi, map::echo_area, "\0330", "echo-area-beg-of-line"},
  {style::vi, map::echo_area, "\0339", "add-digit-to-numeric-arg"},
  {style::vi, map::echo_area, "\033$", "echo-area-end-of-line"},
  {style::vi, map::echo_area, "\033\010", "echo-area-backward-kill-word"},
  {style::vi, map::echo_area, "\xe8", "echo-area-forward"},
  {style::vi, map::echo_area, "\025", "echo-area-abort"},
  {style::vi, map::echo_area, "\026", "echo-area-quoted-insert"},
  {style::vi, map::echo_area, "\013", "echo-area-kill-line"},
  {style::vi, map::echo_area, "\033\x7f", "echo-area-kill-word"},
};

// Samples rather than the whole tables: plain keys, keys after ESC and C-x, and Meta bytes. For
// example \xf6 is 0x76 + 0x80, Meta with v.
TEST_F(DefaultBindings, TablesBindWhatTheyName)
{
  expect_bindings(table_samples);
}

// Covers capitals that have no command of their own. Those that do, such as G in the olvex
// document map, keep it and are among the table samples.
TEST_F(DefaultBindings, UpperCaseKeysRunTheirLowerCaseCommands)
{
  // The rule holds in the maps below a prefix too. In vi style Z is itself a prefix because ZZ is
  // bound to quit, and ZA then finds the lower-case command in the map under Z.
  const binding_case cases[] = {
    {style::olvex, map::document, "A", "do-lowercase-version"},
    {style::olvex, map::document, "\xc1", "do-lowercase-version"},  // M-A
    {style::olvex, map::document, "\030B", "do-lowercase-version"},
    {style::olvex, map::document, "\033B", "do-lowercase-version"},
    {style::olvex, map::echo_area, "\033B", "do-lowercase-version"},
    // Printable in the echo area, where it inserts itself.
    {style::olvex, map::echo_area, "A", "echo-area-insert"},
    {style::olvex, map::echo_area, "\xc1", "do-lowercase-version"},
    {style::vi, map::document, "A", "do-lowercase-version"},
    {style::vi, map::document, "\030A", "do-lowercase-version"},
    {style::vi, map::document, "Z", "(prefix)"},
    {style::vi, map::document, "ZA", "do-lowercase-version"},
  };
  expect_bindings(cases);
}

// A binding_case with the terminal added, since the same command sits on different bytes from one
// terminal to the next.
struct terminal_case {
  const char *terminal;
  style chosen;
  map in;
  const char *keys;
  const char *command;
};

// Shows that special keys follow the terminal description: the ansi terminal scrolls back on ESC [
// 5 ~, the sparse one on ESC ! U, and there ESC [ 5 ~ reaches no entry at all.
TEST_F(DefaultBindings, TerminalKeysAreTheTerminalsOwnStrings)
{
  // A table entry may put ESC or C-x before a special key, and the terminal's string then follows
  // that byte. So ESC with Delete is ESC ESC [ 3 ~ on one terminal and ESC ESC ! x on the other.
  const terminal_case cases[] = {
    {"kivo-keys-ansi", style::olvex, map::document, "\033[5~", "scroll-backward"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033[6~", "scroll-forward"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033[1~", "beginning-of-node"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033[4~", "end-of-node"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033[3~", "scroll-backward"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033\033[5~", "scroll-other-window-backward"},
    {"kivo-keys-ansi", style::olvex, map::document, "\033\033[6~", "scroll-other-window"},
    {"kivo-keys-ansi", style::olvex, map::echo_area, "\033[1~", "echo-area-beg-of-line"},
    {"kivo-keys-ansi", style::olvex, map::echo_area, "\030\033[3~", "echo-area-backward-kill-line"},
    {"kivo-keys-ansi", style::vi, map::document, "\033\033[3~", "scroll-other-window-backward"},
    {"kivo-keys-ansi", style::vi, map::echo_area, "\033[3~", "echo-area-rubout"},
    {"kivo-keys-ansi", style::vi, map::echo_area, "\033\033[3~", "echo-area-kill-word"},

    {"kivo-keys-sparse", style::olvex, map::document, "\033!u", "prev-line"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!d", "next-line"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033\033!u", "prev-line"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!r", "forward-char"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033\033!r", "forward-word"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!l", "backward-char"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!U", "scroll-backward"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!D", "scroll-forward"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!e", "end-of-node"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033!x", "scroll-backward"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033[1~", "(none)"},
    {"kivo-keys-sparse", style::olvex, map::document, "\033[5~", "(none)"},
    {"kivo-keys-sparse", style::olvex, map::echo_area, "\033!x", "echo-area-rubout"},
    {"kivo-keys-sparse", style::olvex, map::echo_area, "\033\033!x", "echo-area-backward-kill-word"},
    {"kivo-keys-sparse", style::olvex, map::echo_area, "\030\033!x", "echo-area-backward-kill-line"},
    {"kivo-keys-sparse", style::olvex, map::echo_area, "\033!e", "echo-area-end-of-line"},
    {"kivo-keys-sparse", style::vi, map::document, "\033!r", "scroll-forward-page-only"},
    {"kivo-keys-sparse", style::vi, map::document, "\033\033!d", "next-node"},
    {"kivo-keys-sparse", style::vi, map::document, "\033!u", "up-line"},
    {"kivo-keys-sparse", style::vi, map::echo_area, "\033!x", "echo-area-rubout"},
  };
  // Two terminals by two styles make four builds, and each case is checked in exactly one of them.
  for (const char *terminal : {"kivo-keys-ansi", "kivo-keys-sparse"})
    for (style chosen : {style::olvex, style::vi}) {
      start(chosen, terminal);
      for (const terminal_case &sample : cases) {
        // Turning one side into a std::string makes this compare the text; two char pointers would
        // compare addresses.
        if (sample.terminal != std::string(terminal) || sample.chosen != chosen)
          continue;
        EXPECT_EQ(bound_to(root(sample.in), sample.keys), sample.command)
            << terminal << " " << testing::PrintToString(sample.keys);
      }
      // The strings of one terminal must be gone before the next build, or the "(none)" cases for
      // the sparse terminal could meet bindings left by the ansi one.
      kivomap_reset_keymaps();
    }
}

// The sparse terminal has no Home string. An entry that needs it binds nothing, while the other
// keys of the same commands stay as they are.
TEST_F(DefaultBindings, WithoutAHomeKeyOnlyTheHomeEntriesAreSkipped)
{
  start(style::olvex, "kivo-keys-sparse");
  // \xbc is 0x3c + 0x80, Meta with <. The comparison with the ansi list below differs only by the
  // Home string at its front.
  EXPECT_EQ(probe::sequences("beginning-of-node", kivo_keymap), (strings{"\xbc", "\033<", "b"}));
  EXPECT_EQ(probe::sequences("echo-area-beg-of-line", echo_area_keymap), strings{"\001"});
  kivomap_reset_keymaps();
  // The same style on a terminal that has Home: one more sequence appears, and it is first because
  // the list has the newest binding first.
  start(style::olvex, "kivo-keys-ansi");
  EXPECT_EQ(probe::sequences("beginning-of-node", kivo_keymap),
            (strings{"\033[1~", "\xbc", "\033<", "b"}));
}

// The whole list of sequences for one command, so that a missing key, an extra one and a wrong
// order each make the comparison fail.
struct newest_case {
  style chosen;
  map in;
  const char *command;
  strings keys;  // newest first
};

// The order matters to whatever shows a single key for a command. In the olvex document table C-x
// C-c comes before q, so quit lists q first and C-x C-c after it.
TEST_F(DefaultBindings, EachCommandListsItsLastKeyInTableOrderFirst)
{
  // The long digit list reads backwards as table order: ESC 0 to ESC 9, ESC -, then Meta 0 (\xb0)
  // to Meta 9 (\xb9) and Meta - (\xad), 22 sequences in all.
  const newest_case cases[] = {
    {style::olvex, map::document, "execute-command", {"\xf8", "\033x"}},
    {style::olvex, map::document, "get-help-window", {"h", "?", "\010"}},
    {style::olvex, map::document, "quit", {"q", "\030\003"}},
    {style::olvex, map::document, "universal-argument", {"\025"}},
    {style::olvex, map::document, "add-digit-to-numeric-arg",
     {"\xad", "\xb9", "\xb8", "\xb7", "\xb6", "\xb5", "\xb4", "\xb3", "\xb2", "\xb1", "\xb0",
      "\033-", "\0339", "\0338", "\0337", "\0336", "\0335", "\0334", "\0333", "\0332", "\0331",
      "\0330"}},
    {style::olvex, map::echo_area, "echo-area-complete", {"\t", " "}},
    {style::olvex, map::echo_area, "echo-area-kill-line", {"\013"}},
    {style::vi, map::document, "quit", {"q", "\030\003", "ZZ", ":Q", ":q", "Q"}},
    {style::vi, map::document, "execute-command", {"\xf8", "\033x"}},
    {style::vi, map::echo_area, "echo-area-abort", {"\025", "\007", "\x87", "\033\007"}},
  };
  for (style chosen : {style::olvex, style::vi}) {
    start(chosen);
    for (const newest_case &sample : cases) {
      if (sample.chosen != chosen)
        continue;
      // root() keeps the two maps apart, since a command may have keys in both, as next-window has
      // C-x o in the echo area as well.
      EXPECT_EQ(probe::sequences(sample.command, root(sample.in)), sample.keys) << sample.command;
    }
    kivomap_reset_keymaps();
  }
}

// These two commands sit on whole ranges of keys, yet have no list at all, so their keys cannot be
// looked up from the command.
TEST_F(DefaultBindings, NoRecordsForInsertingOrLowerCaseKeys)
{
  start(style::olvex);
  // Must be read while the maps are still built. After a reset every list is empty and the check
  // would prove nothing.
  EXPECT_EQ(function_doc_array[kivo_command_code("echo-area-insert")].keys, nullptr);
  EXPECT_EQ(function_doc_array[kivo_command_code("do-lowercase-version")].keys, nullptr);
}

// The span only refers to the built-in table, so nothing is copied; bytes counts the stop flag as
// well as the entries.
struct table_size_case {
  const char *name;
  std::span<const unsigned char> table;
  size_t bytes;
  size_t entries;
};

// The sizes pin the tables as a whole, where the samples above touch single entries. A change to a
// table has to change its numbers here.
TEST_F(DefaultBindings, TablesAreKeySectionsOfTheirSize)
{
  // C-k is stored as the terminal-key marker and the literal code in every
  // table, one byte more than a marker alone in the vi document table.
  const table_size_case cases[] = {
    {"olvex document", default_olvex_like_kivo_keys, 553, 151},
    {"olvex echo area", default_olvex_like_ea_keys, 291, 78},
    {"vi document", default_vi_like_kivo_keys, 670, 180},
    {"vi echo area", default_vi_like_ea_keys, 343, 93},
  };
  for (const table_size_case &sample : cases) {
    EXPECT_EQ(sample.table.size(), sample.bytes) << sample.name;
    // An assertion that ends the test, because the next line reads the first byte.
    ASSERT_FALSE(sample.table.empty());
    EXPECT_EQ(sample.table[0], 0) << sample.name << ": the stop flag";
    // Each entry is its keys, a 0x00 byte and an action code.
    size_t entries = 0;
    // Starts at 1 because the stop flag is itself 0 and would be counted as the end of an entry.
    // For the bytes 0, 'z', 0, 69 the loop passes z, counts one entry at index 2, and steps over
    // 69.
    for (size_t at = 1; at < sample.table.size(); at++)
      if (sample.table[at] == 0) {
        // The action code is skipped along with the 0x00 that ended the keys, since a code may be
        // 0 too and would count as another entry.
        entries++;
        at++;
      }
    EXPECT_EQ(entries, sample.entries) << sample.name;
  }
}

}  // namespace
