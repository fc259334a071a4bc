#include "output-signals.h"

#include <unistd.h>

#include <atomic>

namespace {

constexpr int terminating_signals[] = {SIGINT, SIGTERM, SIGHUP};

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

sigset_t terminating_set()
{
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : terminating_signals)
    sigaddset(&set, signal_number);
  return set;
}

}  // namespace

removal_on_signal::removal_on_signal()
{
  static_assert(sizeof terminating_signals / sizeof terminating_signals[0] == count);
  struct sigaction action = {};
  action.sa_handler = remove_and_end;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int i = 0; i < count; i++) {
    struct sigaction current;
    if (sigaction(terminating_signals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
      continue;
    installed_[i] = sigaction(terminating_signals[i], &action, &previous_[i]) == 0;
  }
}

removal_on_signal::~removal_on_signal()
{
  arm(nullptr);
  for (int i = 0; i < count; i++)
    if (installed_[i])
      sigaction(terminating_signals[i], &previous_[i], nullptr);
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
  sigset_t set = terminating_set();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

terminating_signals_held::~terminating_signals_held()
{
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
