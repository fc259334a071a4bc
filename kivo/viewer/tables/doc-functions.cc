// What each command of the table runs, by action code.
#include "doc-functions.h"

#include <cstddef>

#include "doc.h"
#include "echo-area-complete.h"
#include "echo-area-edit.h"
#include "footnotes.h"
#include "nodemenu.h"
#include "session-describe.h"
#include "session-dispatch.h"
#include "session-dump.h"
#include "session-execute.h"
#include "session-goto.h"
#include "session-help.h"
#include "session-history-kill.h"
#include "session-history.h"
#include "session-index.h"
#include "session-isearch.h"
#include "session-motion.h"
#include "session-references.h"
#include "session-search.h"
#include "session-traversal.h"
#include "session-variables.h"
#include "session-window.h"
#include "session-xref-motion.h"

namespace {

// Pairs a command's name with its function. The name serves the compile-time check below and
// whoever edits the table; install_command_functions copies func alone and finds it by position.
// Both fields point at things that last as long as the program, so a row owns nothing and can be a
// compile-time constant.
struct function_row {
  // Has to be spelled as the command table spells it, since these rows are checked against the
  // command names; a command renamed there has to be renamed here too.
  const char *name;
  // Each function in the table must convert to this one pointer type, so a command with other
  // parameters stops the build at its row. describe_variable and set_variable, for example, take a
  // window, an int and an unsigned char and return nothing.
  VFunction func;
};

// The order carries meaning: a row's index is the index its function is installed under. Row 0,
// next-line, puts kivo_next_line into function_doc_array[0], and row 4, forward-char, puts
// kivo_forward_char into function_doc_array[4]. A row inserted in the middle shifts all the later
// ones, so a new command goes at the same place here and in the command table. The function's name
// does not follow from the command's by one rule: most start with kivo_, the echo-area- commands
// with ea_, and a few, such as isearch_forward and describe_key, have no prefix.
constexpr function_row function_rows[] = {
    {"next-line", kivo_next_line},
    {"prev-line", kivo_prev_line},
    {"end-of-line", kivo_end_of_line},
    {"beginning-of-line", kivo_beginning_of_line},
    {"forward-char", kivo_forward_char},
    {"backward-char", kivo_backward_char},
    {"forward-word", kivo_forward_word},
    {"backward-word", kivo_backward_word},
    {"global-next-node", kivo_global_next_node},
    {"global-prev-node", kivo_global_prev_node},
    {"scroll-forward", kivo_scroll_forward},
    {"scroll-forward-set-window", kivo_scroll_forward_set_window},
    {"scroll-forward-page-only", kivo_scroll_forward_page_only},
    {"scroll-forward-page-only-set-window", kivo_scroll_forward_page_only_set_window},
    {"scroll-backward", kivo_scroll_backward},
    {"scroll-backward-set-window", kivo_scroll_backward_set_window},
    {"scroll-backward-page-only", kivo_scroll_backward_page_only},
    {"scroll-backward-page-only-set-window", kivo_scroll_backward_page_only_set_window},
    {"beginning-of-node", kivo_beginning_of_node},
    {"end-of-node", kivo_end_of_node},
    {"down-line", kivo_down_line},
    {"up-line", kivo_up_line},
    {"scroll-half-screen-down", kivo_scroll_half_screen_down},
    {"scroll-half-screen-up", kivo_scroll_half_screen_up},
    {"next-window", kivo_next_window},
    {"prev-window", kivo_prev_window},
    {"split-window", kivo_split_window},
    {"delete-window", kivo_delete_window},
    {"keep-one-window", kivo_keep_one_window},
    {"scroll-other-window", kivo_scroll_other_window},
    {"scroll-other-window-backward", kivo_scroll_other_window_backward},
    {"grow-window", kivo_grow_window},
    {"tile-windows", kivo_tile_windows},
    {"toggle-wrap", kivo_toggle_wrap},
    {"toggle-regexp", kivo_toggle_regexp},
    {"next-node", kivo_next_node},
    {"prev-node", kivo_prev_node},
    {"up-node", kivo_up_node},
    {"last-node", kivo_last_node},
    {"first-node", kivo_first_node},
    {"last-menu-item", kivo_last_menu_item},
    {"menu-digit", kivo_menu_digit},
    {"menu-item", kivo_menu_item},
    {"xref-item", kivo_xref_item},
    {"find-menu", kivo_find_menu},
    {"visit-menu", kivo_visit_menu},
    {"goto-node", kivo_goto_node},
    {"menu-sequence", kivo_menu_sequence},
    {"goto-invocation-node", kivo_goto_invocation_node},
    {"man", kivo_man},
    {"top-node", kivo_top_node},
    {"dir-node", kivo_dir_node},
    {"history-node", kivo_history_node},
    {"kill-node", kivo_kill_node},
    {"view-file", kivo_view_file},
    {"print-node", kivo_print_node},
    {"search-case-sensitively", kivo_search_case_sensitively},
    {"search", kivo_search},
    {"search-backward", kivo_search_backward},
    {"search-next", kivo_search_next},
    {"search-previous", kivo_search_previous},
    {"isearch-forward", isearch_forward},
    {"isearch-backward", isearch_backward},
    {"move-to-prev-xref", kivo_move_to_prev_xref},
    {"move-to-next-xref", kivo_move_to_next_xref},
    {"select-reference-this-line", kivo_select_reference_this_line},
    {"abort-key", kivo_abort_key},
    {"move-to-window-line", kivo_move_to_window_line},
    {"redraw-display", kivo_redraw_display},
    {"quit", kivo_quit},
    {"do-lowercase-version", kivo_do_lowercase_version},
    {"add-digit-to-numeric-arg", kivo_add_digit_to_numeric_arg},
    {"universal-argument", kivo_universal_argument},
    {"numeric-arg-digit-loop", kivo_numeric_arg_digit_loop},
    {"echo-area-forward", ea_forward},
    {"echo-area-backward", ea_backward},
    {"echo-area-beg-of-line", ea_beg_of_line},
    {"echo-area-end-of-line", ea_end_of_line},
    {"echo-area-forward-word", ea_forward_word},
    {"echo-area-backward-word", ea_backward_word},
    {"echo-area-delete", ea_delete},
    {"echo-area-rubout", ea_rubout},
    {"echo-area-abort", ea_abort},
    {"echo-area-newline", ea_newline},
    {"echo-area-quoted-insert", ea_quoted_insert},
    {"echo-area-insert", ea_insert},
    {"echo-area-tab-insert", ea_tab_insert},
    {"echo-area-transpose-chars", ea_transpose_chars},
    {"echo-area-yank", ea_yank},
    {"echo-area-yank-pop", ea_yank_pop},
    {"echo-area-kill-line", ea_kill_line},
    {"echo-area-backward-kill-line", ea_backward_kill_line},
    {"echo-area-kill-word", ea_kill_word},
    {"echo-area-backward-kill-word", ea_backward_kill_word},
    {"echo-area-possible-completions", ea_possible_completions},
    {"echo-area-complete", ea_complete},
    {"echo-area-scroll-completions-window", ea_scroll_completions_window},
    {"get-help-window", kivo_get_help_window},
    {"get-kivo-help-node", kivo_get_kivo_help_node},
    {"describe-key", describe_key},
    {"where-is", kivo_where_is},
    {"describe-command", describe_command},
    {"execute-command", kivo_execute_command},
    {"set-screen-height", set_screen_height},
    {"index-search", kivo_index_search},
    {"next-index-match", kivo_next_index_match},
    {"index-apropos", kivo_index_apropos},
    {"virtual-index", kivo_virtual_index},
    {"list-visited-nodes", list_visited_nodes},
    {"select-visited-node", select_visited_node},
    {"show-footnotes", kivo_show_footnotes},
    {"describe-variable", describe_variable},
    {"set-variable", set_variable},
};
// Evaluated by the compiler, which needs function_rows to be constexpr. The installer does not
// look at names, so without this check two swapped rows would still build, and each of the two
// commands would do the other's work.
static_assert(rows_follow_the_command_names(function_rows),
              "the command functions and the command names differ");

}  // namespace

// Has to run before a command is called through the func fields it fills. It writes nothing but
// func, so the rest of each row stays as it was, and a second run stores the same pointers again.
void install_command_functions()
{
  // Counts to KIVO_COMMAND_COUNT, not to the length of function_rows, which comes from its
  // initialisers. The two must be equal: a smaller count would leave the last commands without
  // their functions, a larger one would read past the end of function_rows.
  for (size_t row = 0; row < KIVO_COMMAND_COUNT; row++)
    function_doc_array[row].func = function_rows[row].func;
}
