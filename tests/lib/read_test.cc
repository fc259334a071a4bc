// Reading a descriptor whole or up to a count: across many reads, through
// interrupting signals, and on failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include "process.h"
#include "scoped-signal.h"

namespace {

void ignore_alarm(int) {}

// Starts a child that writes TEXT into a pipe, in pieces with pauses between
// them so that the reader blocks, and returns the pipe's read end.
unique_fd pipe_from_child(const std::string &text, pid_t *child)
{
  unique_fd read_end, write_end;
  EXPECT_TRUE(make_pipe(read_end, write_end));
  fflush(nullptr);
  *child = fork();
  if (*child == 0) {
    read_end.reset();
    const size_t piece = 10000;
    for (size_t at = 0; at < text.size(); at += piece) {
      const timespec pause = {0, 2 * 1000000L};
      nanosleep(&pause, nullptr);
      if (write_all(write_end.get(), std::string_view(text).substr(at, piece)) < 0)
        _exit(1);
    }
    _exit(0);
  }
  return read_end;
}

std::string sample_text(size_t size)
{
  std::string text;
  for (size_t i = 0; text.size() < size; i++)
    text += std::to_string(i) + ' ';
  text.resize(size);
  return text;
}

// Signals arrive every half millisecond and interrupt the blocked reads,
// which must go on where they stopped.
TEST(ReadAll, CollectsEverythingThroughInterruptions)
{
  const std::string text = sample_text(300000);
  scoped_signal_action alarm(SIGALRM, ignore_alarm);  // no SA_RESTART
  itimerval every = {{0, 500}, {0, 500}};
  setitimer(ITIMER_REAL, &every, nullptr);

  pid_t child;
  unique_fd from_child = pipe_from_child(text, &child);
  std::string got = "kept ";
  bool read = read_all(from_child.get(), got);

  itimerval off = {};
  setitimer(ITIMER_REAL, &off, nullptr);
  // A child still writing ends on the closed pipe.
  from_child.reset();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(read);
  EXPECT_EQ(got, "kept " + text);
}

TEST(ReadFull, StopsAtTheCountOrAtTheEnd)
{
  const std::string text = sample_text(50000);
  pid_t child;
  unique_fd from_child = pipe_from_child(text, &child);
  std::string buffer(30000, '\0');
  EXPECT_EQ(read_full(from_child.get(), buffer.data(), buffer.size()), 30000);
  EXPECT_EQ(buffer, text.substr(0, 30000));
  EXPECT_EQ(read_full(from_child.get(), buffer.data(), buffer.size()), 20000);
  EXPECT_EQ(buffer.substr(0, 20000), text.substr(30000));
  EXPECT_EQ(read_full(from_child.get(), buffer.data(), buffer.size()), 0);
  from_child.reset();
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(ReadAll, FailureGivesTheReason)
{
  unique_fd directory(open("/", O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(directory);
  std::string text = "kept";
  errno = 0;
  EXPECT_FALSE(read_all(directory.get(), text));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(text, "kept");
  char byte;
  errno = 0;
  EXPECT_EQ(read_full(directory.get(), &byte, 1), -1);
  EXPECT_EQ(errno, EISDIR);
}

}  // namespace
