// Index apropos: the entries of every document's indices that contain a
// string, shown as a menu in a window of their own.
#include <string>

#include "echo-area-read.h"
#include "echo-area.h"
#include "gc.h"
#include "i18n.h"
#include "indices.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-index.h"
#include "window.h"

char apropos_list_nodename[] = "*Apropos*";

namespace {

constexpr int target_column = 40;

// The menu of MATCHES, in a node whose text the collection frees.
NODE *apropos_node(const char *string, const reference_list &matches)
{
  initialize_message_buffer();
  printf_to_message_buffer(_("\n* Menu: Nodes whose indices contain `%s':\n"), string);
  for (const REFERENCE *entry : matches) {
    const char *file = entry->filename ? entry->filename : "";
    std::string line = "* " + std::string(entry->label) + " [" + file + "]: ";
    pad_to(target_column, line);
    printf_to_message_buffer("%s(%s)%s.\n", line.c_str(), file,
                             entry->nodename ? entry->nodename : "");
  }
  NODE *node = message_buffer_to_node();
  add_gcable_pointer(node->contents);
  name_internal_node(node, apropos_list_nodename);
  // Treated as a document's node: its menu is followed as such.
  node->flags &= ~NF_INTERNAL;
  return node;
}

// The window after WINDOW, else one split off from it, else WINDOW itself.
WINDOW *apropos_window(WINDOW *window)
{
  if (window->next)
    return window->next;
  WINDOW *made = window_split_off(window, nullptr);
  return made ? made : window;
}

}  // namespace

void kivo_index_apropos(WINDOW *window, int, unsigned char)
{
  const owned_cstring line = kivo_read_in_echo_area(window, _("Index apropos: "));
  window = active_window;
  if (!line) {
    kivo_abort_key(window, 0, 0);
    return;
  }
  if (!*line)
    return;
  const reference_list matches = apropos_in_all_indices(line.get(), 1);
  if (matches.empty()) {
    kivo_error(_("No available kivo files have `%s' in their indices."), line.get());
    return;
  }
  NODE *node = apropos_node(line.get(), matches);
  set_remembered_pagetop_and_point(window);
  WINDOW *shown_in = apropos_window(window);
  shown_in->flags |= WF_TRUNCATE;
  window_set_node_of_window(shown_in, node);
  remember_window_and_node(shown_in, node);
  active_window = shown_in;
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}
