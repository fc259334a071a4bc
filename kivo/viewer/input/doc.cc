// The command table: the record of each command, in action-code order.
#include "doc.h"

#include <cstddef>
#include <utility>

#include "i18n.h"

namespace {

// One command as it is written by hand below. Rows of this type exist only to be checked and
// copied at compile time: build_table turns each one into a KivoCommand, and the rest of the
// viewer works with those.
struct command_row {
  // Read by the static_assert alone. The func_name of the finished table is taken from
  // kivo_command_names, so a misspelling here stops the build and never reaches the screen.
  const char *name;
  // The English text, left untranslated here because the table is a compile-time constant;
  // function_documentation looks the translation up each time the text is shown. That step also
  // expands command references, so a text may hold one, written with a doubled backslash in the
  // source, as in the row of numeric-arg-digit-loop.
  const char *doc;
};

// A row's position is its action code: next-line is 0, prev-line is 1, and set-variable, the last,
// is 112. A new command therefore needs its row here and its name in kivo_command_names at the
// same position. Two rows may share a text, as isearch-forward and isearch-backward do, since
// commands are looked up by name or code and never by documentation.
constexpr command_row command_rows[] = {
    {"next-line", N_("Move down to the next line")},
    {"prev-line", N_("Move up to the previous line")},
    {"end-of-line", N_("Move to the end of the line")},
    {"beginning-of-line", N_("Move to the start of the line")},
    {"forward-char", N_("Move forward a character")},
    {"backward-char", N_("Move backward a character")},
    {"forward-word", N_("Move forward a word")},
    {"backward-word", N_("Move backward a word")},
    {"global-next-node", N_("Move forwards or down through node structure")},
    {"global-prev-node", N_("Move backwards or up through node structure")},
    {"scroll-forward", N_("Scroll forward in this window")},
    {"scroll-forward-set-window", N_("Scroll forward in this window and set default window size")},
    {"scroll-forward-page-only", N_("Scroll forward in this window staying within node")},
    {"scroll-forward-page-only-set-window",
     N_("Scroll forward in this window staying within node and set default window size")},
    {"scroll-backward", N_("Scroll backward in this window")},
    {"scroll-backward-set-window",
     N_("Scroll backward in this window and set default window size")},
    {"scroll-backward-page-only", N_("Scroll backward in this window staying within node")},
    {"scroll-backward-page-only-set-window",
     N_("Scroll backward in this window staying within node and set default window size")},
    {"beginning-of-node", N_("Move to the start of this node")},
    {"end-of-node", N_("Move to the end of this node")},
    {"down-line", N_("Scroll down by lines")},
    {"up-line", N_("Scroll up by lines")},
    {"scroll-half-screen-down", N_("Scroll down by half screen size")},
    {"scroll-half-screen-up", N_("Scroll up by half screen size")},
    {"next-window", N_("Select the next window")},
    {"prev-window", N_("Select the previous window")},
    {"split-window", N_("Split the current window")},
    {"delete-window", N_("Delete the current window")},
    {"keep-one-window", N_("Delete all other windows")},
    {"scroll-other-window", N_("Scroll the other window")},
    {"scroll-other-window-backward", N_("Scroll the other window backward")},
    {"grow-window", N_("Grow (or shrink) this window")},
    {"tile-windows", N_("Divide the available screen space among the visible windows")},
    {"toggle-wrap", N_("Toggle the state of line wrapping in the current window")},
    {"toggle-regexp", N_("Toggle the usage of regular expressions in searches")},
    {"next-node", N_("Select the Next node")},
    {"prev-node", N_("Select the Prev node")},
    {"up-node", N_("Select the Up node")},
    {"last-node", N_("Select the last node in this file")},
    {"first-node", N_("Select the first node in this file")},
    {"last-menu-item", N_("Select the last item in this node's menu")},
    {"menu-digit", N_("Select this menu item")},
    {"menu-item", N_("Read a menu item and select its node")},
    {"xref-item", N_("Read a footnote or cross reference and select its node")},
    {"find-menu", N_("Move to the start of this node's menu")},
    {"visit-menu", N_("Visit as many menu items at once as possible")},
    {"goto-node", N_("Read a node name and select it")},
    {"menu-sequence", N_("Read a list of menus starting from dir and follow them")},
    {"goto-invocation-node", N_("Find the node describing program invocation")},
    {"man", N_("Read a manpage reference and select it")},
    {"top-node", N_("Select the node `Top' in this file")},
    {"dir-node", N_("Select the node `(dir)'")},
    {"history-node", N_("Select the most recently selected node")},
    {"kill-node", N_("Kill this node")},
    {"view-file", N_("Read the name of a file and select it")},
    {"print-node", N_("Pipe the contents of this node through KIVO_PRINT_COMMAND")},
    {"search-case-sensitively", N_("Read a string and search for it case-sensitively")},
    {"search", N_("Read a string and search for it")},
    {"search-backward", N_("Read a string and search backward for it")},
    {"search-next", N_("Repeat last search in the same direction")},
    {"search-previous", N_("Repeat last search in the reverse direction")},
    {"isearch-forward", N_("Search interactively for a string as you type it")},
    {"isearch-backward", N_("Search interactively for a string as you type it")},
    {"move-to-prev-xref", N_("Move to the previous cross reference")},
    {"move-to-next-xref", N_("Move to the next cross reference")},
    {"select-reference-this-line", N_("Select reference or menu item appearing on this line")},
    {"abort-key", N_("Cancel current operation")},
    {"move-to-window-line", N_("Move the cursor to a specific line of the window")},
    {"redraw-display", N_("Redraw the display")},
    {"quit", N_("Quit using Kivo")},
    {"do-lowercase-version", N_("Run command bound to this key's lowercase variant")},
    {"add-digit-to-numeric-arg", N_("Add this digit to the current numeric argument")},
    {"universal-argument", N_("Start (or multiply by 4) the current numeric argument")},
    {"numeric-arg-digit-loop", N_("Internally used by \\[universal-argument]")},
    {"echo-area-forward", N_("Move forward a character")},
    {"echo-area-backward", N_("Move backward a character")},
    {"echo-area-beg-of-line", N_("Move to the start of this line")},
    {"echo-area-end-of-line", N_("Move to the end of this line")},
    {"echo-area-forward-word", N_("Move forward a word")},
    {"echo-area-backward-word", N_("Move backward a word")},
    {"echo-area-delete", N_("Delete the character under the cursor")},
    {"echo-area-rubout", N_("Delete the character behind the cursor")},
    {"echo-area-abort", N_("Cancel or quit operation")},
    {"echo-area-newline", N_("Accept (or force completion of) this line")},
    {"echo-area-quoted-insert", N_("Insert next character verbatim")},
    {"echo-area-insert", N_("Insert this character")},
    {"echo-area-tab-insert", N_("Insert a TAB character")},
    {"echo-area-transpose-chars", N_("Transpose characters at point")},
    {"echo-area-yank", N_("Yank back the contents of the last kill")},
    {"echo-area-yank-pop", N_("Yank back a previous kill")},
    {"echo-area-kill-line", N_("Kill to the end of the line")},
    {"echo-area-backward-kill-line", N_("Kill to the beginning of the line")},
    {"echo-area-kill-word", N_("Kill the word following the cursor")},
    {"echo-area-backward-kill-word", N_("Kill the word preceding the cursor")},
    {"echo-area-possible-completions", N_("List possible completions")},
    {"echo-area-complete", N_("Insert completion")},
    {"echo-area-scroll-completions-window", N_("Scroll the completions window")},
    {"get-help-window", N_("Display help message")},
    {"get-kivo-help-node", N_("Visit Kivo node `(kivo)Help'")},
    {"describe-key", N_("Print documentation for KEY")},
    {"where-is", N_("Show what to type to execute a given command")},
    {"describe-command", N_("Read the name of an Kivo command and describe it")},
    {"execute-command", N_("Read a command name in the echo area and execute it")},
    {"set-screen-height", N_("Set the height of the displayed window")},
    {"index-search", N_("Look up a string in the index for this file")},
    {"next-index-match",
     N_("Go to the next matching index item from the last `\\[index-search]' command")},
    {"index-apropos", N_("Grovel all known kivo file's indices for a string and build a menu")},
    {"virtual-index", N_("List all matches of a string in the index")},
    {"list-visited-nodes",
     N_("Make a window containing a menu of all of the currently visited nodes")},
    {"select-visited-node",
     N_("Select a node which has been previously visited in a visible window")},
    {"show-footnotes", N_("Show the footnotes associated with this node in another window")},
    {"describe-variable", N_("Explain the use of a variable")},
    {"set-variable", N_("Set the value of an Kivo variable")},
};
// build_table pairs names and texts by index alone, so this check is what ties each text to its
// command. With the first two rows swapped, row 0 would say "prev-line" where the list says
// "next-line", and the build would fail. A forgotten or surplus row fails too, because the array's
// deduced length no longer equals the number of names.
static_assert(rows_follow_the_command_names(command_rows),
              "the command table and the command names differ");

// Builds the whole table in one expression: the pack holds the row numbers 0 to KIVO_COMMAND_COUNT
// - 1, and the braced row in the return statement is repeated once for each of them. Being
// constexpr, it can initialise the table below without any code running at start-up.
template <size_t... row>
constexpr std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> build_table(std::index_sequence<row...>)
{
  // The values follow the order of KivoCommand's fields: func, func_name, keys, doc. Reordering
  // those fields means reordering these values, and since func_name and doc have the same type,
  // the compiler would not notice the two being exchanged. Row 0 becomes null, "next-line", null
  // and its text. The final empty braces take the default null of every field and make the end row
  // that a walk stops at.
  return {{{nullptr, kivo_command_names[row], nullptr, command_rows[row].doc}..., {}}};
}

}  // namespace

// constinit makes the compiler prove that the table is filled before any start-up code runs, so
// initialisers in other files can already use it. It is not const, because func and keys are
// written while the program runs. Rows never move, so a KivoCommand pointer stays valid for the
// whole run, and two such pointers can be compared to tell whether they mean the same command, as
// end_of_run does in the key map listing.
constinit std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> function_doc_array =
    build_table(std::make_index_sequence<KIVO_COMMAND_COUNT>{});

// The parameter is unsigned so that one comparison covers both ends of the range: a negative int
// passed through named_function's cast turns into a very large number and gives null as well. The
// row is returned writable and belongs to the table, so callers must not free it.
KivoCommand *command_of_action(unsigned code)
{
  // Code 112 gives set-variable. Code 113 would index the all-null end row, which exists in the
  // array but is not a command, so it is refused here and a non-null result has its name filled
  // in.
  return code < KIVO_COMMAND_COUNT ? &function_doc_array[code] : nullptr;
}
