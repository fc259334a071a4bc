// A document of a test's own nodes written to a scratch folder, and the
// session's windows to show its nodes in: for unit tests of the commands
// that move from node to node.
#pragma once

#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "kivo-fixture.h"
#include "nodes-hooks.h"
#include "scratch-dir.h"
#include "session-history.h"
#include "windows-fixture.h"

class DocumentWindow : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
  }

  // Writes the one-file document "doc" of NODES.
  void write_document(const std::vector<fixture::Node> &nodes)
  {
    file = write("doc", fixture::document(fixture::lay_out("Made for a test.\n", nodes, "doc")));
  }
  // Shows the node NAME of it in the first window, as a command selects a
  // node.
  NODE *show(const std::string &name)
  {
    NODE *node = kivo_get_node(file.c_str(), name.c_str(), PN_DEFAULT);
    EXPECT_NE(node, nullptr) << name;
    if (node)
      kivo_set_node_of_window(1, windows, node);
    return node;
  }
  std::string shown() const { return windows->node->nodename; }
  std::string echo_area() const { return session.screen.row(session.screen.height() - 1); }

  std::string file;
  fresh_viewer viewer;
  screen_session session{80, 24};
};
