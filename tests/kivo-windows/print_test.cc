// print-node in the built reader: the node's text goes to the print command
// or into a file, and a command that fails or stops reading is reported
// while the terminal stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

using fixture::node;

const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";
const char print_key[] = "\x18p";  // bound by the test's key file

// Starts RUN on a node of BODY, printing through COMMAND.
void start_printing(kivo_pty &run, const std::string &command,
                    const std::string &body = "\nThe top node.\n")
{
  ASSERT_TRUE(run.write_key_file("^xp print-node\n"));
  run.write_document("doc", {node("Top", body)});
  ASSERT_TRUE(run.start({"--file", "doc"}, {"KIVO_PRINT_COMMAND=" + command}));
  ASSERT_TRUE(run.wait_for_echo_area(welcome)) << run.text();
  ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
}

class PrintNodeCommand : public testing::Test {
protected:
  void start(const std::string &command) { start_printing(kivo, command); }

  kivo_pty kivo;
};

TEST_F(PrintNodeCommand, AGreaterThanSignWritesTheNodeIntoAFile)
{
  const std::string printed = kivo.path("printed");
  start(">" + printed);
  kivo.send(print_key);
  EXPECT_TRUE(kivo.wait_for_echo_area("Done.")) << kivo.text();
  EXPECT_EQ(fixture::read_file(printed), "File: doc,  Node: Top,  Up: (dir)\n\nThe top node.\n");
}

TEST_F(PrintNodeCommand, TheCommandReadsTheNodesText)
{
  const std::string printed = kivo.path("printed");
  start("tr a-z A-Z > " + printed);
  kivo.send(print_key);
  EXPECT_TRUE(kivo.wait_for_echo_area("Done.")) << kivo.text();
  EXPECT_EQ(fixture::read_file(printed), "FILE: DOC,  NODE: TOP,  UP: (DIR)\n\nTHE TOP NODE.\n");
}

TEST_F(PrintNodeCommand, ACommandThatFailsOrStopsReadingIsReportedAndTheTerminalStays)
{
  std::string big_body = "\n";
  while (big_body.size() < 300000)
    big_body += "A line of the long node.\n";
  const struct {
    std::string command;
    std::string body;
    std::string report;  // the echo area starts with it
  } cases[] = {
      {"echo 'no paper' >&2; exit 1", "\nShort.\n",
       "The print command `echo 'no paper' >&2; exit 1' failed: no paper"},
      {"head -c 5 >/dev/null", big_body,
       "The print command `head -c 5 >/dev/null' stopped reading the node."},
      // A command that would take the terminal has none to take.
      {"stty sane </dev/tty", "\nShort.\n", "The print command `stty sane </dev/tty' failed"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.command);
    kivo_pty run;
    ASSERT_NO_FATAL_FAILURE(start_printing(run, c.command, c.body));
    const struct termios before = run.modes();
    const std::vector<std::string> rows = run.window_rows();

    run.send(print_key);
    EXPECT_TRUE(run.wait_until(
        [&] { return run.echo_area().compare(0, c.report.size(), c.report) == 0; }))
        << run.text();
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
    EXPECT_EQ(run.window_rows(), rows);
    run.send("q");
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 0);
  }
}

TEST(PrintInterrupted, ControlGEndsACommandThatNeverReadsNorEnds)
{
  std::string big_body = "\n";
  while (big_body.size() < 300000)
    big_body += "A line of the long node.\n";
  const struct {
    const char *what;
    std::string body;
  } cases[] = {
      // All of it fits the pipe: the reader waits for the command to end.
      {"a short node", "\nShort.\n"},
      // The reader waits to write the rest.
      {"a long node", big_body},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    kivo_pty run;
    // Its process group is the command's own; the sleep is a child of the
    // shell, which waits for it.
    const std::string script =
        run.write("printer", "#!/bin/sh\necho $$ > \"$HOME/printer.pid\"\nsleep 20\necho slept\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(start_printing(run, "~/printer", c.body));
    const struct termios before = run.modes();

    run.send(print_key);
    ASSERT_TRUE(run.wait_for_echo_area("Printing node (doc)Top...")) << run.text();
    ASSERT_TRUE(run.wait_until([&] { return !fixture::read_file(run.path("printer.pid")).empty(); }));
    const pid_t group = std::stoi(fixture::read_file(run.path("printer.pid")));
    const auto a_few_seconds = std::chrono::seconds(5);
    run.send("\x07");
    EXPECT_TRUE(run.wait_for_echo_area("The print command `~/printer' was interrupted.",
                                       a_few_seconds))
        << run.text();
    EXPECT_TRUE(run.wait_until([&] { return kill(-group, 0) != 0; }, a_few_seconds))
        << "the command's processes are still there";
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
    run.send("q");
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 0);
  }
}

}  // namespace
