// The stand-in moves: see the header.
#include "session-traversal.h"

#include "kivo-messages.h"
#include "session-error.h"

int forward_move_node_structure(WINDOW *, int)
{
  kivo_error("%s", msg_at_node_bottom);
  return 1;
}

int backward_move_node_structure(WINDOW *, int)
{
  kivo_error("%s", msg_at_node_top);
  return 1;
}
