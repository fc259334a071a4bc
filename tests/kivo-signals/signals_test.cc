// Signals reaching the built reader in a pseudo-terminal: a resized
// terminal, the first user signal, interrupts, terminations and crashes, and
// a stop and continue from a shell's job control or from outside.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kivo-pty.h"
#include "scoped-signal.h"

namespace {

// A line that fits a 100-column screen but is wrapped on an 80-column one.
const std::string wide_line(90, 'w');

std::vector<fixture::Node> long_node()
{
  std::string body = "\nline 0\nline 1\n" + wide_line + "\n";
  for (int i = 2; i < 60; i++)
    body += "line " + std::to_string(i) + "\n";
  fixture::Node top;
  top.name = "Top";
  top.body = body;
  return {top};
}

const char header[] = "File: doc,  Node: Top,  Up: (dir)";

bool starts_with(const std::string &text, const std::string &prefix)
{
  return text.compare(0, prefix.size(), prefix) == 0;
}

class Signals : public testing::Test {
protected:
  void SetUp() override { kivo.write_document("doc", long_node()); }

  // Starts the reader on the long node and waits for its first screen.
  void start(kivo_launch launch = {})
  {
    launch.args.insert(launch.args.begin(), {"--file", "doc"});
    ASSERT_TRUE(kivo.start(launch));
    ASSERT_TRUE(shows_the_node()) << kivo.text();
  }

  // The node's first rows and one mode line, at the bottom of the screen.
  bool shows_the_node()
  {
    return kivo.wait_until([&] {
      return kivo.row(0) == header && kivo.row(2) == "line 0" && kivo.row(3) == "line 1" &&
             kivo.mode_line_rows() == std::vector<int>{kivo.rows() - 2};
    });
  }

  // Starts the reader as a job of a shell; the raw modes it set.
  struct termios start_as_job()
  {
    kivo_launch as_job;
    as_job.as_job = true;
    start(as_job);
    const struct termios raw = kivo.modes();
    EXPECT_FALSE(pty_screen::same_modes(raw, before));
    return raw;
  }

  void quit()
  {
    kivo.send("q");
    ASSERT_TRUE(kivo.wait_for_exit()) << kivo.text();
    EXPECT_EQ(kivo.exit_status(), 0);
  }

  // Keys still work; then quitting gives the terminal back as it was.
  void page_on_and_quit()
  {
    kivo.send(" ");
    EXPECT_TRUE(kivo.wait_until([&] { return starts_with(kivo.row(0), "line "); })) << kivo.text();
    quit();
    EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
  }

  // How many times the shell has said that the reader stopped.
  int stops_noted() const
  {
    const std::string shown = kivo.text();
    int count = 0;
    for (size_t at = shown.find(kivo_pty::stopped_note); at != std::string::npos;
         at = shown.find(kivo_pty::stopped_note, at + 1))
      count++;
    return count;
  }

  kivo_pty kivo;
  const struct termios before = kivo.modes();
};

TEST_F(Signals, AResizedTerminalIsRedrawnAtItsNewSize)
{
  start();
  ASSERT_EQ(kivo.row(4), wide_line.substr(0, 79) + "\\");
  const struct {
    int columns, rows;
    std::string row_4, row_5;
  } sizes[] = {
      {100, 30, wide_line, "line 2"},
      {60, 12, wide_line.substr(0, 59) + "\\", wide_line.substr(59)},
      // The same size again: only redrawn.
      {60, 12, wide_line.substr(0, 59) + "\\", wide_line.substr(59)},
  };
  for (const auto &size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    kivo.screen().resize(size.columns, size.rows);
    EXPECT_TRUE(kivo.wait_until([&] {
      return kivo.mode_line_rows() == std::vector<int>{size.rows - 2} &&
             kivo.row(4) == size.row_4 && kivo.row(5) == size.row_5;
    })) << kivo.text();
    EXPECT_EQ(kivo.mode_line().size(), static_cast<size_t>(size.columns));
    EXPECT_TRUE(starts_with(kivo.mode_line(), "-----Kivo: (doc)Top, ")) << kivo.mode_line();
  }
  // Keys still work at the new size.
  kivo.send(" ");
  EXPECT_TRUE(kivo.wait_until([&] { return starts_with(kivo.row(0), "line "); })) << kivo.text();
  quit();
}

TEST_F(Signals, TheFirstUserSignalRedrawsAndTheReaderGoesOn)
{
  start();
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    kivo.screen().scribble("\033[3;1Hscribbled over");
    ASSERT_TRUE(kivo.wait_for_text("scribbled over"));
    kill(kivo.pid(), SIGUSR1);
    EXPECT_TRUE(kivo.wait_until([&] { return kivo.row(2) == "line 0"; })) << kivo.text();
  }
  page_on_and_quit();
}

