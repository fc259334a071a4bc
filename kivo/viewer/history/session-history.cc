/*
 * Keeps, for each window, the node records it has shown, and frees a record once no history entry
 * points at it. Records carry no count of their holders: holding is found by scanning the
 * histories, so an entry is emptied or cut before its record is offered for release. Commands add
 * nodes through kivo_set_node_of_window, which saves the old position, shows the node and then
 * records it, in that order. Going back and killing a node cut entries from the end instead, so
 * the entry shown stays the last. Hooks tell the layers above of nodes shown, records freed and
 * windows forgotten.
 */
#include "session-history.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "echo-area.h"
#include "i18n.h"
#include "invariant.h"
#include "lasting.h"
#include "man.h"
#include "nodes-hooks.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "window.h"

growable_array<KIVO_WINDOW *, kivo_window_records> &kivo_windows =
    lasting<growable_array<KIVO_WINDOW *, kivo_window_records>>(10);

namespace {

// The hooks start out pointing at these two, so they can be called without a test for null.
void tell_nobody_of_window(WINDOW *) {}
void tell_nobody_of_node(const NODE *) {}

bool held_by(const KIVO_WINDOW *info, const NODE *node)
{
  for (const NODE *held : info->nodes)
    if (held == node)
      return true;
  return false;
}

// Stands in for a reference count. A caller giving up an entry must empty or cut it first, or that
// entry itself makes the answer true.
bool held_by_a_history(const NODE *node)
{
  for (const KIVO_WINDOW *info : kivo_windows)
    if (held_by(info, node))
      return true;
  return false;
}

// A record no history holds any more; no read keeps it either.
void release_history_node(NODE *node)
{
  // The hook runs first, while the record can still be compared and read.
  history_node_released_hook(node);
  release_node(node);
}

// Internal texts are left to collection.
void release_unless_held(NODE *node)
{
  if (!held_by_a_history(node))
    release_history_node(node);
}

// Empties the entries from FIRST on, releasing the records that no entry
// left and no other history holds: a record may stand in several entries,
// and in other histories too. The count of entries is the caller's to set.
void drop_entries_from(KIVO_WINDOW *info, int first)
{
  for (int entry = first; entry < info->nodes.index(); entry++) {
    NODE *node = info->nodes[entry];
    // Emptied before the test, so that this entry does not count as a holder. A record in entries
    // 2 and 4 is kept at 2, because 4 still holds it, and offered for release at 4.
    info->nodes[entry] = nullptr;
    if (!held_by(info, node))
      release_unless_held(node);
  }
}

void append_entry(KIVO_WINDOW *info, NODE *node, window_index pagetop, window_index point)
{
  // All three arrays grow together; an index into one must be good for the others.
  info->nodes.push_back(node);
  info->pagetops.push_back(pagetop);
  info->points.push_back(point);
  info->current = info->nodes.index() - 1;
}

// The entries from COUNT on are gone; their records are the caller's.
void end_entries_at(KIVO_WINDOW *info, int count)
{
  info->nodes.truncate(count);
  info->pagetops.truncate(count);
  info->points.truncate(count);
  // A COUNT of 0 leaves -1 here, which current_entry rejects: test for an empty history before
  // asking for its entry.
  info->current = count - 1;
}

// The entry the window shows, which is always the last.
int current_entry(const KIVO_WINDOW *info)
{
  CHECK_INVARIANT(info->current == info->nodes.index() - 1 && info->current >= 0);
  return info->current;
}

// Puts the window where a history entry says it stood. The entry may come
// from a taller window, or one this window was before a split: the top line
// moves as far as the cursor needs to be seen.
void restore_pagetop_and_point(WINDOW *window, window_index pagetop, window_index point)
{
  window->pagetop = pagetop;
  window->point = point;
  window_adjust_pagetop(window);
}

// Shows NODE, a record of the same text, where the window stands now.
void show_in_place(WINDOW *window, NODE *node)
{
  // Setting the node moves the window to the node's own display position, so the present one is
  // saved and put back.
  window_index pagetop = window->pagetop;
  window_index point = window->point;
  window_set_node_of_window(window, node);
  window->pagetop = pagetop;
  window->point = point;
  window_make_modeline(window);
}

// The index in kivo_windows, or -1 when INFO is not there.
int position_of(const KIVO_WINDOW *info)
{
  for (int i = 0; i < kivo_windows.index(); i++)
    if (kivo_windows[i] == info)
      return i;
  return -1;
}

// For a window whose own history has become empty: the node the next
// window's history showed before its current one (or its only one), where
// that window stood in it. The record is shared with that history.
void show_node_of_next_history(WINDOW *window, const KIVO_WINDOW *info)
{
  // Wraps round: with three histories, the one after position 2 is (2 + 1) % 3 = 0. There must be
  // at least two, or the empty history would be chosen itself; kill_node makes sure of that.
  const KIVO_WINDOW *other = kivo_windows[(position_of(info) + 1) % kivo_windows.index()];
  const int current = current_entry(other);
  int entry = current > 0 ? current - 1 : current;
  NODE *node = other->nodes[entry];
  window_set_node_of_window(window, node);
  restore_pagetop_and_point(window, other->pagetops[entry], other->points[entry]);
  remember_window_and_node(window, node);
}

// The document NODE belongs to; null for a node the reader made.
const char *document_of(const NODE *node)
{
  const char *document = node ? node_document(node) : nullptr;
  return document && *document ? document : nullptr;
}

// Whether the node's text lies wholly inside the old block. With a block at 1000 of 500 bytes, a
// node at 1200 of length 300 ends at 1500 and counts; one byte longer and it does not. Addresses
// are compared as integers because C++ leaves the order of pointers into different blocks
// unspecified.
bool in_moved_text(const NODE *node, const FILE_BUFFER *fb, const char *old_text,
                   size_t old_size)
{
  if (!node || !node->filename || !node->contents || strcmp(node->filename, fb->filename) != 0)
    return false;
  uintptr_t start = reinterpret_cast<uintptr_t>(old_text);
  uintptr_t text = reinterpret_cast<uintptr_t>(node->contents);
  return text >= start && text + static_cast<uintptr_t>(node->nodelen) <= start + old_size;
}

void repoint_manpage_nodes(FILE_BUFFER *fb, const char *old_text, size_t old_size)
{
  std::vector<std::pair<NODE *, NODE *>> replaced;  // old record, new one
  for (KIVO_WINDOW *info : kivo_windows) {
    for (int entry = 0; entry < info->nodes.index(); entry++) {
      NODE *node = info->nodes[entry];
      if (!in_moved_text(node, fb, old_text, old_size))
        continue;
      NODE *replacement = nullptr;
      // A record met before gets the same replacement, so entries and histories that shared the
      // old record share the new one.
      for (const auto &[old_node, new_node] : replaced)
        if (old_node == node)
          replacement = new_node;
      if (!replacement) {
        replacement = manpage_node_of_file_buffer(fb, node->nodename);
        if (!replacement)
          continue;
        replaced.emplace_back(node, replacement);
      }
      info->nodes[entry] = replacement;
    }
  }
  // Only now, with every entry repointed, are the windows moved over and the old records freed; a
  // window still showing one would be left with a freed node.
  for (const auto &[old_node, new_node] : replaced) {
    for (WINDOW *window = windows; window; window = window->next)
      if (window->node == old_node)
        show_in_place(window, new_node);
    release_history_node(old_node);
  }
}

}  // namespace

