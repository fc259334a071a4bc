// The two ways of laying a text out, side by side: what each hands over,
// line by line, written down so that the two can be compared whole.
#pragma once

#include <string>

#include "display-layout.h"
#include "nodes.h"
#include "terminal.h"
#include "window.h"

namespace layout_paths {

struct transcript_closure {
  const char *text;
  std::string written;
};

inline int write_down(void *data, size_t pl_num, size_t ll_num, char *start,
                      const char *printed_line, size_t pl_bytes, size_t pl_chars)
{
  auto *closure = static_cast<transcript_closure *>(data);
  closure->written += std::to_string(pl_num) + " " + std::to_string(ll_num) + " @" +
                      std::to_string(start - closure->text) + " " + std::to_string(pl_chars) +
                      " [" + std::string(printed_line, pl_bytes) + "]\n";
  return 0;
}

// Every line that a layout of TEXT from offset FROM hands over, and the
// count it returns, at this width and these window flags.
inline std::string transcript(const std::string &text, long from, int width, int flags,
                              bool by_character)
{
  std::string copy = text;
  NODE node;
  node.contents = copy.data();
  node.nodelen = static_cast<long>(copy.size());
  WINDOW *win = new_window();
  win->node = &node;
  win->width = width;
  win->flags = flags;
  transcript_closure closure{copy.data(), {}};
  char *start = copy.data() + from;
  unsigned counted = by_character
                         ? process_node_text_by_character(win, start, 0, write_down, &closure)
                         : process_node_text(win, start, 0, write_down, &closure);
  free_window(win);
  return closure.written + "counted " + std::to_string(counted) + "\n";
}

}  // namespace layout_paths
