#include "signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "display.h"
#include "process.h"
#include "session-input.h"
#include "terminal.h"
#include "window.h"

struct sigaction kivo_signal_handler = {};

namespace {

// The actions the signals had before the reader's handler took them, or
// after, when a signal passed on to one of them put it back.
struct sigaction old_TSTP, old_TTOU, old_TTIN, old_WINCH, old_QUIT, old_INT, old_USR1;
struct sigaction old_TERM, old_HUP;

enum signal_group { STOP_GROUP, SIZE_GROUP, ENDING_GROUP };

struct handled_signal {
  int number;
  struct sigaction *old;
  signal_group group;
};

// In the order they are installed.
constexpr handled_signal handled_signals[] = {
    {SIGTSTP, &old_TSTP, STOP_GROUP},   {SIGTTOU, &old_TTOU, STOP_GROUP},
    {SIGTTIN, &old_TTIN, STOP_GROUP},   {SIGWINCH, &old_WINCH, SIZE_GROUP},
    {SIGQUIT, &old_QUIT, STOP_GROUP},   {SIGINT, &old_INT, STOP_GROUP},
    {SIGUSR1, &old_USR1, SIZE_GROUP},   {SIGTERM, &old_TERM, ENDING_GROUP},
    {SIGHUP, &old_HUP, ENDING_GROUP},
};
constexpr int handled_count = static_cast<int>(std::size(handled_signals));

bool installed[handled_count] = {};

// Set by the handler for the key wait: the screen is to be taken at its
// size and redrawn, and, first, the terminal to be prepared again.
volatile sig_atomic_t work_left = 0;
volatile sig_atomic_t terminal_given_back = 0;

// The handler writes a byte to wake the key wait, which empties the pipe.
unique_fd wake_read, wake_write;

const handled_signal *find_signal(int sig)
{
  for (const handled_signal &handled : handled_signals)
    if (handled.number == sig)
      return &handled;
  return nullptr;
}

int index_of(const handled_signal &handled)
{
  return static_cast<int>(&handled - handled_signals);
}

bool runs_a_function(const struct sigaction &action)
{
  if (action.sa_flags & SA_SIGINFO)
    return action.sa_sigaction != nullptr;
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void mask_termsig(sigset_t *mask)
{
  sigemptyset(mask);
  for (const handled_signal &handled : handled_signals)
    sigaddset(mask, handled.number);
}

void set_termsig(const handled_signal &handled)
{
  installed[index_of(handled)] =
      sigaction(handled.number, &kivo_signal_handler, handled.old) == 0;
}

// The signal's previous action takes place now, with the terminal given
// back; the reader's handler is back afterwards, should the program go on.
void pass_on(const handled_signal &handled)
{
  if (terminal_restore_from_signal())
    terminal_given_back = 1;
  restore_termsig(handled.number);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, handled.number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(handled.number);
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(handled.number, &kivo_signal_handler, handled.old);
}

bool make_wake_pipe()
{
  if (!make_pipe(wake_read, wake_write))
    return false;
  for (int fd : {wake_read.get(), wake_write.get()})
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return true;
}

void empty_wake_pipe()
{
  char bytes[64];
  while (wake_read && read(wake_read.get(), bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void initialize_kivo_signal_handler()
{
  for (bool taken : installed)
    if (taken)
      return;
  kivo_signal_handler = {};
  kivo_signal_handler.sa_handler = kivo_signal_proc;
  kivo_signal_handler.sa_flags = 0;
  mask_termsig(&kivo_signal_handler.sa_mask);
  for (const handled_signal &handled : handled_signals) {
    if (handled.group == ENDING_GROUP) {
      struct sigaction current;
      if (sigaction(handled.number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN &&
          !(current.sa_flags & SA_SIGINFO))
        continue;
    }
    set_termsig(handled);
  }
  kivo_key_wait_hook = kivo_finish_signal_work;
  kivo_key_wait_fd = make_wake_pipe() ? wake_read.get() : -1;
}

void kivo_signal_proc(int sig)
{
  const handled_signal *handled = find_signal(sig);
  if (!handled)
    return;
  int saved_errno = errno;
  if (handled->group != SIZE_GROUP || runs_a_function(*handled->old))
    pass_on(*handled);
  work_left = 1;
  if (wake_write) {
    ssize_t ignored = write(wake_write.get(), "", 1);
    (void)ignored;  // a full pipe already wakes the wait
  }
  errno = saved_errno;
}

void kivo_finish_signal_work()
{
  // Emptied first: a signal from now on leaves a byte for the next wait.
  empty_wake_pipe();
  if (!work_left)
    return;
  work_left = 0;
  if (terminal_given_back) {
    terminal_given_back = 0;
    terminal_prep_terminal();
  }
  reset_kivo_window_sizes();
}

void reset_kivo_window_sizes()
{
  terminal_goto_xy(0, 0);
  terminal_flush_output();
  terminal_unprep_terminal();
  terminal_get_screen_size();
  terminal_prep_terminal();
  display_initialize_display(screenwidth, screenheight);
  window_new_screen_size(screenwidth, screenheight);
  redisplay_after_signal();
}

void redisplay_after_signal()
{
  display_redraw_screen();
  display_cursor_at_point(active_window);
}

void restore_termsig(int sig)
{
  if (const handled_signal *handled = find_signal(sig))
    sigaction(sig, handled->old, nullptr);
}

void kivo_signals_reset()
{
  for (const handled_signal &handled : handled_signals) {
    if (installed[index_of(handled)])
      restore_termsig(handled.number);
    installed[index_of(handled)] = false;
    *handled.old = {};
  }
  if (kivo_key_wait_hook == kivo_finish_signal_work) {
    kivo_key_wait_hook = nullptr;
    kivo_key_wait_fd = -1;
  }
  wake_read.reset();
  wake_write.reset();
  work_left = 0;
  terminal_given_back = 0;
}
