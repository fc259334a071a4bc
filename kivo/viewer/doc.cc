// The command table.
#include "doc.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "echo-area-complete.h"
#include "echo-area-edit.h"
#include "footnotes.h"
#include "i18n.h"
#include "nodemenu.h"
#include "session-describe.h"
#include "session-dispatch.h"
#include "session-dump.h"
#include "session-error.h"
#include "session-execute.h"
#include "session-goto.h"
#include "session-help.h"
#include "session-history.h"
#include "session-index.h"
#include "session-isearch.h"
#include "session-motion.h"
#include "session-search.h"
#include "session-references.h"
#include "session-traversal.h"
#include "session-variables.h"
#include "session-window.h"
#include "session-xref-motion.h"

namespace {

// Builds the table that turns an action code into a command, and does so at compile time. The rows
// written here pair a name with a documentation string and a function; a compile-time check
// compares their names, one by one, with the shared name list. Only after that are the rows
// expanded into the public array, which adds an empty key list to each command and a null row at
// the end. At run time a lookup by code is a bounds check and an index. A new command therefore
// needs an entry at the same position in both the name list and the rows.
struct command_row {
  // Serves the compile-time check alone. The finished table takes its name pointer from the shared
  // list instead, so this spelling has to match that list character for character but is not what
  // other code sees in func_name.
  const char *name;
  // N_ marks the string for the translators and leaves the English literal as it is, which keeps
  // the row a constant expression; a call that looked up the translation could not stand here. A
  // key reference such as \[index-search] is written with two backslashes in the source, so that
  // one reaches the string.
  const char *doc;
  // Has to be a real function in each row. Walks over the finished table stop at the first null
  // func, so a null here would hide that command and those after it from such a walk.
  VFunction func;
};

// In action-code order, spelling each name so that a row cannot slip onto
// another command's code unnoticed.
constexpr command_row command_rows[] = {
    {"next-line", N_("Move down to the next line"), kivo_next_line},
    {"prev-line", N_("Move up to the previous line"), kivo_prev_line},
    {"end-of-line", N_("Move to the end of the line"), kivo_end_of_line},
    {"beginning-of-line", N_("Move to the start of the line"), kivo_beginning_of_line},
    {"forward-char", N_("Move forward a character"), kivo_forward_char},
    {"backward-char", N_("Move backward a character"), kivo_backward_char},
    {"forward-word", N_("Move forward a word"), kivo_forward_word},
    {"backward-word", N_("Move backward a word"), kivo_backward_word},
    {"global-next-node", N_("Move forwards or down through node structure"),
     kivo_global_next_node},
    {"global-prev-node", N_("Move backwards or up through node structure"),
     kivo_global_prev_node},
    {"scroll-forward", N_("Scroll forward in this window"), kivo_scroll_forward},
    {"scroll-forward-set-window", N_("Scroll forward in this window and set default window size"),
     kivo_scroll_forward_set_window},
    {"scroll-forward-page-only", N_("Scroll forward in this window staying within node"),
     kivo_scroll_forward_page_only},
    {"scroll-forward-page-only-set-window",
     N_("Scroll forward in this window staying within node and set default window size"),
     kivo_scroll_forward_page_only_set_window},
    {"scroll-backward", N_("Scroll backward in this window"), kivo_scroll_backward},
    {"scroll-backward-set-window",
     N_("Scroll backward in this window and set default window size"),
     kivo_scroll_backward_set_window},
    {"scroll-backward-page-only", N_("Scroll backward in this window staying within node"),
     kivo_scroll_backward_page_only},
    {"scroll-backward-page-only-set-window",
     N_("Scroll backward in this window staying within node and set default window size"),
     kivo_scroll_backward_page_only_set_window},
    {"beginning-of-node", N_("Move to the start of this node"), kivo_beginning_of_node},
    {"end-of-node", N_("Move to the end of this node"), kivo_end_of_node},
    {"down-line", N_("Scroll down by lines"), kivo_down_line},
    {"up-line", N_("Scroll up by lines"), kivo_up_line},
    {"scroll-half-screen-down", N_("Scroll down by half screen size"),
     kivo_scroll_half_screen_down},
    {"scroll-half-screen-up", N_("Scroll up by half screen size"), kivo_scroll_half_screen_up},
    {"next-window", N_("Select the next window"), kivo_next_window},
    {"prev-window", N_("Select the previous window"), kivo_prev_window},
    {"split-window", N_("Split the current window"), kivo_split_window},
    {"delete-window", N_("Delete the current window"), kivo_delete_window},
    {"keep-one-window", N_("Delete all other windows"), kivo_keep_one_window},
    {"scroll-other-window", N_("Scroll the other window"), kivo_scroll_other_window},
    {"scroll-other-window-backward",
     N_("Scroll the other window backward"), kivo_scroll_other_window_backward},
    {"grow-window", N_("Grow (or shrink) this window"), kivo_grow_window},
    {"tile-windows",
     N_("Divide the available screen space among the visible windows"), kivo_tile_windows},
    {"toggle-wrap",
     N_("Toggle the state of line wrapping in the current window"), kivo_toggle_wrap},
    {"toggle-regexp",
     N_("Toggle the usage of regular expressions in searches"), kivo_toggle_regexp},
    {"next-node", N_("Select the Next node"), kivo_next_node},
    {"prev-node", N_("Select the Prev node"), kivo_prev_node},
    {"up-node", N_("Select the Up node"), kivo_up_node},
    {"last-node", N_("Select the last node in this file"), kivo_last_node},
    {"first-node", N_("Select the first node in this file"), kivo_first_node},
    {"last-menu-item", N_("Select the last item in this node's menu"), kivo_last_menu_item},
    {"menu-digit", N_("Select this menu item"), kivo_menu_digit},
    {"menu-item", N_("Read a menu item and select its node"), kivo_menu_item},
    {"xref-item", N_("Read a footnote or cross reference and select its node"), kivo_xref_item},
    {"find-menu", N_("Move to the start of this node's menu"), kivo_find_menu},
    {"visit-menu", N_("Visit as many menu items at once as possible"), kivo_visit_menu},
    {"goto-node", N_("Read a node name and select it"), kivo_goto_node},
    {"menu-sequence",
     N_("Read a list of menus starting from dir and follow them"), kivo_menu_sequence},
    {"goto-invocation-node",
     N_("Find the node describing program invocation"), kivo_goto_invocation_node},
    {"man", N_("Read a manpage reference and select it"), kivo_man},
    {"top-node", N_("Select the node `Top' in this file"), kivo_top_node},
    {"dir-node", N_("Select the node `(dir)'"), kivo_dir_node},
    {"history-node", N_("Select the most recently selected node"), kivo_history_node},
    {"kill-node", N_("Kill this node"), kivo_kill_node},
    {"view-file", N_("Read the name of a file and select it"), kivo_view_file},
    {"print-node",
     N_("Pipe the contents of this node through KIVO_PRINT_COMMAND"), kivo_print_node},
    {"search-case-sensitively", N_("Read a string and search for it case-sensitively"),
     kivo_search_case_sensitively},
    {"search", N_("Read a string and search for it"), kivo_search},
    {"search-backward", N_("Read a string and search backward for it"), kivo_search_backward},
    {"search-next", N_("Repeat last search in the same direction"), kivo_search_next},
    {"search-previous", N_("Repeat last search in the reverse direction"),
     kivo_search_previous},
    {"isearch-forward", N_("Search interactively for a string as you type it"), isearch_forward},
    {"isearch-backward", N_("Search interactively for a string as you type it"),
     isearch_backward},
    {"move-to-prev-xref", N_("Move to the previous cross reference"), kivo_move_to_prev_xref},
    {"move-to-next-xref", N_("Move to the next cross reference"), kivo_move_to_next_xref},
    {"select-reference-this-line", N_("Select reference or menu item appearing on this line"),
     kivo_select_reference_this_line},
    {"abort-key", N_("Cancel current operation"), kivo_abort_key},
    {"move-to-window-line", N_("Move the cursor to a specific line of the window"),
     kivo_move_to_window_line},
    {"redraw-display", N_("Redraw the display"), kivo_redraw_display},
    {"quit", N_("Quit using Kivo"), kivo_quit},
    {"do-lowercase-version", N_("Run command bound to this key's lowercase variant"),
     kivo_do_lowercase_version},
    {"add-digit-to-numeric-arg", N_("Add this digit to the current numeric argument"),
     kivo_add_digit_to_numeric_arg},
    {"universal-argument", N_("Start (or multiply by 4) the current numeric argument"),
     kivo_universal_argument},
    {"numeric-arg-digit-loop", N_("Internally used by \\[universal-argument]"),
     kivo_numeric_arg_digit_loop},
    {"echo-area-forward", N_("Move forward a character"), ea_forward},
    {"echo-area-backward", N_("Move backward a character"), ea_backward},
    {"echo-area-beg-of-line", N_("Move to the start of this line"), ea_beg_of_line},
    {"echo-area-end-of-line", N_("Move to the end of this line"), ea_end_of_line},
    {"echo-area-forward-word", N_("Move forward a word"), ea_forward_word},
    {"echo-area-backward-word", N_("Move backward a word"), ea_backward_word},
    {"echo-area-delete", N_("Delete the character under the cursor"), ea_delete},
    {"echo-area-rubout", N_("Delete the character behind the cursor"), ea_rubout},
    {"echo-area-abort", N_("Cancel or quit operation"), ea_abort},
    {"echo-area-newline", N_("Accept (or force completion of) this line"), ea_newline},
    {"echo-area-quoted-insert", N_("Insert next character verbatim"), ea_quoted_insert},
    {"echo-area-insert", N_("Insert this character"), ea_insert},
    {"echo-area-tab-insert", N_("Insert a TAB character"), ea_tab_insert},
    {"echo-area-transpose-chars", N_("Transpose characters at point"), ea_transpose_chars},
    {"echo-area-yank", N_("Yank back the contents of the last kill"), ea_yank},
    {"echo-area-yank-pop", N_("Yank back a previous kill"), ea_yank_pop},
    {"echo-area-kill-line", N_("Kill to the end of the line"), ea_kill_line},
    {"echo-area-backward-kill-line", N_("Kill to the beginning of the line"),
     ea_backward_kill_line},
    {"echo-area-kill-word", N_("Kill the word following the cursor"), ea_kill_word},
    {"echo-area-backward-kill-word", N_("Kill the word preceding the cursor"),
     ea_backward_kill_word},
    {"echo-area-possible-completions", N_("List possible completions"), ea_possible_completions},
    {"echo-area-complete", N_("Insert completion"), ea_complete},
    {"echo-area-scroll-completions-window", N_("Scroll the completions window"),
     ea_scroll_completions_window},
    {"get-help-window", N_("Display help message"), kivo_get_help_window},
    {"get-kivo-help-node", N_("Visit Kivo node `(kivo)Help'"), kivo_get_kivo_help_node},
    {"describe-key", N_("Print documentation for KEY"), describe_key},
    {"where-is", N_("Show what to type to execute a given command"), kivo_where_is},
    {"describe-command", N_("Read the name of an Kivo command and describe it"),
     describe_command},
    {"execute-command", N_("Read a command name in the echo area and execute it"),
     kivo_execute_command},
    {"set-screen-height", N_("Set the height of the displayed window"), set_screen_height},
    {"index-search", N_("Look up a string in the index for this file"), kivo_index_search},
    {"next-index-match",
     N_("Go to the next matching index item from the last `\\[index-search]' command"),
     kivo_next_index_match},
    {"index-apropos", N_("Grovel all known kivo file's indices for a string and build a menu"),
     kivo_index_apropos},
    {"virtual-index", N_("List all matches of a string in the index"), kivo_virtual_index},
    {"list-visited-nodes",
     N_("Make a window containing a menu of all of the currently visited nodes"),
     list_visited_nodes},
    {"select-visited-node",
     N_("Select a node which has been previously visited in a visible window"),
     select_visited_node},
    {"show-footnotes",
     N_("Show the footnotes associated with this node in another window"), kivo_show_footnotes},
    {"describe-variable", N_("Explain the use of a variable"), describe_variable},
    {"set-variable", N_("Set the value of an Kivo variable"), set_variable},
};

// Compares the two lists position by position while compiling, since a row's position is its
// action code. If "next-line" and "prev-line" changed places here but not in the shared list, row
// 0 would already differ and the result would be false. Only names are compared: the function and
// the documentation on a row have to be matched to its name by hand.
constexpr bool rows_follow_the_command_names()
{
  // The lengths are compared first because the loop below is bounded by the name list and indexes
  // the rows with the same number. A missing or surplus row ends the check here, before an index
  // could run past the shorter list.
  if (std::size(command_rows) != kivo_command_names.size())
    return false;
  // Wrapping the row's name in a string_view makes the comparison one of characters. Two plain
  // char pointers would be compared by address, which says nothing about the spelling and is of no
  // use in a constant expression.
  for (size_t row = 0; row < kivo_command_names.size(); row++)
    if (std::string_view(command_rows[row].name) != kivo_command_names[row])
      return false;
  // Reached only when the lengths agree and no position differed, so from here on an index means
  // the same command in both lists.
  return true;
}
// Stops the build when a command is added, removed or moved in one list only. Without it the key
// files' codes would quietly run a neighbouring command, because nothing at run time compares
// names with codes.
static_assert(rows_follow_the_command_names(), "the command table and the command names differ");

// The index sequence supplies the numbers 0 up to one less than the command count as the pack
// "row", and the expansion below writes one initializer for each. The array is one longer than the
// sequence, which leaves the place for the closing null row.
template <size_t... row>
constexpr std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> build_table(std::index_sequence<row...>)
{
  // The values follow the field order of KivoCommand: function, name, keys, documentation. They
  // are positional, so reordering the fields of that struct means reordering them here. The outer
  // braces belong to std::array and to the plain array inside it. Keys start as null because no
  // sequence is bound yet, and the empty braces at the end take the default member values, all
  // null, which gives the row that ends a walk.
  return {{{command_rows[row].func, kivo_command_names[row], nullptr, command_rows[row].doc}...,
           {}}};
}

}  // namespace

// constinit demands that the table be filled in before any dynamic initialization runs, so
// constructors and initializers of other globals can already use it. Unlike constexpr it leaves
// the array writable, which the key maps need in order to hang their key sequences on the rows.
// Rows do not move during the run, so pointers to them stay valid.
constinit std::array<KivoCommand, KIVO_COMMAND_COUNT + 1> function_doc_array =
    build_table(std::make_index_sequence<KIVO_COMMAND_COUNT>{});

// Gives a pointer into the global table, not a copy, so the caller must not free it, and a change
// made through it is seen by everyone who uses that row. Code 0 yields "next-line" and code 1
// "prev-line".
KivoCommand *command_of_action(unsigned code)
{
  // The comparison is with the command count, not with the size of the array, so the closing null
  // row is never handed out: with 113 commands, code 112 gives "set-variable" and 113 gives null.
  // The code is unsigned, so a negative number passed in arrives as a huge one and also gives
  // null.
  return code < KIVO_COMMAND_COUNT ? &function_doc_array[code] : nullptr;
}
