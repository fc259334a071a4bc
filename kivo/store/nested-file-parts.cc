// The levels of the file parts nested in a name, found in one pass.
#include "nested-file-parts.h"

#include <algorithm>
#include <utility>

#include "kivo-utils.h"

nested_file_parts::nested_file_parts(std::string name)
    : text_(std::move(name)),
      balancing_close_(text_.size(), std::string::npos),
      next_close_(text_.size() + 1, text_.size()),
      end_(text_.size())
{
  std::vector<size_t> open;
  for (size_t i = 0; i < text_.size(); i++) {
    if (text_[i] == '(') {
      open.push_back(i);
    } else if (text_[i] == ')' && !open.empty()) {
      balancing_close_[open.back()] = i;
      open.pop_back();
    }
  }
  for (size_t i = text_.size(); i-- > 0;)
    next_close_[i] = text_[i] == ')' ? i : next_close_[i + 1];
}

bool nested_file_parts::step_in()
{
  // A level ends at a ')' or at the end of the text, where the blanks stop.
  const size_t open = begin_ + static_cast<size_t>(skip_whitespace(text_.c_str() + begin_));
  if (open >= end_ || text_[open] != '(')
    return false;
  size_t close = balancing_close_[open];
  // Without a balancing ')' inside this level, every ')' in it closed an
  // inner '(': the part ends before the first one, or runs to the end.
  if (close == std::string::npos || close >= end_)
    close = std::min(next_close_[open + 1], end_);
  begin_ = open + 1;
  end_ = close;
  return true;
}
