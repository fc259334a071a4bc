// Each window's history of the nodes it has shown, with the top line and
// point it had in each; the one way commands put a node into a window; and
// going back through the history. A window always shows a node record of its
// own history, so no record a window shows is without an owner and no text
// it shows is collected. Histories may share a record (a window split off
// keeps the record the window showed); it is released when the last of
// them lets it go.
#pragma once

#include "growable-array.h"
#include "nodes.h"
#include "window-index.h"

struct WINDOW;

// The records of the histories are made and freed here alone; freeing one
// releases the node records that no other history holds.
struct kivo_window_records {
  static struct KIVO_WINDOW *make(WINDOW *window);
  void operator()(KIVO_WINDOW *info) const;
};

// The entries run in parallel in three arrays that grow together by 20, an
// empty entry (null, 0, 0) after the last: nodes.index() counts them and
// nodes.slots() is the length of each.
struct KIVO_WINDOW {
  WINDOW *window = nullptr;
  growable_array<NODE *> nodes{20};         // oldest first; owned
  growable_array<window_index> pagetops{20};  // the window's top line in each, when recorded or last left
  growable_array<window_index> points{20};    // and its point
  int current = 0;                          // the entry shown: always the last

 private:
  friend struct kivo_window_records;
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

// One history per window that has shown a node, in the order the windows
// first did, growing by 10; data() is null-terminated.
extern growable_array<KIVO_WINDOW *, kivo_window_records> &kivo_windows;

// The history of WINDOW, or null.
KIVO_WINDOW *get_kivo_window_of_window(const WINDOW *window);
// Appends NODE, which the history owns from then on, with the window's top
// line and point. When NODE has the text of the current entry and the window
// stands where that entry says, nothing is appended: a window showing NODE
// shows the entry's record instead, and NODE, when it is another record, is
// released.
void remember_window_and_node(WINDOW *window, NODE *node);
// Keeps the window's top line and point in its current entry, if that entry
// is the record the window shows.
void set_remembered_pagetop_and_point(WINDOW *window);
// Every command that selects a node does it through this: with REMEMBER,
// where the window stood is kept first, so that going back returns there;
// then NODE is shown from its display position and recorded, and
// history_node_shown_hook is told.
void kivo_set_node_of_window(int remember, WINDOW *window, NODE *node);
// Takes WINDOW back to entry ENTRY of its history, as though the entries
// after it had never been made: they are dropped, with the records no entry
// left holds, and the entry's node is shown where the window stood in it.
void return_to_history_entry(WINDOW *window, int entry);
// The document in which a node name without a file part is looked up from
// WINDOW: that of the node it shows. A node the reader made (help, node
// list, footnotes, apropos) belongs to none: then the document this window
// showed last, else the one the first window showing a document shows;
// null when there is none.
const char *document_of_window(const WINDOW *window);
// Drops the history of a window about to be deleted, with the records no
// other history holds (their internal texts are left to collection).
void forget_window_and_nodes(WINDOW *window);
// What every holder of a window is told before it is deleted, whoever
// deletes it (a smaller screen too): its history goes, then
// history_window_forgotten_hook is told.
void kivo_forget_deleted_window(WINDOW *window);
// Deletes WINDOW with its history, its neighbour taking its rows; the only
// window and a permanent one stay.
void kivo_delete_window_internal(WINDOW *window);
// Ends the program abnormally when a history's window is not in the chain.
void consistency_check_kivo_windows();

// Removes the node WINDOW shows, named NODENAME, from its history and shows
// the one before it; a history left empty takes a node of the next window's.
// A null name was an aborted read.
void kill_node(WINDOW *window, const char *nodename);
// The command history-node: kills the active window's node. The command
// kill-node, which asks for the node's name, is in session-history-kill.h.
void kivo_history_node(WINDOW *window, int count, unsigned char key);

// What the history tells the layers above it, each at first a hook that
// tells nobody; the viewer's wiring fills them in.
//
// WINDOW shows another node from its history: the footnotes follow it.
extern void (*history_node_shown_hook)(WINDOW *window);
// A record no history holds any more is about to be freed: no read of the
// echo area keeps it.
extern void (*history_node_released_hook)(const NODE *node);
// A deleted window's history is gone: no read of the echo area keeps
// pointing at the window.
extern void (*history_window_forgotten_hook)(WINDOW *window);

// When a manual page appended to "*manpages*" moves its text, the histories'
// nodes of that text are replaced by nodes of the new one.
void history_install_store_hooks();
// Frees every history and the records they own, for tests.
void session_history_reset();
