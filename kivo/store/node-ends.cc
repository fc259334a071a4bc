/*
 * Keeps one offset per fixed-size piece as the text arrives, so that a later length query can step
 * over pieces marked -1 without reading their bytes.
 */
#include "node-ends.h"

#include <algorithm>

#include "nodes.h"
#include "search.h"

void node_ends::note(const char *piece, size_t length)
{
  // After a short piece, an index into first_ would no longer equal offset / piece_size; the mark
  // lasts until clear().
  if (noted_ % piece_size != 0 || length > piece_size)
    spoilt_ = true;
  if (spoilt_)
    return;
  SEARCH_BINDING whole{const_cast<char *>(piece), 0, static_cast<long>(length)};
  const long before_end = get_node_length(&whole);
  first_.push_back(before_end < whole.end ? static_cast<long>(noted_) + before_end : -1);
  noted_ += length;
}

void node_ends::clear()
{
  first_.clear();
  noted_ = 0;
  spoilt_ = false;
}

long node_ends::length_from(const char *text, size_t size, long from) const
{
  const long limit = static_cast<long>(size);
  if (from >= limit)
    return 0;
  if (spoilt_ || noted_ != size || from < 0) {
    SEARCH_BINDING rest{const_cast<char *>(text), from, limit};
    return get_node_length(&rest);
  }
  size_t piece = static_cast<size_t>(from) / piece_size;
  // The piece that holds FROM may end a node before it: walk the rest of it.
  if (first_[piece] != -1 && first_[piece] < from) {
    // With from = 300000, piece is 1; a noted end at 270000 hides any later one, so bytes 300000
    // up to 524288 are walked.
    const long piece_end = std::min(static_cast<long>((piece + 1) * piece_size), limit);
    SEARCH_BINDING rest{const_cast<char *>(text), from, piece_end};
    const long length = get_node_length(&rest);
    if (from + length < piece_end)
      return length;
    piece++;
  }
  for (; piece < first_.size(); piece++)
    if (first_[piece] != -1)
      return first_[piece] - from;
  return limit - from;
}
