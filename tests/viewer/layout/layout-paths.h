// The ways of laying a text out, side by side: what each hands over, line
// by line, written down so that they can be compared whole.
#pragma once

#include <string>

#include "display-layout.h"
#include "nodes.h"
#include "terminal.h"
#include "window.h"

namespace layout_paths {

// The layout as the display asks for it, the same walked one character at
// a time through the locale's iterator, and the layout for the line starts
// alone, which hands over no printed lines.
enum class way { fast, by_character, starts };

struct transcript_closure {
  const char *text;
  bool printed;        // the printed lines are written down too
  bool none_expected;  // the way hands over no printed lines
  std::string written;
};

inline int write_down(void *data, window_index pl_num, window_index ll_num, char *start,
                      const char *printed_line, size_t pl_bytes, window_index pl_chars)
{
  auto *closure = static_cast<transcript_closure *>(data);
  closure->written += std::to_string(pl_num) + " " + std::to_string(ll_num) + " @" +
                      std::to_string(start - closure->text) + " " + std::to_string(pl_chars);
  if (closure->printed)
    closure->written += " [" + std::string(printed_line, pl_bytes) + "]";
  if (closure->none_expected && (printed_line || pl_bytes))
    closure->written += " (a printed line handed over)";
  closure->written += "\n";
  return 0;
}

// Every line that a layout of TEXT from offset FROM hands over, and the
// count it returns, at this width and these window flags; with PRINTED, the
// printed lines too (the line starts' way has none).
inline std::string transcript(const std::string &text, long from, int width, int flags,
                              way how, bool printed = true)
{
  std::string copy = text;
  NODE node;
  node.contents = copy.data();
  node.nodelen = static_cast<long>(copy.size());
  WINDOW *win = new_window();
  win->node = &node;
  win->width = width;
  win->flags = flags;
  transcript_closure closure{copy.data(), printed, how == way::starts, {}};
  char *start = copy.data() + from;
  unsigned counted = 0;
  switch (how) {
  case way::fast: counted = process_node_text(win, start, 0, write_down, &closure); break;
  case way::by_character:
    counted = process_node_text_by_character(win, start, 0, write_down, &closure);
    break;
  case way::starts: counted = process_node_text_starts(win, start, write_down, &closure); break;
  }
  free_window(win);
  return closure.written + "counted " + std::to_string(counted) + "\n";
}

}  // namespace layout_paths
