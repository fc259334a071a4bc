// Terminal descriptions written for a test suite and compiled with tic into
// a directory of their own; point TERMINFO at it to use them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fixture {

// Compiles the terminfo SOURCE into a new directory under /tmp and returns
// it; "" when tic failed (its messages are in tic.log there).
inline std::string compile_terminfo(const std::string &source)
{
  char dir[] = "/tmp/kivo-terminfo-XXXXXX";
  if (!mkdtemp(dir))
    return "";
  const std::string where = dir;
  std::ofstream(where + "/entries.src") << source;
  const std::string tic = "tic -x -o " + where + " " + where + "/entries.src 2>" + where + "/tic.log";
  return system(tic.c_str()) == 0 ? where : "";
}

inline void remove_terminfo(const std::string &dir)
{
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace fixture
