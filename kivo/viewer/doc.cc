// The command table. Commands whose functions are not written yet run a
// stand-in that says so in the echo area, so that a key bound to one is never
// silently dead.
#include "doc.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "i18n.h"
#include "session-dump.h"
#include "session-error.h"

namespace {

struct command_row {
  const char *name;
  VFunction func;  // null: the stand-in
  const char *doc;
};

// In action-code order, spelling each name so that a row cannot slip onto
// another command's code unnoticed.
constexpr command_row command_rows[] = {
    {"next-line", nullptr, N_("Move down to the next line")},
    {"prev-line", nullptr, N_("Move up to the previous line")},
    {"end-of-line", nullptr, N_("Move to the end of the line")},
    {"beginning-of-line", nullptr, N_("Move to the start of the line")},
    {"forward-char", nullptr, N_("Move forward a character")},
    {"backward-char", nullptr, N_("Move backward a character")},
    {"forward-word", nullptr, N_("Move forward a word")},
    {"backward-word", nullptr, N_("Move backward a word")},
    {"global-next-node", nullptr, N_("Move forwards or down through node structure")},
    {"global-prev-node", nullptr, N_("Move backwards or up through node structure")},
    {"scroll-forward", nullptr, N_("Scroll forward in this window")},
    {"scroll-forward-set-window", nullptr,
     N_("Scroll forward in this window and set default window size")},
    {"scroll-forward-page-only", nullptr, N_("Scroll forward in this window staying within node")},
    {"scroll-forward-page-only-set-window", nullptr,
     N_("Scroll forward in this window staying within node and set default window size")},
    {"scroll-backward", nullptr, N_("Scroll backward in this window")},
    {"scroll-backward-set-window", nullptr,
     N_("Scroll backward in this window and set default window size")},
    {"scroll-backward-page-only", nullptr,
     N_("Scroll backward in this window staying within node")},
    {"scroll-backward-page-only-set-window", nullptr,
     N_("Scroll backward in this window staying within node and set default window size")},
    {"beginning-of-node", nullptr, N_("Move to the start of this node")},
    {"end-of-node", nullptr, N_("Move to the end of this node")},
    {"down-line", nullptr, N_("Scroll down by lines")},
    {"up-line", nullptr, N_("Scroll up by lines")},
    {"scroll-half-screen-down", nullptr, N_("Scroll down by half screen size")},
    {"scroll-half-screen-up", nullptr, N_("Scroll up by half screen size")},
    {"next-window", nullptr, N_("Select the next window")},
    {"prev-window", nullptr, N_("Select the previous window")},
    {"split-window", nullptr, N_("Split the current window")},
    {"delete-window", nullptr, N_("Delete the current window")},
    {"keep-one-window", nullptr, N_("Delete all other windows")},
    {"scroll-other-window", nullptr, N_("Scroll the other window")},
    {"scroll-other-window-backward", nullptr, N_("Scroll the other window backward")},
    {"grow-window", nullptr, N_("Grow (or shrink) this window")},
    {"tile-windows", nullptr, N_("Divide the available screen space among the visible windows")},
    {"toggle-wrap", nullptr, N_("Toggle the state of line wrapping in the current window")},
    {"toggle-regexp", nullptr, N_("Toggle the usage of regular expressions in searches")},
    {"next-node", nullptr, N_("Select the Next node")},
    {"prev-node", nullptr, N_("Select the Prev node")},
    {"up-node", nullptr, N_("Select the Up node")},
    {"last-node", nullptr, N_("Select the last node in this file")},
    {"first-node", nullptr, N_("Select the first node in this file")},
    {"last-menu-item", nullptr, N_("Select the last item in this node's menu")},
    {"menu-digit", nullptr, N_("Select this menu item")},
    {"menu-item", nullptr, N_("Read a menu item and select its node")},
    {"xref-item", nullptr, N_("Read a footnote or cross reference and select its node")},
    {"find-menu", nullptr, N_("Move to the start of this node's menu")},
    {"visit-menu", nullptr, N_("Visit as many menu items at once as possible")},
    {"goto-node", nullptr, N_("Read a node name and select it")},
    {"menu-sequence", nullptr, N_("Read a list of menus starting from dir and follow them")},
    {"goto-invocation-node", nullptr, N_("Find the node describing program invocation")},
    {"man", nullptr, N_("Read a manpage reference and select it")},
    {"top-node", nullptr, N_("Select the node `Top' in this file")},
    {"dir-node", nullptr, N_("Select the node `(dir)'")},
    {"history-node", nullptr, N_("Select the most recently selected node")},
    {"kill-node", nullptr, N_("Kill this node")},
    {"view-file", nullptr, N_("Read the name of a file and select it")},
    {"print-node", kivo_print_node,
     N_("Pipe the contents of this node through KIVO_PRINT_COMMAND")},
    {"search-case-sensitively", nullptr, N_("Read a string and search for it case-sensitively")},
    {"search", nullptr, N_("Read a string and search for it")},
    {"search-backward", nullptr, N_("Read a string and search backward for it")},
    {"search-next", nullptr, N_("Repeat last search in the same direction")},
    {"search-previous", nullptr, N_("Repeat last search in the reverse direction")},
    {"isearch-forward", nullptr, N_("Search interactively for a string as you type it")},
    {"isearch-backward", nullptr, N_("Search interactively for a string as you type it")},
    {"move-to-prev-xref", nullptr, N_("Move to the previous cross reference")},
    {"move-to-next-xref", nullptr, N_("Move to the next cross reference")},
    {"select-reference-this-line", nullptr,
     N_("Select reference or menu item appearing on this line")},
    {"abort-key", nullptr, N_("Cancel current operation")},
    {"move-to-window-line", nullptr, N_("Move the cursor to a specific line of the window")},
    {"redraw-display", nullptr, N_("Redraw the display")},
    {"quit", nullptr, N_("Quit using Kivo")},
    {"do-lowercase-version", nullptr, N_("Run command bound to this key's lowercase variant")},
    {"add-digit-to-numeric-arg", nullptr, N_("Add this digit to the current numeric argument")},
    {"universal-argument", nullptr, N_("Start (or multiply by 4) the current numeric argument")},
    {"numeric-arg-digit-loop", nullptr, N_("Internally used by \\[universal-argument]")},
    {"echo-area-forward", nullptr, N_("Move forward a character")},
    {"echo-area-backward", nullptr, N_("Move backward a character")},
    {"echo-area-beg-of-line", nullptr, N_("Move to the start of this line")},
    {"echo-area-end-of-line", nullptr, N_("Move to the end of this line")},
    {"echo-area-forward-word", nullptr, N_("Move forward a word")},
    {"echo-area-backward-word", nullptr, N_("Move backward a word")},
    {"echo-area-delete", nullptr, N_("Delete the character under the cursor")},
    {"echo-area-rubout", nullptr, N_("Delete the character behind the cursor")},
    {"echo-area-abort", nullptr, N_("Cancel or quit operation")},
    {"echo-area-newline", nullptr, N_("Accept (or force completion of) this line")},
    {"echo-area-quoted-insert", nullptr, N_("Insert next character verbatim")},
    {"echo-area-insert", nullptr, N_("Insert this character")},
    {"echo-area-tab-insert", nullptr, N_("Insert a TAB character")},
    {"echo-area-transpose-chars", nullptr, N_("Transpose characters at point")},
    {"echo-area-yank", nullptr, N_("Yank back the contents of the last kill")},
    {"echo-area-yank-pop", nullptr, N_("Yank back a previous kill")},
    {"echo-area-kill-line", nullptr, N_("Kill to the end of the line")},
    {"echo-area-backward-kill-line", nullptr, N_("Kill to the beginning of the line")},
    {"echo-area-kill-word", nullptr, N_("Kill the word following the cursor")},
    {"echo-area-backward-kill-word", nullptr, N_("Kill the word preceding the cursor")},
    {"echo-area-possible-completions", nullptr, N_("List possible completions")},
    {"echo-area-complete", nullptr, N_("Insert completion")},
    {"echo-area-scroll-completions-window", nullptr, N_("Scroll the completions window")},
    {"get-help-window", nullptr, N_("Display help message")},
    {"get-kivo-help-node", nullptr, N_("Visit Kivo node `(kivo)Help'")},
    {"describe-key", nullptr, N_("Print documentation for KEY")},
    {"where-is", nullptr, N_("Show what to type to execute a given command")},
    {"describe-command", nullptr, N_("Read the name of an Kivo command and describe it")},
    {"execute-command", nullptr, N_("Read a command name in the echo area and execute it")},
    {"set-screen-height", nullptr, N_("Set the height of the displayed window")},
    {"index-search", nullptr, N_("Look up a string in the index for this file")},
    {"next-index-match", nullptr,
     N_("Go to the next matching index item from the last `\\[index-search]' command")},
    {"index-apropos", nullptr,
     N_("Grovel all known kivo file's indices for a string and build a menu")},
    {"virtual-index", nullptr, N_("List all matches of a string in the index")},
    {"list-visited-nodes", nullptr,
     N_("Make a window containing a menu of all of the currently visited nodes")},
    {"select-visited-node", nullptr,
     N_("Select a node which has been previously visited in a visible window")},
    {"show-footnotes", nullptr,
     N_("Show the footnotes associated with this node in another window")},
    {"describe-variable", nullptr, N_("Explain the use of a variable")},
    {"set-variable", nullptr, N_("Set the value of an Kivo variable")},
};

constexpr bool rows_follow_the_command_names()
{
  if (std::size(command_rows) != kivo_command_names.size())
    return false;
  for (size_t row = 0; row < kivo_command_names.size(); row++)
    if (std::string_view(command_rows[row].name) != kivo_command_names[row])
      return false;
  return true;
}
static_assert(rows_follow_the_command_names(), "the command table and the command names differ");

// One instance per row, so that each command keeps a function of its own,
// which the dispatcher compares, and names itself.
template <size_t row>
void kivo_command_not_available(WINDOW *, int, unsigned char)
{
  kivo_error(_("The command `%s' is not available yet."), function_doc_array[row].func_name);
}

constexpr VFunction built_or(VFunction func, VFunction stand_in)
{
  return func ? func : stand_in;
}

template <size_t... row>
constexpr std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> build_table(std::index_sequence<row...>)
{
  return {{{built_or(command_rows[row].func, kivo_command_not_available<row>), kivo_command_names[row],
            nullptr, command_rows[row].doc}...,
           {}}};
}

}  // namespace

constinit std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> function_doc_array =
    build_table(std::make_index_sequence<KIVO_COMMAND_COUNT>{});

KivoCommand *command_of_action(unsigned code)
{
  return code < KIVO_COMMAND_COUNT ? &function_doc_array[code] : nullptr;
}
