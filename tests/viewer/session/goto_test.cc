// The program a document file is named after, for --show-options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "session-goto.h"

namespace {

TEST(ProgramNameFromFileName, CutsAtTheDotOfTheSuffixOrOfAVersion)
{
  const struct {
    const char *file;
    const char *program;
  } cases[] = {
      {"foo.kivo-2.gz", "foo"},
      {"/usr/share/kivo/ls.1", "ls"},
      {"tool-4.8.kivo", "tool-4.8"},
      {"docs/guide.kiv", "guide"},
      {"plain", "plain"},
      {"name.txt", "name.txt"},
      {".kivo", ".kivo"},
      {"dir.d/", ""},
  };
  for (const auto &c : cases) {
    char *program = program_name_from_file_name(c.file);
    EXPECT_STREQ(program, c.program) << c.file;
    free(program);
  }
}

}  // namespace
