/*
 * Makes a menu of the nodes visited in the windows and either shows it or lets the user pick from
 * it. get_visited_nodes writes the menu as node text through the message buffer, from sorted lines
 * made by format_node_menu_line. list_visited_nodes puts that node in a window;
 * select_visited_node parses the same text back into menu entries, reads a choice with completion
 * and follows it. The lines must therefore stay valid menu entries: "* ", the name, "::".
 */
#include "nodemenu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "echo-area.h"
#include "gc.h"
#include "i18n.h"
#include "kivodoc.h"
#include "mbstring.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-references.h"
#include "window.h"

char nodemenu_nodename[] = "*Node Menu*";

namespace {

const char nodemenu_intro[] =
    N_("Here is the menu of nodes you have recently visited.\n"
       "Select one from this menu, or use `\\[history-node]' in another window.\n");
const char nodemenu_header_text[] =
    N_("\n* Menu:\n"
       "  (File)Node                        Lines   Size   Containing File\n"
       "  ----------                        -----   ----   ---------------");

// Counted from 0, these are where "Lines", "Size" and "Containing File" begin in the header text;
// header and columns have to change together.
constexpr int lines_column = 36, size_column = 44, file_column = 51;

bool is_list_itself(const NODE *node)
{
  return internal_kivo_node_p(node) && node->nodename &&
         strcmp(node->nodename, nodemenu_nodename) == 0;
}

// The lines' order: letter case aside.
bool compare_strings(const std::string &a, const std::string &b)
{
  return mbscasecmp(a.c_str(), b.c_str()) < 0;
}

std::vector<std::string> visited_lines(visited_node_filter filter)
{
  std::vector<std::string> lines;
  for (const KIVO_WINDOW *info : kivo_windows)
    for (NODE *node : info->nodes)
      if (!is_list_itself(node) && (!filter || filter(node)))
        lines.push_back(format_node_menu_line(node));
  // std::unique drops only equal neighbours, so the lines are sorted first.
  std::stable_sort(lines.begin(), lines.end(), compare_strings);
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

// Where the list goes: a window already showing it, else the next window,
// else the first, else a window split off the command's.
WINDOW *window_for_list(WINDOW *window)
{
  if (WINDOW *shown = get_internal_kivo_window(nodemenu_nodename))
    return shown;
  if (window->next)
    return window->next;
  if (window != windows)
    return windows;
  WINDOW *split = window_split_off(window, nullptr);
  return split ? split : window;
}

}  // namespace

std::string format_node_menu_line(const NODE *node)
{
  const char *name = node->nodename ? node->nodename : "";
  std::string line = "* ";
  // A node with no parent and an empty file name is listed by its name alone; others read like
  // "(manual)Top", with "dir" when no file part is left.
  if (!node->parent && node->filename && !*node->filename) {
    line += name;
  } else {
    const char *document = node_document(node);
    const char *file = document ? filename_non_directory(document) : "";
    line += "(" + std::string(*file ? file : "dir") + ")" + name;
  }
  line += "::";

  pad_to(lines_column, line);
  // A text with 3 newlines counts as 4 lines, whether or not anything follows the last one.
  long lines = 1 + std::count(node->contents, node->contents + node->nodelen, '\n');
  line += std::to_string(lines);
  pad_to(size_column, line);
  line += std::to_string(node->nodelen);
  if (node->filename && *node->filename) {
    pad_to(file_column, line);
    line += node->filename;
  }
  return line;
}

NODE *get_visited_nodes(visited_node_filter filter)
{
  if (!kivo_windows.data())
    return nullptr;
  std::vector<std::string> lines = visited_lines(filter);
  initialize_message_buffer();
  printf_to_message_buffer("%s", replace_in_documentation(_(nodemenu_intro), 0));
  printf_to_message_buffer("%s\n", _(nodemenu_header_text));
  for (const std::string &line : lines)
    printf_to_message_buffer("%s\n", line.c_str());
  NODE *list = message_buffer_to_node();
  // The collector takes care of the text from here on; the node itself is left to the caller.
  add_gcable_pointer(list->contents);
  return list;
}

void list_visited_nodes(WINDOW *window, int, unsigned char)
{
  // Saved first, since the list may end up replacing the node in this very window.
  set_remembered_pagetop_and_point(window);
  WINDOW *list_window = window_for_list(window);
  // Entries are long; a line each reads best.
  list_window->flags |= WF_TRUNCATE;
  NODE *list = get_visited_nodes(nullptr);
  if (!list)
    return;
  // By this name a later call finds the window again and is_list_itself leaves the list out of its
  // own lines.
  name_internal_node(list, nodemenu_nodename);
  window_set_node_of_window(list_window, list);
  remember_window_and_node(list_window, list);
  active_window = list_window;
}

void select_visited_node(WINDOW *window, int, unsigned char)
{
  NODE *list = get_visited_nodes(nullptr);
  if (!list)
    return;
  const reference_list entries = kivo_menu_of_node(list);
  // The text goes with the next collection.
  release_node(list);

  const owned_cstring line =
      kivo_read_completing_in_echo_area(window, _("Select visited node: "), entries.data());
  // Null is a cancelled read; an empty line is an answer that selects nothing.
  if (!line) {
    kivo_abort_key(active_window, 0, 0);
    return;
  }
  if (*line) {
    if (REFERENCE *entry = kivo_get_labeled_reference(line.get(), entries))
      kivo_select_reference(active_window, entry);
    else
      kivo_error(_("The reference disappeared! (%s)."), line.get());
  }
  // An error message just printed is left standing in the echo area.
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}
