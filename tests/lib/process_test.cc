// Starting a program: its standard streams where the caller puts them, and a
// session of its own when asked; a worker child that computes for the
// parent, and ending a child that does not end by itself.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>

#include "process.h"

namespace {

// Runs the shell SCRIPT with its input from an empty pipe and its output and
// messages into one pipe; what it wrote, and whether it exited with 0.
std::pair<std::string, bool> run_script(const char *script, const child_setup &setup)
{
  unique_fd input_read, input_write, output_read, output_write;
  EXPECT_TRUE(make_pipe(input_read, input_write));
  EXPECT_TRUE(make_pipe(output_read, output_write));
  input_write.reset();
  child_setup with_messages = setup;
  with_messages.err_fd = output_write.get();
  const char *argv[] = {"/bin/sh", "-c", script, nullptr};
  child_process child;
  EXPECT_TRUE(start_program(argv, input_read.get(), output_write.get(), child, with_messages));
  output_write.reset();
  std::string output;
  EXPECT_TRUE(read_all(output_read.get(), output));
  return {output, child.wait()};
}

TEST(StartProgram, StandardErrorGoesWhereTheCallerSays)
{
  auto [output, succeeded] = run_script("echo out; echo err >&2; exit 3", {});
  EXPECT_EQ(output, "out\nerr\n");
  EXPECT_FALSE(succeeded);
}

TEST(StartProgram, AChildMayBeStartedInASessionOfItsOwn)
{
  // The sixth field of its status is the session the shell belongs to.
  const char script[] = "set -- $(cat /proc/$$/stat); test \"$6\" = $$";
  EXPECT_TRUE(run_script(script, {-1, true}).second);
  EXPECT_FALSE(run_script(script, {-1, false}).second);
}

TEST(StartWorker, TheChildSeesTheParentsMemoryAndAnswersThroughThePipe)
{
  std::string text = "computed in the child";
  unique_fd answer;
  child_process child;
  ASSERT_TRUE(start_worker([&](int fd) { write_all(fd, text.substr(12)); }, answer, child));
  std::string got;
  EXPECT_TRUE(read_all(answer.get(), got));
  EXPECT_EQ(got, "the child");
  EXPECT_TRUE(child.wait());
}

int parent_handler_runs = 0;

TEST(StartWorker, NoHandlerOfTheParentRunsInTheChild)
{
  struct sigaction action = {}, previous;
  action.sa_handler = [](int) { parent_handler_runs++; };
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  unique_fd answer;
  child_process child;
  // The signal's default action ends the child before it can answer.
  ASSERT_TRUE(start_worker(
      [](int fd) {
        raise(SIGUSR1);
        write_all(fd, "handled");
      },
      answer, child));
  std::string got;
  EXPECT_TRUE(read_all(answer.get(), got));
  EXPECT_EQ(got, "");
  EXPECT_FALSE(child.wait());
  EXPECT_EQ(parent_handler_runs, 0);
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST(ChildProcess, AChildThatWaitsForeverIsEndedAndItsEndSeen)
{
  for (bool group : {false, true}) {
    SCOPED_TRACE(group ? "its process group" : "the child alone");
    unique_fd answer;
    child_process child;
    ASSERT_TRUE(start_worker(
        [](int) {
          setpgid(0, 0);
          pause();
        },
        answer, child));
    unique_fd ended = child.exit_descriptor();
    ASSERT_TRUE(ended);
    // The child still runs: its answer pipe is open and holds nothing.
    struct pollfd answering = {answer.get(), POLLIN, 0};
    EXPECT_EQ(poll(&answering, 1, 0), 0);
    // Its process group exists once it has made it; until then the signal
    // to the child alone does.
    while (!child.kill(SIGTERM, group)) {
    }
    struct pollfd waiting = {ended.get(), POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, -1), 1);
    EXPECT_FALSE(child.wait());
    EXPECT_FALSE(child.kill(SIGTERM));
    EXPECT_FALSE(child.exit_descriptor());
  }
}

}  // namespace
