// Moving through a document's structure.
#include "session-traversal.h"

#include <cstring>
#include <string>

#include "filesys.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "session-error.h"
#include "session-history.h"
#include "session-references.h"
#include "window.h"

int scroll_last_node = SCROLL_LAST_STOP;

void session_traversal_reset()
{
  scroll_last_node = SCROLL_LAST_STOP;
}

std::pair<std::string, std::string> visited_nodes::identity(const NODE *node)
{
  const char *document = node_document(node);
  return {document ? document : "", node->nodename ? node->nodename : ""};
}

bool visited_nodes::visit(const NODE *node)
{
  return seen_.insert(identity(node)).second;
}

bool visited_nodes::contains(const NODE *node) const
{
  return seen_.count(identity(node)) != 0;
}

namespace {

const char *no_more_nodes()
{
  return _("No more nodes within this document.");
}

// Each pointer is parsed right before it is used: every parse, a lookup's
// too, replaces the parse results.
void parse_next(const NODE *node)
{
  kivo_parse_label("Next:", node);
}

void parse_up(const NODE *node)
{
  kivo_parse_label("Up:", node);
}

bool parsed_pointer_named()
{
  return kivo_parsed_filename || kivo_parsed_nodename;
}

// A pointer that leads somewhere within the documents: a node, or a file
// that is no directory.
bool parsed_pointer_usable()
{
  return kivo_parsed_nodename || (kivo_parsed_filename && !is_dir_name(kivo_parsed_filename));
}

bool has_menu(NODE *node)
{
  return !kivo_menu_of_node(node).empty();
}

// Whether the first entry of the node's menu names NODENAME of the same
// file: the branch below the node leads there already.
bool menu_starts_with(NODE *node, const std::string &nodename)
{
  const reference_list menu = kivo_menu_of_node(node);
  return !menu.empty() && !menu[0]->filename && menu[0]->nodename && nodename == menu[0]->nodename;
}

// The result of following one pointer or entry, which SELECTED tells.
int selected_or_not_found(bool selected)
{
  return selected ? MOVED_ON : NODE_NOT_FOUND;
}

// Up until a node whose Next leads on. A climb that reaches the top (or a
// node it passed already) leaves the window and its history as they were;
// one stopped by a node that is not there leaves the window on the last
// node it reached.
int climb_to_next_branch(WINDOW *window)
{
  const KIVO_WINDOW *info = get_kivo_window_of_window(window);
  const int noted = info ? info->current : -1;
  visited_nodes passed;
  passed.visit(window->node);
  bool left = false;
  for (;;) {
    parse_up(window->node);
    if (!parsed_pointer_usable())
      break;
    if (!kivo_handle_pointer(_("Up"), window))
      return left ? MOVED_ON : NODE_NOT_FOUND;
    left = true;
    NODE *reached = window->node;
    if (!passed.visit(reached))
      break;
    parse_next(reached);
    if (!parsed_pointer_usable())
      continue;
    if (!kivo_parsed_filename) {
      const std::string next = kivo_parsed_nodename;
      if (menu_starts_with(reached, next))
        continue;
      parse_next(reached);
    }
    kivo_handle_pointer(_("Next"), window);
    return MOVED_ON;
  }
  return_to_history_entry(window, noted);
  kivo_error("%s", no_more_nodes());
  return NOWHERE_TO_GO;
}

int continuous_forward(WINDOW *window)
{
  NODE *node = window->node;
  if (last_node_p(node)) {
    if (scroll_last_node == SCROLL_LAST_TOP)
      return selected_or_not_found(kivo_parse_and_select("Top", window));
    if (scroll_last_node != SCROLL_LAST_SCROLL) {
      kivo_error("%s", no_more_nodes());
      return NOWHERE_TO_GO;
    }
  }
  if (has_menu(node))
    return selected_or_not_found(kivo_select_menu_digit(window, '1'));
  parse_next(node);
  if (parsed_pointer_usable())
    return selected_or_not_found(kivo_handle_pointer(_("Next"), window));
  return climb_to_next_branch(window);
}

// Down through the last entries of menus to the deepest; a menu leading
// back to a node passed on the way ends the descent there, and so does an
// entry that names no node (reported), the window keeping the last node it
// reached.
void descend_to_last_entry(WINDOW *window)
{
  visited_nodes passed;
  passed.visit(window->node);
  while (has_menu(window->node))
    if (!kivo_select_menu_digit(window, '0') || !passed.visit(window->node))
      return;
}

int continuous_backward(WINDOW *window)
{
  NODE *node = window->node;
  parse_prev_label(node);
  if (parsed_pointer_usable()) {
    // When Prev is the parent, the walk has been down its menu already.
    bool prev_is_up = false;
    if (kivo_parsed_nodename && !kivo_parsed_filename) {
      const std::string prev = kivo_parsed_nodename;
      parse_up(node);
      prev_is_up = kivo_parsed_nodename && !kivo_parsed_filename && prev == kivo_parsed_nodename;
      parse_prev_label(node);
    }
    if (!kivo_handle_pointer(_("Prev"), window))
      return NODE_NOT_FOUND;
    if (!prev_is_up)
      descend_to_last_entry(window);
    return MOVED_ON;
  }
  parse_up(node);
  if (parsed_pointer_usable())
    return selected_or_not_found(kivo_handle_pointer(_("Up"), window));
  kivo_error("%s", _("No `Prev' or `Up' for this node within this document."));
  return NOWHERE_TO_GO;
}

}  // namespace

