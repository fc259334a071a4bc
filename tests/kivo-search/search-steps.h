// What the end-to-end tests of searching share: the documents they read and
// how the reader starts on them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

inline constexpr auto node = fixture::linked_node;

// A split document: Top and Alpha in book-1, Beta and Gamma in book-2.
inline void write_book(const kivo_pty &run)
{
  fixture::Split split = fixture::split_document(
      "book", "Made for a test.\n",
      {{node("Top", "Next: Alpha,  Up: (dir)",
             "\nThe top of the book.\n\n* Menu:\n\n* Alpha::\n* Beta::\n* Gamma::\n"),
        node("Alpha", "Next: Beta,  Up: Top",
             "\nAlpha has a needle in it.\nAnd a Needle with a capital.\n")},
       {node("Beta", "Next: Gamma,  Up: Top", "\nBeta has no such thing.\n"),
        node("Gamma", "Up: Top", "\nGamma has the last needle.\n")}});
  run.write("book", split.main);
  for (size_t k = 0; k < split.subfiles.size(); k++)
    run.write(split.subfile_names[k], split.subfiles[k]);
}

// A document with an index of repeated and partial entries.
inline std::vector<fixture::Node> fruit()
{
  return {
      node("Top", "Up: (dir)", "\nFruit.\n\n* Menu:\n\n* Apples::\n* Pears::\n* Index::\n"),
      node("Apples", "Up: Top", "\nApples are red.\nA pie of apple.\n"),
      node("Pears", "Up: Top", "\nPears are green.\nPineapple is not a pear.\n"),
      node("Index", "Up: Top",
           "\n* Menu:\n\n* apple: Apples. (line 4)\n* apple <1>: Pears.\n"
           "* crabapple: Apples.\n* pear: Pears.\n"),
  };
}

// Starts RUN on NODE_NAME of FILE and waits for its first screen.
inline bool start_on(kivo_pty &run, const std::string &file, const std::string &node_name,
                     std::vector<std::string> options = {})
{
  options.insert(options.begin(), {"--file", file, "--node", node_name});
  return run.start(options) && run.wait_for_windows(1);
}

