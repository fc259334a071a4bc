// Where the nodes of a text may end, noted while the text is read: a node's
// text runs up to its first form feed or 0x1F byte (get_node_length). The
// read hands over its pieces one after the other while each is still in the
// cache; measuring a node then looks only into the pieces that hold such a
// byte, so that one very large node costs no second walk over its text.
#pragma once

#include <cstddef>
#include <vector>

class node_ends {
 public:
  // Every piece but the last covers this many bytes of the text.
  static constexpr size_t piece_size = 256 << 10;

  // Notes the next piece of the text. Only the last may be shorter than
  // piece_size: a piece after a short one spoils the notes.
  void note(const char *piece, size_t length);
  // Forgets the text: the buffer's text changed or was converted.
  void clear();

  // The bytes from FROM up to the first form feed or 0x1F byte of TEXT, a
  // text of SIZE bytes, or up to its end. The notes serve when they cover
  // that whole text; otherwise the text is walked.
  long length_from(const char *text, size_t size, long from) const;

 private:
  std::vector<long> first_;  // of each piece: the offset of its first node end, or -1
  size_t noted_ = 0;         // bytes noted
  bool spoilt_ = false;
};
