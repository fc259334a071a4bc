/*
 * Builds the list of signals once, on the first call, and lends out a view of it.
 */
#include "ending-signals.h"

#include <algorithm>
#include <vector>

std::span<const int> ending_signals()
{
  // The real-time range is only known at run time.
  static const std::vector<int> signals = [] {
    std::vector<int> list = {
        SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
        SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
        SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; signal_number++)
      list.push_back(signal_number);
    std::sort(list.begin(), list.end());
    // Removes only neighbours that are equal, so the list has to be sorted first.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  }();
  return signals;
}

void add_ending_signals(sigset_t *set)
{
  // Only adds, so the caller must have initialised the set, for instance with sigemptyset.
  for (int signal_number : ending_signals())
    sigaddset(set, signal_number);
}
