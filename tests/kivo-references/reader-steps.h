// What the end-to-end tests of following references share: the documents
// they read and how the reader starts on them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

inline constexpr auto node = fixture::linked_node;

// An anchor NAME where TEXT begins in the node's body.
inline void anchor_at(fixture::Node &made, const std::string &name, const std::string &text)
{
  made.anchors.push_back({name, made.body.find(text)});
}

// A chapter of two sections, a last chapter reached by "Previous:", and a
// menu with an entry in another document and one with a line number. The
// anchors put the cursor on the lines of Top.
inline std::vector<fixture::Node> guide()
{
  fixture::Node top = node("Top", "Next: Basics,  Up: (dir)",
                           "\nA guide to things.\n*Note Foo bar, baz: Details, says more.\n\n"
                           "* Menu:\n\n"
                           "* Basics::        First things.\n"
                           "* Details::       More things.\n"
                           "* Elsewhere: (other).  Another document.\n"
                           "* Fourth line: Details.  (line 4)\n");
  anchor_at(top, "at-note", "bar, baz");
  anchor_at(top, "at-menu", "* Menu:");
  anchor_at(top, "at-basics", "* Basics::");
  anchor_at(top, "at-fourth", "* Fourth line");
  return {
      top,
      node("Basics", "Next: Details,  Prev: Top,  Up: Top",
           "\nThe basics.\n\n* Menu:\n\n* Step One::\n* Step Two::\n"),
      node("Step One", "Next: Step Two,  Up: Basics", "\nStep one.\n"),
      node("Step Two", "Prev: Step One,  Up: Basics", "\nStep two.\n"),
      node("Details", "Previous: Basics,  Up: Top",
           "\nDetail line 3\nDetail line 4\nThere Foo bar stands.\n"),
  };
}

// Links that lead nowhere, and two that lead to another document.
inline std::vector<fixture::Node> broken()
{
  return {
      node("Top", "Next: Missing,  Prev: (nowhere)Top,  Up: (dir)",
           "\nNothing to follow here.\n\n* Menu:\n\n* Gone::\n* other::\n"),
      node("Outward", "Next: (other),  Up: Top", "\nTo the other document.\n"),
  };
}

inline void write_documents(const kivo_pty &run)
{
  run.write_document("guide", guide());
  run.write_document("broken", broken());
  run.write_document("other", {node("Top", "Up: (dir)", "\nThe other document.\n")});
}

// Starts RUN on NODE_NAME of FILE, with the documents written.
inline bool start_on(kivo_pty &run, const std::string &node_name,
                     const std::string &file = "guide", std::vector<std::string> options = {})
{
  write_documents(run);
  options.insert(options.begin(), {"--file", file, "--node", node_name});
  return run.start(options) && run.wait_for_windows(1);
}

