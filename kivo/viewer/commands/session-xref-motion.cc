// Moving the cursor between the references of a node, and on through the
// document.
#include "session-xref-motion.h"

#include <cstring>

#include "kivo-messages.h"
#include "man.h"
#include "session-error.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-traversal.h"
#include "window.h"

namespace {

// Where a menu entry or a cross reference was found; -1: none.
struct references_found {
  long menu = -1;
  long xref = -1;

  bool any() const { return menu != -1 || xref != -1; }
  // The nearer one in direction DIR: a menu entry's '*' follows the newline
  // of its match.
  long target(int dir) const
  {
    if (menu != -1 && (xref == -1 || (dir > 0 ? menu < xref : menu > xref)))
      return menu + 1;
    return xref;
  }
};

long search_literally(const char *string, NODE *node, long from, int dir)
{
  return kivo_search_in_node(string, node, from, nullptr, dir, 0, 0);
}

// The line "* Menu:" itself is no entry.
long menu_entry_from(NODE *node, long from, int dir)
{
  static constexpr char menu_line[] = "\n* Menu:";
  long at = search_literally("\n* ", node, from, dir);
  if (at != -1 && strncmp(node->contents + at, menu_line, sizeof menu_line - 1) == 0)
    at = search_literally("\n* ", node, at + dir, dir);
  return at;
}

long xref_from(NODE *node, long from, int dir, bool manpage_references)
{
  long at = search_literally("*Note", node, from, dir);
  if (at == -1 && manpage_references && (node->flags & NF_MANPAGE))
    at = locate_manpage_xref(node, from, dir);
  return at;
}

// The references nearest FROM in direction DIR.
references_found references_from(NODE *node, long from, int dir, bool manpage_references)
{
  return {menu_entry_from(node, from, dir), xref_from(node, from, dir, manpage_references)};
}

// Moves to the next reference in direction DIR, going on through the
// document while nodes have none. The walk ends at a move that failed or
// went nowhere, and at a node it passed already: such a node has nothing
// either, but for the one it started from, whose references may all lie
// behind the cursor, and which is searched once more from its edge.
void move_to_reference(WINDOW *window, int dir)
{
  visited_nodes start, passed;
  start.visit(window->node);
  bool back_at_start = false;
  while (kivo_move_to_xref(window, 1, 0, dir) == 1 && !back_at_start) {
    // A report from before must not read as the failure of this move.
    kivo_error_was_printed = 0;
    visited_nodes left;
    left.visit(window->node);
    const int failed = dir > 0 ? forward_move_node_structure(window, kivo_scroll_behaviour)
                               : backward_move_node_structure(window, kivo_scroll_behaviour);
    if (failed || kivo_error_was_printed || left.contains(window->node))
      return;
    if (start.contains(window->node))
      back_at_start = true;
    else if (!passed.visit(window->node))
      return;
    const window_index line = window_line_of_point(window);
    move_to_new_line(line, dir > 0 ? 0 : window->line_count - 1, window);
  }
}

}  // namespace

int kivo_move_to_xref(WINDOW *window, int, unsigned char, int dir)
{
  NODE *node = window->node;
  const references_found first = references_from(node, dir > 0 ? 0 : node->nodelen, dir, true);
  if (!first.any()) {
    if (!cursor_movement_scrolls_p)
      kivo_error("%s", msg_no_xref_node);
    return cursor_movement_scrolls_p;
  }
  const references_found next = references_from(node, window->point + dir, dir, first.xref != -1);
  long target;
  if (next.any())
    target = next.target(dir);
  else if (cursor_movement_scrolls_p)
    return 1;
  else
    target = first.target(dir);
  window->point = target;
  window_adjust_pagetop(window);
  window->flags |= WF_REDRAW;
  return 0;
}

void kivo_move_to_next_xref(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_move_to_prev_xref(window, -count, key);
    return;
  }
  move_to_reference(window, 1);
}

void kivo_move_to_prev_xref(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_move_to_next_xref(window, -count, key);
    return;
  }
  move_to_reference(window, -1);
}