void (*history_node_shown_hook)(WINDOW *) = tell_nobody_of_window;
void (*history_node_released_hook)(const NODE *) = tell_nobody_of_node;
void (*history_window_forgotten_hook)(WINDOW *) = tell_nobody_of_window;

KIVO_WINDOW *kivo_window_records::make(WINDOW *window)
{
  auto *info = new KIVO_WINDOW;
  info->window = window;
  return info;
}

void kivo_window_records::operator()(KIVO_WINDOW *info) const
{
  // The node records go first, while the entries naming them can still be read.
  drop_entries_from(info, 0);
  delete info;
}

void session_history_reset()
{
  kivo_windows.reset();
}

KIVO_WINDOW *get_kivo_window_of_window(const WINDOW *window)
{
  for (KIVO_WINDOW *info : kivo_windows)
    if (info->window == window)
      return info;
  return nullptr;
}

void remember_window_and_node(WINDOW *window, NODE *node)
{
  KIVO_WINDOW *info = get_kivo_window_of_window(window);
  if (!info) {
    info = kivo_window_records::make(window);
    kivo_windows.push_back(info);
  }
  if (!info->nodes.empty()) {
    const int entry = current_entry(info);
    NODE *current = info->nodes[entry];
    // Texts are compared by address, not by their characters. The position must match too: the
    // same text at another top line or point gets an entry of its own.
    if (current->contents == node->contents && info->pagetops[entry] == window->pagetop &&
        info->points[entry] == window->point) {
      if (current != node) {
        // The window moves to the entry's record before NODE may be freed. NODE stays if some
        // history holds it.
        if (window->node == node)
          show_in_place(window, current);
        release_unless_held(node);
      }
      return;
    }
  }
  append_entry(info, node, window->pagetop, window->point);
}

