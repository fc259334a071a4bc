#include "output-signals.h"

#include <unistd.h>

#include <atomic>

#include "ending-signals.h"

namespace {

// Read by the handler, so only lock-free atomics. The process is recorded
// too: a child between its fork and its exec still has the handler, and
// must not remove its parent's file.
std::atomic<const char *> armed_path{nullptr};
std::atomic<pid_t> armed_by{0};
static_assert(std::atomic<const char *>::is_always_lock_free);
static_assert(std::atomic<pid_t>::is_always_lock_free);

void remove_and_end(int signal_number)
{
  const char *path = armed_path.load();
  if (path && armed_by.load() == getpid())
    unlink(path);
  // The action is the default again (SA_RESETHAND) and the signal is not
  // held (SA_NODEFER), so this ends the program with the signal's status.
  raise(signal_number);
}

}  // namespace

removal_on_signal::removal_on_signal()
{
  struct sigaction action = {};
  action.sa_handler = remove_and_end;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal_number : ending_signals()) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
      continue;
    installed_[signal_number] = sigaction(signal_number, &action, &previous_[signal_number]) == 0;
  }
}

removal_on_signal::~removal_on_signal()
{
  arm(nullptr);
  for (int signal_number : ending_signals())
    if (installed_[signal_number])
      sigaction(signal_number, &previous_[signal_number], nullptr);
}

void removal_on_signal::arm(const char *path)
{
  armed_path.store(nullptr);
  if (!path)
    return;
  path_ = path;
  armed_by.store(getpid());
  armed_path.store(path_.c_str());
}

terminating_signals_held::terminating_signals_held()
{
  sigset_t set;
  sigemptyset(&set);
  add_ending_signals(&set);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

terminating_signals_held::~terminating_signals_held()
{
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
