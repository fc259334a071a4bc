// Moving through a document's structure as it is read: forward down into
// the first menu entry, along Next and up through Up to the next branch;
// backward along Prev and down to the deepest last menu entry, or up. The
// motion commands go on this way at the ends of a node, as the scroll
// behaviour allows, and global-next-node and global-prev-node always do.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "nodes.h"

struct WINDOW;

// How far a structure move may go past a node (the scroll behaviour).
enum : int { SCROLL_CONTINUOUS = 0, SCROLL_NEXT_ONLY = 1, SCROLL_PAGE_ONLY = 2 };

// "scroll-last-node": what Continuous forward motion does at the last node
// of a document.
enum : int { SCROLL_LAST_STOP = 0, SCROLL_LAST_SCROLL = 1, SCROLL_LAST_TOP = 2 };
extern int scroll_last_node;
// As at start-up: Stop.
void session_traversal_reset();

// Non-zero when NODE is the last of its document: it has no usable Next, and
// its Up is not usable or names a Top.
int last_node_p(NODE *node);
// What a structure move did. Every result but MOVED_ON is a failure, and
// has been reported.
enum : int {
  // Another node is shown. A later step of the walk may have named a node
  // that is not there (reported): the window keeps the last one it reached.
  MOVED_ON = 0,
  // The node is the last (first) that the behaviour goes to.
  NOWHERE_TO_GO = 1,
  // The pointer or menu entry the move follows first names no node that
  // can be found: the window still shows its node.
  NODE_NOT_FOUND = 2,
};
// Select the node after (before) the window's node as BEHAVIOUR (one of the
// behaviours above) allows; one of the results above.
int forward_move_node_structure(WINDOW *window, int behaviour);
int backward_move_node_structure(WINDOW *window, int behaviour);

// The nodes a walk has been through, told apart by document and name, so
// that a walk whose pointers or menus lead in a circle ends.
class visited_nodes {
public:
  // False when NODE was visited already.
  bool visit(const NODE *node);
  bool contains(const NODE *node) const;

private:
  static std::pair<std::string, std::string> identity(const NODE *node);
  std::set<std::pair<std::string, std::string>> seen_;
};

// The commands.
void kivo_global_next_node(WINDOW *window, int count, unsigned char key);
void kivo_global_prev_node(WINDOW *window, int count, unsigned char key);
