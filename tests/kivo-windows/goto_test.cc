// Going to nodes in the built reader: by a name typed with completion, by a
// path of menu items from the directory, to the Top of the file and of the
// directory, and to the invocation node of a program, from the command line
// and by the command.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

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

// With an output file --show-options writes the invocation node and no
// more: the terminal is not taken, so that nothing but the node's text goes
// into the output, and the screen and the terminal's modes stay as they were.
TEST(ShowOptions, WithAnOutputFileTheNodeIsWrittenAndTheTerminalLeftAlone)
{
  const std::string header = "File: kivokey.kivo,  Node: Invoking kivokey,  ";
  const std::string progress = "kivo: Writing node (kivokey.kivo)Invoking kivokey...\nkivo: Done.";
  const struct {
    const char *what;
    bool to_standard_output;
    bool redirected;  // standard output goes to a file, not the terminal
  } runs[] = {
      {"a file", false, false},
      {"standard output in a file", true, true},
      {"standard output on the terminal", true, false},
  };
  std::string written_before;
  for (const auto &run : runs) {
    SCOPED_TRACE(run.what);
    kivo_pty kivo;
    const struct termios before = kivo.modes();
    const std::string out = kivo.path("out");
    kivo_launch launch;
    launch.args = {"--directory", KIVO_TEST_SRCDIR "/../../doc", "--show-options", "kivokey",
                   "--output", run.to_standard_output ? "-" : out};
    if (run.redirected)
      launch.redirections = "> '" + out + "'";
    ASSERT_TRUE(kivo.start(launch));
    ASSERT_TRUE(kivo.wait_for_exit()) << kivo.text();
    EXPECT_EQ(kivo.exit_status(), 0);
    EXPECT_FALSE(kivo.screen().alternate_screen());
    EXPECT_FALSE(kivo.screen().keypad_transmit());
    EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
    if (run.to_standard_output && !run.redirected) {
      // The node's text is on the screen, the progress lines about it.
      EXPECT_NE(kivo.text().find("Invoking kivokey"), std::string::npos) << kivo.text();
      EXPECT_NE(kivo.text().find("kivo: Done."), std::string::npos) << kivo.text();
      continue;
    }
    // Nothing but the progress lines, from the top of the screen.
    EXPECT_EQ(kivo.text(), progress);
    const std::string written = fixture::read_file(out);
    EXPECT_EQ(written.compare(0, header.size(), header), 0) << written.substr(0, 200);
    EXPECT_EQ(written.find('\033'), std::string::npos) << written.substr(0, 200);
    if (!written_before.empty()) {
      EXPECT_EQ(written, written_before);
    }
    written_before = written;
  }
}

const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";

class GotoNode : public testing::Test {
protected:
  void SetUp() override
  {
    kivo.write_document("doc", {node("Top", menu_body({"Second", "Third"})),
                                node("Second", "\nThe second node.\n"),
                                node("Third", "\nThe third node.\n")});
    kivo.write_document("other", {node("Top", "\nThe other top.\n"),
                                  node("Alpha", "\nThe other's first.\n")});
    kivo.write_document("tool", tool_manual());
    kivo.write("dir", "\x1f\nFile: dir,\tNode: Top\n\nThe directory.\n\n* Menu:\n\n"
                      "* Documents: (doc).   The document.\n"
                      "* Tool: (tool).        The tool.\n");
  }

