// What the signals do while a program writes a file: a terminating signal
// must not leave a temporary or half-written file behind, and a write past
// the file-size limit must fail and be reported instead of ending the run.
#pragma once

#include <csignal>
#include <string>

#include "scoped-signal.h"

// While it lives, SIGXFSZ is ignored, so that a write past the file-size
// limit fails with EFBIG, and every other signal whose default ends the
// program (ending-signals.h) removes the armed file, if any, before the
// program ends with the signal's own status. A signal the program was
// started with ignored stays ignored. One at a time.
class removal_on_signal {
public:
  removal_on_signal();
  ~removal_on_signal();
  removal_on_signal(const removal_on_signal &) = delete;
  removal_on_signal &operator=(const removal_on_signal &) = delete;

  // From now on a terminating signal removes PATH; null: nothing. Made and
  // armed while the signals are held, a file is never left between the two.
  void arm(const char *path);

private:
  // Ignored first, so that the removal is not installed for it.
  scoped_signal_action file_size_ignored_{SIGXFSZ, SIG_IGN};
  std::string path_;
  // By signal number.
  struct sigaction previous_[NSIG] = {};
  bool installed_[NSIG] = {};
};

// While it lives, the signals that end the program wait; they take effect
// when it ends. For work that must not stop half way, like rewriting a file
// in place.
class terminating_signals_held {
public:
  terminating_signals_held();
  ~terminating_signals_held();
  terminating_signals_held(const terminating_signals_held &) = delete;
  terminating_signals_held &operator=(const terminating_signals_held &) = delete;

private:
  sigset_t previous_;
};
