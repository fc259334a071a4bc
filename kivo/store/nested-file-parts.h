// The file parts nested in a file name. When no document has the name of a
// file part, lookup reads that name whole as a manual-page name; when it
// begins with '(' in its turn, its own file part is the next document to try,
// and so on inwards. One pass over the outermost name finds where each
// level's parentheses close, so the walk through every level takes time
// linear in the name's length, however deep it goes, and copies nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class nested_file_parts {
 public:
  explicit nested_file_parts(std::string name);

  // The name of the current level; at first the whole name. It stays valid
  // for the life of the object.
  std::string_view name() const { return std::string_view(text_).substr(begin_, end_ - begin_); }
  // Moves in to the file part of the current name, which kivo_parse_node
  // would give for it; false, staying put, when it has none.
  bool step_in();

 private:
  std::string text_;
  // For each '(', the ')' that balances it, or npos.
  std::vector<size_t> balancing_close_;
  // For each position, the first ')' there or after it, or the text's length.
  std::vector<size_t> next_close_;
  size_t begin_ = 0;
  size_t end_ = 0;
};