  void start(const std::string &file = "doc")
  {
    ASSERT_TRUE(kivo.start({"--file", file}));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  // Types KEYS and waits for the node whose header line is HEADER.
  void expect_node(const std::string &keys, const std::string &header)
  {
    kivo.send(keys);
    EXPECT_TRUE(kivo.wait_for_row(0, header)) << keys << "\n" << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(GotoNode, ANameTypedWithItsFilePartOrWithoutSelectsTheNode)
{
  start();
  says(kivo, "g", "Goto node:");
  expect_node("Second\r", "File: doc,  Node: Second,  Up: (dir)");
  EXPECT_EQ(kivo.echo_area(), "");
  // A file part alone is the file's Top; "*" is the whole file.
  expect_node("g(other)\r", "File: other,  Node: Top,  Up: (dir)");
  kivo.send("g(other)*\r");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (other)*, ")) << kivo.text();
  // Nothing typed changes nothing.
  says(kivo, "g\r", "");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (other)*, ")) << kivo.text();
  says(kivo, "gNowhere\r", "Cannot find node `Nowhere'.");
}

TEST_F(GotoNode, FromAWindowTheReaderMadeABareNameIsANodeOfTheDocumentBeingRead)
{
  start();
  expect_node("gSecond\r", "File: doc,  Node: Second,  Up: (dir)");
  const struct {
    const char *opens;  // the keys that show it
    const char *name;
    int window;         // the window it is shown in
  } made[] = {
      // The help takes the short window's place; the node list gets a window
      // of its own below.
      {"h", "*Kivo Help*", 0},
      {"\x18\x02", "*Node Menu*", 1},
  };
  for (const auto &window : made) {
    SCOPED_TRACE(window.name);
    kivo.send(window.opens);
    // The node list's long lines are cut, which its mode line marks first.
    const auto window_shows = [&](const std::string &name) {
      return kivo.wait_until([&] {
        return kivo.mode_line(window.window).find("Kivo: " + name + ", ") != std::string::npos;
      });
    };
    ASSERT_TRUE(window_shows(window.name)) << kivo.text();
    says(kivo, "gNowhere\r", "Cannot find node `Nowhere'.");
    kivo.send("gThird\r");
    EXPECT_TRUE(window_shows("(doc)Third")) << kivo.text();
  }
}

TEST_F(GotoNode, CompletionOffersTheFilesNodesBareAndOtherFilesNodesWithTheirFile)
{
  start();
  // Another file loaded, then back.
  expect_node("g(other)Alpha\r", "File: other,  Node: Alpha,  Up: (dir)");
  expect_node("g(doc)Top\r", "File: doc,  Node: Top,  Up: (dir)");

  says(kivo, "gSec\t", "Goto node: Second");
  expect_node("\r", "File: doc,  Node: Second,  Up: (dir)");
  says(kivo, "g(other)A\t", "Goto node: (other)Alpha");
  expect_node("\r", "File: other,  Node: Alpha,  Up: (dir)");

  // Listed from "(": the whole files and the nodes of the other file; the
  // window's own file is "other" now, whose nodes come bare.
  kivo.send("g(?");
  ASSERT_TRUE(kivo.wait_for_text("(doc)*         (doc)Second    (doc)Third     "
                                  "(doc)Top       (other)*"))
      << kivo.text();
  EXPECT_TRUE(kivo.wait_for_text("5 completions:")) << kivo.text();
  expect_node("doc)Third\r", "File: doc,  Node: Third,  Up: (dir)");
}

TEST_F(GotoNode, MenuSequenceFollowsMenusFromTheDirectory)
{
  start();
  says(kivo, "G", "Follow menus:");
  // The second label's leading blank is skipped; a label may be cut short.
  expect_node("Documents, Th\r", "File: doc,  Node: Third,  Up: (dir)");
  EXPECT_EQ(kivo.echo_area(), "");
  says(kivo, "GDocuments, Nope\r", "No menu item `Nope' in node `(doc)Top'.");
  EXPECT_EQ(kivo.row(0), "File: doc,  Node: Third,  Up: (dir)");
}

TEST_F(GotoNode, TopAndDirectoryNodes)
{
  start();
  expect_node("gThird\r", "File: doc,  Node: Third,  Up: (dir)");
  expect_node("t", "File: doc,  Node: Top,  Up: (dir)");
  expect_node("d", "File: dir,      Node: Top");
}

TEST_F(GotoNode, TheInvocationCommandOffersTheProgramTheFileIsNamedAfter)
{
  start("tool");
  says(kivo, "O", "Find Invocation node of [tool]:");
  expect_node("\r", "File: tool,  Node: Invoking tool,  Up: (dir)");
  EXPECT_EQ(kivo.echo_area(), "");
  // In a file without such a node the window stays where it is.
  expect_node("g(doc)Second\r", "File: doc,  Node: Second,  Up: (dir)");
  expect_node("Odoc\r", "File: doc,  Node: Top,  Up: (dir)");
  says(kivo, "O\x07", "Quit");
}

TEST(ManualPage, ThePageNamedIsShownAsANode)
{
  kivo_pty kivo;
  kivo.write_document("doc", {node("Top", "\nThe top node.\n")});
  // A formatter of our own, given the page's name last.
  const std::string formatter =
      kivo.write("formatter", "#!/bin/sh\nfor page; do :; done\n"
                              "printf 'NAME\\n       %s - a page made for the test\\n' \"$page\"\n");
  ASSERT_EQ(chmod(formatter.c_str(), 0755), 0);
  ASSERT_TRUE(kivo.write_key_file("^xm man\n"));
  ASSERT_TRUE(kivo.start({"--file", "doc"}, {"KIVO_MAN_COMMAND=" + formatter}));
  ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();

  kivo.send("\x18m");
  EXPECT_TRUE(kivo.wait_for_echo_area("Get Manpage:")) << kivo.text();
  kivo.send("tool\r");
  EXPECT_TRUE(kivo.wait_for_row(0, "File: *manpages*,  Node: tool,  Up: (dir)")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_text("tool - a page made for the test")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_echo_area("")) << kivo.text();
}

}  // namespace
