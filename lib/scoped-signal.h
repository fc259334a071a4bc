// A signal's action changed for the life of the object, then put back.
#pragma once

#include <csignal>

// The constructor installs the handler and saves the action it displaces; the destructor puts that
// one back, so objects for the same signal must end in reverse order.
class scoped_signal_action {
public:
  scoped_signal_action(int signal_number, void (*handler)(int), int flags = 0)
      : signal_number_(signal_number)
  {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    installed_ = sigaction(signal_number, &action, &previous_) == 0;
  }
  ~scoped_signal_action()
  {
    // When nothing was installed, previous_ holds no action to go back to.
    if (installed_)
      sigaction(signal_number_, &previous_, nullptr);
  }
  scoped_signal_action(const scoped_signal_action &) = delete;
  scoped_signal_action &operator=(const scoped_signal_action &) = delete;

private:
  int signal_number_;
  struct sigaction previous_ = {};
  bool installed_ = false;
};
