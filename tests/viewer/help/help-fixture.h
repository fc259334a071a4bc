// The help tests' session: the built-in bindings on a key-map test terminal
// and a screen whose one window shows a document's Top, made with the number
// of lines a test asks for.
#pragma once

#include <optional>
#include <string>

#include "key-maps.h"
#include "nodes-hooks.h"
#include "session-history.h"
#include "window.h"
#include "windows-fixture.h"

class HelpSession : public KeyMaps {
protected:
  void SetUp() override
  {
    KeyMaps::SetUp();
    kivo_windows_initialized_p = 1;
  }
  // The screen, one window of LINES lines on Top of the document "doc",
  // whose other node is "Second".
  void open(int lines, key_style style = key_style::olvex)
  {
    start(style);
    session.emplace(80, lines + 2);
    const std::string file = write(
        "doc", fixture::document(fixture::lay_out("Made for a test.\n",
                                                  {fixture::node("Top", "\nThe top.\n"),
                                                   fixture::node("Second", "\nThe second.\n")}, "doc")));
    NODE *top = kivo_get_node(file.c_str(), "Top", PN_DEFAULT);
    ASSERT_NE(top, nullptr);
    kivo_set_node_of_window(0, windows, top);
  }
  std::string echo_area() const { return session->screen.row(session->screen.height() - 1); }
  static int window_count() { return static_cast<int>(screen_session::chain().size()); }

  std::optional<screen_session> session;
};
