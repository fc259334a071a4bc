// A screen model with the reader's windows and display image laid over it,
// and nodes made from a test's own text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "echo-area.h"
#include "gc.h"
#include "nodes.h"
#include "screen-model.h"
#include "window.h"
#include "xalloc.h"

// A node over a copy of the text; names are copied too.
class test_node {
public:
  explicit test_node(std::string text, std::string name = "Top",
                     std::string file = "/docs/manual.kivo", std::string parent = "", int flags = 0)
      : text_(std::move(text)), name_(std::move(name)), file_(std::move(file)),
        parent_(std::move(parent))
  {
    node_.contents = text_.data();
    node_.nodelen = static_cast<long>(text_.size());
    node_.nodename = name_.data();
    node_.filename = file_.data();
    node_.parent = parent_.empty() ? nullptr : parent_.data();
    node_.flags = flags;
  }
  test_node(const test_node &) = delete;
  test_node &operator=(const test_node &) = delete;

  NODE *get() { return &node_; }
  // A new record over the same text and names, as the store hands one out:
  // released with release_node(), while this one lives.
  NODE *record() const
  {
    NODE *made = new_node();
    made->filename = node_.filename;
    made->parent = node_.parent;
    made->nodename = node_.nodename;
    made->contents = node_.contents;
    made->nodelen = node_.nodelen;
    made->flags = node_.flags;
    return made;
  }
  long offset_of(const std::string &what) const { return static_cast<long>(text_.find(what)); }

private:
  std::string text_, name_, file_, parent_;
  NODE node_;
};

// A reader-made node named NAME (borrowed) whose text, a copy of TEXT, is
// registered for collection.
inline NODE *internal_node(const std::string &text, char *name)
{
  NODE *node = new_node();
  node->contents = xstrdup(text.c_str());
  node->nodelen = static_cast<long>(text.size());
  name_internal_node(node, name);
  add_gcable_pointer(node->contents);
  return node;
}

// n numbered lines "line 0" ... "line n-1", each ended by a newline.
inline std::string numbered_lines(int n)
{
  std::string text;
  for (int i = 0; i < n; i++)
    text += "line " + std::to_string(i) + "\n";
  return text;
}

// The session's screen: windows, echo area and image for a screen model of
// this size; all of it is freed again at the end.
class screen_session {
public:
  screen_session(int width, int height, bool can_scroll = true)
      : screen(width, height, can_scroll)
  {
    display_initialize_display(width, height);
    window_initialize_windows(width, height);
  }
  ~screen_session()
  {
    echo_area_reset_messages();
    window_reset_windows();
    display_reset_display();
  }
  screen_session(const screen_session &) = delete;
  screen_session &operator=(const screen_session &) = delete;

  // The windows of the chain from the top.
  static std::vector<WINDOW *> chain()
  {
    std::vector<WINDOW *> all;
    for (WINDOW *win = windows; win; win = win->next)
      all.push_back(win);
    return all;
  }
  static std::vector<int> heights()
  {
    std::vector<int> all;
    for (WINDOW *win : chain())
      all.push_back(win->height);
    return all;
  }
  static std::vector<int> first_rows()
  {
    std::vector<int> all;
    for (WINDOW *win : chain())
      all.push_back(win->first_row);
    return all;
  }

  screen_model screen;
};
