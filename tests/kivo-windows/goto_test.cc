// Going to nodes in the built reader: the invocation node of a program, from
// the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

using fixture::node;
using fixture::menu_body;

// A manual with a node on how to invoke the program it documents.
std::vector<fixture::Node> tool_manual()
{
  return {node("Top", menu_body({"Overview", "Invoking tool"})),
          node("Overview", "\nAbout.\n"),
          node("Invoking tool", "\nThe command line.\n")};
}

TEST(ShowOptions, TheSessionStartsAtTheProgramsInvocationNode)
{
  const struct {
    std::vector<std::string> args;
    std::string header;
  } runs[] = {
      {{"--file", "tool", "--show-options"},
       "File: tool,  Node: Invoking tool,  Up: (dir)"},
      // The reader's own manual, where the directory says "kivo-stnd".
      {{"--directory", KIVO_TEST_SRCDIR "/../../doc", "--show-options", "kivo"},
       "File: kivo-stnd.kivo,  Node: Invoking kivo,  Next: The Screen,  Prev: Overview,\\"},
  };
  for (const auto &run : runs) {
    SCOPED_TRACE(run.header);
    kivo_pty kivo;
    kivo.write_document("tool", tool_manual());
    const struct termios before = kivo.modes();
    ASSERT_TRUE(kivo.start(run.args));
    EXPECT_TRUE(kivo.wait_for_row(0, run.header)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
    EXPECT_EQ(kivo.echo_area(), "");
    kivo.send("q");
    ASSERT_TRUE(kivo.wait_for_exit());
    EXPECT_EQ(kivo.exit_status(), 0);
    EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
  }
}

}  // namespace
