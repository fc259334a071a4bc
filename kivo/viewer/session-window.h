// The reader's window commands.
#pragma once

#include <string>

#include "nodes.h"

// "(file)node" with the base name of the node's parent, else of its file; the
// node name alone for a node without a file.
std::string node_printed_rep(const NODE *node);
