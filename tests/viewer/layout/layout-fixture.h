// A window showing a node made from a test's text.
#pragma once

#include <string>
#include <vector>

#include "display-layout.h"
#include "nodes.h"
#include "terminal.h"
#include "window.h"

// Runs the layout code over a test's own text and keeps what it hands over. The text, node and
// window live together in one object; lines() has process_node_text call collect once for each
// line, and printed() keeps only the shown text of those records. Line starts are stored as
// offsets, so expected values do not depend on where the text sits in memory.
struct laid_out_line {
  std::string printed;
  long start;  // offset into the text
  size_t logical;
  size_t columns;
};

class text_window {
public:
  explicit text_window(std::string text, int width = 80, int flags = 0) : text_(std::move(text))
  {
    node_.contents = text_.data();
    node_.nodelen = static_cast<long>(text_.size());
    win_->node = &node_;
    win_->width = width;
    win_->flags = flags;
    // The screen's last row gets no continuation mark, so a tall screen keeps short texts clear of
    // it. Each construction sets this global: a test that needs another height must set it
    // afterwards.
    screenheight = 1000;
  }
  ~text_window() { free_window(win_); }
  // The node points into text_ and the destructor frees win_, so a copy would still refer to the
  // first object's text and free its window twice.
  text_window(const text_window &) = delete;
  text_window &operator=(const text_window &) = delete;

  WINDOW *win() { return win_; }
  char *at(long offset) { return text_.data() + offset; }

  // Every line the layout hands over from offset `from`, and how many it
  // counted.
  std::vector<laid_out_line> lines(long from = 0, unsigned *counted = nullptr)
  {
    std::vector<laid_out_line> out;
    closure_ = {this, &out};
    unsigned n = process_node_text(win_, at(from), 1, collect, &closure_);
    if (counted)
      *counted = n;
    return out;
  }
  std::vector<std::string> printed(long from = 0)
  {
    std::vector<std::string> out;
    for (const laid_out_line &line : lines(from))
      out.push_back(line.printed);
    return out;
  }

private:
  struct closure {
    text_window *self;
    std::vector<laid_out_line> *out;
  };
  static int collect(void *data, window_index, window_index ll_num, char *start,
                     const char *printed, size_t bytes, window_index columns)
  {
    auto *c = static_cast<closure *>(data);
    c->out->push_back({std::string(printed, bytes), start - c->self->text_.data(),
                       static_cast<size_t>(ll_num), static_cast<size_t>(columns)});
    // Zero lets the layout go on; a callback that returns 1 stops it.
    return 0;
  }

  std::string text_;
  NODE node_;
  WINDOW *win_ = new_window();
  closure closure_{};
};
