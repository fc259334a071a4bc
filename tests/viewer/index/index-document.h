// A document with index nodes for the index tests, on disk in a scratch
// folder, shown in the windows of the in-memory screen.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "kivomap.h"
#include "nodes-hooks.h"
#include "scoped-env.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-history.h"
#include "windows-fixture.h"

inline fixture::Node index_node(const std::string &name, const std::string &body)
{
  fixture::Node made;
  made.name = name;
  made.body = body;
  return made;
}

class IndexDocument : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
    initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
    windows->keymap = kivo_keymap;
    the_echo_area->keymap = echo_area_keymap;
  }

  std::string write_doc(const std::string &name, const std::vector<fixture::Node> &nodes)
  {
    return write(name, fixture::document(fixture::lay_out("", nodes, name)));
  }

  void show(const std::string &file, const std::string &nodename)
  {
    NODE *shown = kivo_get_node(path(file).c_str(), nodename.c_str(), PN_VERBATIM);
    ASSERT_NE(shown, nullptr) << nodename;
    kivo_set_node_of_window(1, windows, shown);
  }

  std::string shown_node() const { return windows->node->nodename; }
  std::string echo_area() const { return session.screen.row(23); }
  // The text of the window's node from the cursor to the end of its line.
  std::string rest_of_line() const
  {
    const char *at = windows->node->contents + windows->point;
    return std::string(at, strcspn(at, "\n"));
  }

  scoped_env no_key_file{"KIVOKEY", "/nonexistent/.kivo"};
  fresh_viewer viewer;
  screen_session session{80, 24};
};