void set_remembered_pagetop_and_point(WINDOW *window)
{
  KIVO_WINDOW *info = get_kivo_window_of_window(window);
  if (!info || info->nodes.empty())
    return;
  const int entry = current_entry(info);
  // The window may show a node that was never recorded; its position must not overwrite that of
  // another node's entry.
  if (info->nodes[entry] != window->node)
    return;
  info->pagetops[entry] = window->pagetop;
  info->points[entry] = window->point;
}

void kivo_set_node_of_window(int remember, WINDOW *window, NODE *node)
{
  // Must come before the new node is set, which changes the window's top line and point.
  if (remember)
    set_remembered_pagetop_and_point(window);
  window_set_node_of_window(window, node);
  // Recorded after it is shown, since the new entry takes its position from the window.
  remember_window_and_node(window, node);
  history_node_shown_hook(window);
}

void return_to_history_entry(WINDOW *window, int entry)
{
  KIVO_WINDOW *info = get_kivo_window_of_window(window);
  if (!info || entry < 0 || entry >= info->nodes.index())
    return;
  // Going back to entry 1 of four empties entries 2 and 3, then cuts the count to 2, which makes
  // entry 1 the current one. An ENTRY out of range changes nothing.
  drop_entries_from(info, entry + 1);
  end_entries_at(info, entry + 1);
  window_set_node_of_window(window, info->nodes[entry]);
  restore_pagetop_and_point(window, info->pagetops[entry], info->points[entry]);
  window_make_modeline(window);
  history_node_shown_hook(window);
}

const char *document_of_window(const WINDOW *window)
{
  if (const char *document = document_of(window->node))
    return document;
  // Newest entry first, so the document shown last wins.
  if (const KIVO_WINDOW *info = get_kivo_window_of_window(window))
    for (int entry = info->nodes.index() - 1; entry >= 0; entry--)
      if (const char *document = document_of(info->nodes[entry]))
        return document;
  for (const WINDOW *other = windows; other; other = other->next)
    if (const char *document = document_of(other->node))
      return document;
  return nullptr;
}

void forget_window_and_nodes(WINDOW *window)
{
  if (const KIVO_WINDOW *info = get_kivo_window_of_window(window))
    kivo_windows.erase(position_of(info));
  // Checks the histories that remain, after this window's own has gone.
  consistency_check_kivo_windows();
}

void kivo_forget_deleted_window(WINDOW *window)
{
  forget_window_and_nodes(window);
  history_window_forgotten_hook(window);
}

void kivo_delete_window_internal(WINDOW *window)
{
  if (!windows->next || (window->flags & WF_PERMANENT))
    return;
  kivo_forget_deleted_window(window);
  window_delete_window(window);
}

void consistency_check_kivo_windows()
{
  for (const KIVO_WINDOW *info : kivo_windows)
    CHECK_INVARIANT(window_in_chain(info->window));
}

void kill_node(WINDOW *window, const char *nodename)
{
  if (!nodename) {
    kivo_abort_key(window, 0, 0);
    return;
  }
  KIVO_WINDOW *info = get_kivo_window_of_window(window);
  // Only the entry shown can be killed, and only by its exact name. An empty name that does not
  // match just clears the echo area, without an error.
  const NODE *shown = info && !info->nodes.empty() ? info->nodes[current_entry(info)] : nullptr;
  if (!shown || !shown->nodename || strcmp(shown->nodename, nodename) != 0) {
    if (*nodename)
      kivo_error(_("Cannot kill node `%s'"), nodename);
    else
      window_clear_echo_area();
    return;
  }
  // One entry in the only history leaves nothing to show in its place, so it is refused.
  if (kivo_windows.index() == 1 && info->nodes.index() == 1) {
    kivo_error("%s", _("Cannot kill the last node"));
    return;
  }

  // Kept aside until the window shows something else. Even then it is freed only if unheld: an
  // earlier entry or another history may share it, and the next history may just have handed it
  // back.
  NODE *killed = info->nodes[current_entry(info)];
  end_entries_at(info, info->nodes.index() - 1);
  if (info->nodes.empty()) {
    show_node_of_next_history(window, info);
  } else {
    const int entry = current_entry(info);
    NODE *node = info->nodes[entry];
    // The window opens a node at its display position, so the point kept in the entry is put there
    // first.
    node->display_pos = static_cast<unsigned long>(info->points[entry]);
    window_set_node_of_window(window, node);
  }
  release_unless_held(killed);

  // An error message printed meanwhile stays in view.
  if (!kivo_error_was_printed)
    window_clear_echo_area();
  history_node_shown_hook(window);
}

void kivo_history_node(WINDOW *window, int, unsigned char)
{
  const NODE *node = active_window ? active_window->node : nullptr;
  // A node without a name is passed as "", since null would mean an aborted read.
  kill_node(window, node && node->nodename ? node->nodename : "");
}

void history_install_store_hooks()
{
  manpage_text_moved_hook = repoint_manpage_nodes;
}
