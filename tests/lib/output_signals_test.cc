// Signals while a file is written: each signal that ends the program
// removes the file armed for removal and still ends the program with its
// own status; one the program was started with ignored stays ignored; the
// held signals wait until the work is done.
#include "output-signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "ending-signals.h"
#include "scratch-dir.h"

namespace {

class OutputSignals : public ScratchDir {
protected:
  bool exists(const std::string &name) const { return access(path(name).c_str(), F_OK) == 0; }

  // Runs BODY in a child process that makes no core file; its wait status.
  static int in_child(const std::function<void()> &body)
  {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      body();
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
  }

  // Makes NAME and arms it for removal.
  void arm_new_file(removal_on_signal &on_signal, const std::string &name) const
  {
    write(name, "partial");
    on_signal.arm(path(name).c_str());
  }
};

TEST_F(OutputSignals, EverySignalThatEndsTheProgramRemovesTheArmedFile)
{
  for (int signal_number : ending_signals()) {
    if (signal_number == SIGXFSZ)
      continue;  // ignored while writing; see below
    SCOPED_TRACE(strsignal(signal_number));
    int status = in_child([&] {
      signal(signal_number, SIG_DFL);
      removal_on_signal on_signal;
      arm_new_file(on_signal, "out");
      raise(signal_number);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_FALSE(exists("out"));
  }
}

TEST_F(OutputSignals, SignalsIgnoredFromTheStartStayIgnored)
{
  // SIGXFSZ is ignored while writing, so that a file-size limit is a failed
  // write; its action is put back afterwards.
  for (int signal_number : {SIGUSR2, SIGPIPE, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal_number));
    int status = in_child([&] {
      if (signal_number != SIGXFSZ)
        signal(signal_number, SIG_IGN);
      {
        removal_on_signal on_signal;
        arm_new_file(on_signal, "out");
        raise(signal_number);
      }
      struct sigaction after;
      sigaction(signal_number, nullptr, &after);
      _exit(after.sa_handler == (signal_number == SIGXFSZ ? SIG_DFL : SIG_IGN) ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(exists("out"));
    unlink(path("out").c_str());
  }
}

TEST_F(OutputSignals, HeldSignalsWaitUntilTheWorkIsDone)
{
  for (int signal_number : {SIGTERM, SIGALRM, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(signal_number));
    int status = in_child([&] {
      removal_on_signal on_signal;
      {
        terminating_signals_held held;
        arm_new_file(on_signal, "out");
        raise(signal_number);
        write("work done", "");
      }
      write("went on", "");
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_TRUE(exists("work done"));
    EXPECT_FALSE(exists("went on"));
    EXPECT_FALSE(exists("out"));
    unlink(path("work done").c_str());
  }
}

}  // namespace