int last_node_p(NODE *node)
{
  parse_next(node);
  if (parsed_pointer_usable())
    return 0;
  parse_up(node);
  if (!parsed_pointer_usable())
    return 1;
  // An Up naming only a file names that file's Top.
  return !kivo_parsed_nodename || strcmp(kivo_parsed_nodename, "Top") == 0;
}

int forward_move_node_structure(WINDOW *window, int behaviour)
{
  switch (behaviour) {
  case SCROLL_PAGE_ONLY:
    kivo_error("%s", msg_at_node_bottom);
    return NOWHERE_TO_GO;
  case SCROLL_NEXT_ONLY:
    parse_next(window->node);
    if (!parsed_pointer_named()) {
      kivo_error(msg_no_pointer, _("Next"));
      return NOWHERE_TO_GO;
    }
    return selected_or_not_found(kivo_handle_pointer(_("Next"), window));
  case SCROLL_CONTINUOUS:
    return continuous_forward(window);
  default:
    return kivo_error_was_printed ? NOWHERE_TO_GO : MOVED_ON;
  }
}

int backward_move_node_structure(WINDOW *window, int behaviour)
{
  switch (behaviour) {
  case SCROLL_PAGE_ONLY:
    kivo_error("%s", msg_at_node_top);
    return NOWHERE_TO_GO;
  case SCROLL_NEXT_ONLY:
    parse_prev_label(window->node);
    if (!parsed_pointer_named()) {
      kivo_error("%s", _("No `Prev' for this node."));
      return NOWHERE_TO_GO;
    }
    return selected_or_not_found(kivo_handle_pointer(_("Prev"), window));
  case SCROLL_CONTINUOUS:
    return continuous_backward(window);
  default:
    return MOVED_ON;
  }
}

void kivo_global_next_node(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_global_prev_node(window, -count, key);
    return;
  }
  // A count that would go round a circle of nodes ends where it comes round.
  visited_nodes passed;
  passed.visit(window->node);
  while (count-- > 0 && !kivo_error_was_printed)
    if (forward_move_node_structure(window, SCROLL_CONTINUOUS) || !passed.visit(window->node))
      break;
}

void kivo_global_prev_node(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_global_next_node(window, -count, key);
    return;
  }
  visited_nodes passed;
  passed.visit(window->node);
  while (count-- > 0 && !kivo_error_was_printed)
    if (backward_move_node_structure(window, SCROLL_CONTINUOUS) || !passed.visit(window->node))
      break;
}
