// Following a path of menu labels, as the command line or menu-sequence
// gives it.
#include "session-goto.h"

#include <cstdlib>
#include <cstring>

#include "echo-area.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-path.h"
#include "man.h"
#include "mbstring.h"
#include "session-error.h"
#include "session-history.h"
#include "session-window.h"
#include "window.h"
#include "xalloc.h"

char *first_arg = nullptr;

void session_goto_reset_first_arg()
{
  free(first_arg);
  first_arg = nullptr;
}

namespace {

enum class prefix_pick { first, last };

// The entry labelled ARG exactly, else in another letter case, else the
// first or the last whose label begins with ARG in any letter case.
REFERENCE *menu_entry_matching(const char *arg, const reference_list &menu, prefix_pick pick)
{
  if (REFERENCE *entry = kivo_get_labeled_reference(arg, menu))
    return entry;
  for (REFERENCE *entry : menu)
    if (mbscasecmp(entry->label, arg) == 0)
      return entry;
  size_t length = mbslen(arg);
  REFERENCE *found = nullptr;
  for (REFERENCE *entry : menu) {
    if (mbsncasecmp(entry->label, arg, length) == 0)
      found = entry;
    if (found && pick == prefix_pick::first)
      break;
  }
  return found;
}

// The first argument of the run may name a document file instead.
NODE *node_of_document_file(const char *arg)
{
  NODE *node = kivo_get_node(arg, nullptr, PN_DEFAULT);
  if (node)
    add_file_directory_to_path(arg);
  else
    node = make_manpage_node(arg);
  return node;
}

NODE *node_of_entry(const REFERENCE *entry, const NODE *current, const char *first)
{
  const char *filename = entry->filename ? entry->filename : node_document(current);
  NODE *node = kivo_get_node(filename, entry->nodename, PN_VERBATIM);
  if (!node && first)
    node = make_manpage_node(first);
  // "* guide::" may name a document whose Top has no entry of its own.
  if (!node && entry->nodename && strcmp(entry->nodename, entry->label) == 0)
    node = kivo_get_node(entry->label, "Top", PN_DEFAULT);
  return node;
}

}  // namespace

NODE *kivo_follow_menus(NODE *initial_node, char **menus, NODE **err_node)
{
  if (err_node)
    *err_node = nullptr;
  NODE *node = initial_node;
  for (char **menu_arg = menus; menu_arg && *menu_arg; menu_arg++) {
    const char *arg = *menu_arg;
    if (*arg == ' ')
      arg++;
    bool is_first_arg = false;
    if (!first_arg) {
      first_arg = xstrdup(arg);
      is_first_arg = true;
    }

    NODE *error = nullptr;
    const reference_list menu = kivo_menu_of_node(node);
    NODE *next = nullptr;
    if (menu.empty()) {
      if (is_first_arg)
        next = make_manpage_node(arg);
      if (!next)
        error = format_message_node(_("No menu in node `%s'."), node_printed_rep(node).c_str());
    } else if (REFERENCE *entry = menu_entry_matching(arg, menu, prefix_pick::first)) {
      next = node_of_entry(entry, node, is_first_arg ? arg : nullptr);
      if (!next)
        error = format_message_node(_("Unable to find node referenced by `%s' in `%s'."),
                                    entry->label, node_printed_rep(node).c_str());
    } else {
      if (is_first_arg)
        next = node_of_document_file(arg);
      if (!next)
        error = format_message_node(_("No menu item `%s' in node `%s'."), arg,
                                    node_printed_rep(node).c_str());
    }

    if (!next) {
      if (err_node)
        *err_node = error;
      else
        free_message_node(error);
      return node;
    }
    release_node(node);
    node = next;
  }
  return node;
}

growable_array<char *> split_list_of_nodenames(char *str)
{
  growable_array<char *> items(10);
  items.push_back(str);
  for (size_t at = 0; str[at]; at++) {
    if (str[at + 1] != ',')
      continue;
    str[at + 1] = '\0';
    items.push_back(str + at + 2);
    // What follows the cut is read from the byte after it.
    at++;
  }
  return items;
}

REFERENCE *entry_in_menu(const char *arg, const reference_list &menu, int exact)
{
  if (exact)
    return kivo_get_labeled_reference(arg, menu);
  return menu_entry_matching(arg, menu, prefix_pick::last);
}

void kivo_menu_sequence(WINDOW *window, int, unsigned char)
{
  const owned_cstring line = read_node_name(window, _("Follow menus: "), nullptr);
  if (!line)
    return;
  // The read leaves the window it was asked for active again, unless that
  // window went meanwhile.
  window = active_window;
  if (*line) {
    NODE *start = kivo_get_node(nullptr, nullptr, PN_DEFAULT);
    if (!start && window->node && node_document(window->node))
      start = kivo_get_node(node_document(window->node), "Top", PN_DEFAULT);
    if (!start) {
      kivo_error(msg_cant_find_node, "Top");
    } else {
      NODE *error = nullptr;
      NODE *reached = kivo_follow_menus(start, split_list_of_nodenames(line.get()).data(), &error);
      if (error) {
        kivo_error("%.*s", static_cast<int>(error->nodelen - 1), error->contents);
        free_message_node(error);
        release_node(reached);
      } else {
        kivo_set_node_of_window(1, window, reached);
      }
    }
  }
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}
