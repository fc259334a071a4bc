// The one type of what windows and their layout count and index: physical
// and logical line numbers, line counts, the columns of a line map, and
// byte offsets into a node's text. Signed, so that a difference or -1 needs
// no care, and as wide as the distance between two bytes, so that the
// lines and offsets of a node of any size the store can hold fit.
#pragma once

#include <cstddef>

using window_index = std::ptrdiff_t;
