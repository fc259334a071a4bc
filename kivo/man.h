// Manual pages shown as nodes.
#pragma once

#include "kivo-utils.h"
#include "nodes.h"

// The references of a manual-page node's reference section, or null.
REFERENCE **xrefs_of_manpage(NODE *node);