TEST_F(Signals, EverySignalEndingTheReaderGivesTheTerminalBackExactly)
{
  const struct {
    const char *how;
    int signal;
    const char *typed;  // the key that sends it, or null: sent with kill
  } ways[] = {
      {"C-c typed", SIGINT, "\x03"},
      {"SIGINT", SIGINT, nullptr},
      {"SIGTERM", SIGTERM, nullptr},
      {"SIGHUP", SIGHUP, nullptr},
      // The signals of a crash, sent from outside, and other signals whose
      // default ends a program.
      {"SIGSEGV", SIGSEGV, nullptr},
      {"SIGBUS", SIGBUS, nullptr},
      {"SIGFPE", SIGFPE, nullptr},
      {"SIGILL", SIGILL, nullptr},
      {"SIGABRT", SIGABRT, nullptr},
      {"SIGPIPE", SIGPIPE, nullptr},
      {"SIGALRM", SIGALRM, nullptr},
      {"SIGUSR2", SIGUSR2, nullptr},
      {"SIGXCPU", SIGXCPU, nullptr},
  };
  // A crash leaves no core file behind.
  rlimit no_core{0, 0}, limit;
  getrlimit(RLIMIT_CORE, &limit);
  setrlimit(RLIMIT_CORE, &no_core);
  for (const auto &way : ways) {
    SCOPED_TRACE(way.how);
    kivo_pty run;
    run.write_document("doc", long_node());
    const struct termios modes_before = run.modes();
    run.ends_another_way();
    ASSERT_TRUE(run.start({"--file", "doc"}));
    ASSERT_TRUE(run.wait_for_text("line 0")) << run.text();
    ASSERT_FALSE(pty_screen::same_modes(run.modes(), modes_before));
    ASSERT_TRUE(run.screen().alternate_screen());
    ASSERT_TRUE(run.screen().keypad_transmit());
    if (way.typed)
      run.send(way.typed);
    else
      kill(run.pid(), way.signal);
    ASSERT_TRUE(run.wait_for_exit()) << run.text();
    EXPECT_EQ(run.exit_signal(), way.signal);
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), modes_before));
    // Full-screen use has ended: the screen from before it is back.
    EXPECT_FALSE(run.screen().alternate_screen());
    EXPECT_FALSE(run.screen().keypad_transmit());
    EXPECT_EQ(run.text(), "");
  }
  setrlimit(RLIMIT_CORE, &limit);
}

TEST_F(Signals, AnInterruptIgnoredAtStartYieldsAndRetakesTheTerminal)
{
  {
    scoped_signal_action ignored(SIGINT, SIG_IGN);
    start();
  }
  kivo.screen().scribble("\033[3;1Hscribbled over");
  ASSERT_TRUE(kivo.wait_for_text("scribbled over"));
  kivo.send("\x03");
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.row(2) == "line 0"; })) << kivo.text();
  EXPECT_TRUE(shows_the_node()) << kivo.text();
  EXPECT_FALSE(pty_screen::same_modes(kivo.modes(), before));
  page_on_and_quit();
}

TEST_F(Signals, AStoppedReaderYieldsAndRetakesTheTerminalOnContinue)
{
  const struct termios raw = start_as_job();

  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    kivo.send("\x1a");
    // The shell's screen keeps the notes of the stops before.
    ASSERT_TRUE(kivo.wait_until([&] { return stops_noted() == round + 1; })) << kivo.text();
    EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
    EXPECT_EQ(kivo.text().find("line 0"), std::string::npos) << kivo.text();

    // Resized while stopped, it comes back at the new size.
    kivo.screen().resize(100 - 20 * round, 30 - 6 * round);
    kivo.send("\n");
    EXPECT_TRUE(shows_the_node()) << kivo.text();
    EXPECT_EQ(kivo.mode_line().size(), static_cast<size_t>(100 - 20 * round));
    EXPECT_TRUE(kivo.wait_until([&] { return pty_screen::same_modes(kivo.modes(), raw); }));
  }
  page_on_and_quit();
}

// The reader itself, the only child of the shell it runs under as a job.
pid_t reader_of_job(pid_t shell)
{
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  pid_t reader = 0;
  children >> reader;
  return reader;
}

TEST_F(Signals, AReaderStoppedFromOutsideRetakesTheTerminalOnContinue)
{
  const struct termios raw = start_as_job();
  const pid_t reader = reader_of_job(kivo.pid());
  ASSERT_GT(reader, 0);

  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    // A stop that cannot be caught: the reader gives nothing back, and the
    // user's shell puts its own modes in place and writes over the screen.
    kill(reader, SIGSTOP);
    // The note lands on the reader's screen, which is drawn anew each time.
    ASSERT_TRUE(kivo.wait_until([&] { return stops_noted() == 1; })) << kivo.text();
    kivo.screen().set_modes(before);
    kivo.screen().scribble("\033[3;1H$ fg");
    ASSERT_TRUE(kivo.wait_for_text("$ fg"));

    kivo.send("\n");
    EXPECT_TRUE(shows_the_node()) << kivo.text();
    EXPECT_TRUE(kivo.wait_until([&] { return pty_screen::same_modes(kivo.modes(), raw); }));
    EXPECT_TRUE(kivo.wait_until([&] {
      return kivo.text().find("$ fg") == std::string::npos && stops_noted() == 0 &&
             kivo.screen().alternate_screen();
    })) << kivo.text();
    EXPECT_TRUE(kivo.screen().keypad_transmit());
  }
  page_on_and_quit();
}

}  // namespace
