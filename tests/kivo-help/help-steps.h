// What the end-to-end tests of help and of the commands run by name share:
// a document to stand on, and typing a command's name at M-x.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kivo-pty.h"
#include "pty-steps.h"

inline constexpr char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";

// "doc", whose Top node holds "line 1" to "line 40" after an empty line.
inline void write_lines(const kivo_pty &run)
{
  std::string body = "\n";
  for (int i = 1; i <= 40; i++)
    body += "line " + std::to_string(i) + "\n";
  run.write_document("doc", {fixture::node("Top", body)});
}

// Types M-x, waits for its prompt MX, types NAME and RET, and waits for the
// echo area to say THEN.
inline bool run_by_name(kivo_pty &run, const std::string &name, const std::string &then,
                        const std::string &mx = "M-x")
{
  return says(run, "\033x", mx) && says(run, name + "\r", then);
}
