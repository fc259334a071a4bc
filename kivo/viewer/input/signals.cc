#include "signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "display.h"
#include "ending-signals.h"
#include "process.h"
#include "session-input.h"
#include "terminal.h"
#include "window.h"

struct sigaction kivo_signal_handler = {};

namespace {

// The actions the signals had before the reader's handler took them, or
// after, when a signal passed on to one of them put it back.
struct sigaction old_TSTP, old_TTOU, old_TTIN, old_WINCH, old_QUIT, old_INT, old_USR1;
struct sigaction old_CONT, old_TERM, old_HUP;
// Those of the other signals that end the program, by number.
struct sigaction old_ending[NSIG];

enum signal_group { STOP_GROUP, REDRAW_GROUP, ENDING_GROUP, FAULT_GROUP };

struct handled_signal {
  int number;
  struct sigaction *old;
  signal_group group;
};

// In the order they are installed; the other signals that end the program
// follow, in the order of their numbers. Continue, terminate and hang-up are
// taken as well: a stop the reader did not see still ends in a redraw, and
// whatever ends the reader gives the terminal back first.
constexpr handled_signal handled_signals[] = {
    {SIGTSTP, &old_TSTP, STOP_GROUP},   {SIGTTOU, &old_TTOU, STOP_GROUP},
    {SIGTTIN, &old_TTIN, STOP_GROUP},   {SIGWINCH, &old_WINCH, REDRAW_GROUP},
    {SIGQUIT, &old_QUIT, STOP_GROUP},   {SIGINT, &old_INT, STOP_GROUP},
    {SIGUSR1, &old_USR1, REDRAW_GROUP}, {SIGCONT, &old_CONT, REDRAW_GROUP},
    {SIGTERM, &old_TERM, ENDING_GROUP}, {SIGHUP, &old_HUP, ENDING_GROUP},
};

// Set by the kernel for an instruction of the program itself, which runs
// again, and faults again, when the handler returns.
constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// By signal number.
bool installed[NSIG] = {};

// Set by the handler for the key wait: the screen is to be taken at its
// size and redrawn, and, first, the terminal to be prepared again.
volatile sig_atomic_t work_left = 0;
volatile sig_atomic_t terminal_given_back = 0;

// The handler writes a byte to wake the key wait, which empties the pipe.
unique_fd wake_read, wake_write;

// A fault may come of an overflowing stack, where no handler could run.
constexpr size_t fault_stack_size = 64 * 1024;
alignas(16) char fault_stack[fault_stack_size];

bool is_fault(int sig)
{
  for (int fault : fault_signals)
    if (fault == sig)
      return true;
  return false;
}

// The reader's record of SIG, the other signals that end the program
// included; its number is 0 when the reader does not handle SIG.
handled_signal find_signal(int sig)
{
  for (const handled_signal &handled : handled_signals)
    if (handled.number == sig)
      return handled;
  if (sig > 0 && sig < NSIG && installed[sig])
    return {sig, &old_ending[sig], is_fault(sig) ? FAULT_GROUP : ENDING_GROUP};
  return {0, nullptr, ENDING_GROUP};
}

bool in_table(int sig)
{
  for (const handled_signal &handled : handled_signals)
    if (handled.number == sig)
      return true;
  return false;
}

bool runs_a_function(const struct sigaction &action)
{
  if (action.sa_flags & SA_SIGINFO)
    return action.sa_sigaction != nullptr;
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

bool ignored_now(int sig)
{
  struct sigaction current;
  return sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
         current.sa_handler == SIG_IGN;
}

bool default_now(int sig)
{
  struct sigaction current;
  return sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
         current.sa_handler == SIG_DFL;
}

// Every signal the reader's handler takes; the faults stay deliverable, for
// a fault inside the handler cannot wait.
void mask_termsig(sigset_t *mask)
{
  sigemptyset(mask);
  for (const handled_signal &handled : handled_signals)
    sigaddset(mask, handled.number);
  add_ending_signals(mask);
  for (int fault : fault_signals)
    sigdelset(mask, fault);
}

void set_termsig(const handled_signal &handled, const struct sigaction &action)
{
  installed[handled.number] = sigaction(handled.number, &action, handled.old) == 0;
}

void unblock(int sig)
{
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

// The signal's previous action takes place now, with the terminal given
// back; the reader's handler is back afterwards, should the program go on.
void pass_on(const handled_signal &handled)
{
  if (terminal_restore_from_signal())
    terminal_given_back = 1;
  restore_termsig(handled.number);
  unblock(handled.number);
  raise(handled.number);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, handled.number);
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(handled.number, &kivo_signal_handler, handled.old);
}

// The handler of the faults. A fault of the program's own comes again once
// the handler returns, and meets the action it had before: a sanitizer's
// report, or the default. One that a process sent ends the program here,
// by its default action.
void kivo_fault_signal_proc(int sig, siginfo_t *info, void *)
{
  terminal_restore_from_signal();
  if (info && info->si_code > 0 && info->si_code != SI_KERNEL) {
    restore_termsig(sig);
    return;
  }
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(sig, &default_action, nullptr);
  unblock(sig);
  raise(sig);
  _exit(128 + sig);
}

// The faults' handler runs on a stack of its own, unless the program (a
// sanitizer, say) already gave it one.
void make_fault_stack()
{
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
    return;
  stack_t stack = {};
  stack.ss_sp = fault_stack;
  stack.ss_size = fault_stack_size;
  sigaltstack(&stack, nullptr);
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
    if (handled.group == ENDING_GROUP && ignored_now(handled.number))
      continue;
    set_termsig(handled, kivo_signal_handler);
  }

  make_fault_stack();
  struct sigaction fault_handler = {};
  fault_handler.sa_sigaction = kivo_fault_signal_proc;
  fault_handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&fault_handler.sa_mask);
  // The others only where they would end the program; a fault also where
  // a sanitizer reports it, which its handler still does.
  for (int sig : ending_signals()) {
    if (in_table(sig) || (is_fault(sig) ? ignored_now(sig) : !default_now(sig)))
      continue;
    const handled_signal other = {sig, &old_ending[sig], is_fault(sig) ? FAULT_GROUP : ENDING_GROUP};
    set_termsig(other, other.group == FAULT_GROUP ? fault_handler : kivo_signal_handler);
  }

  kivo_key_wait_hook = kivo_finish_signal_work;
  kivo_key_wait_fd = make_wake_pipe() ? wake_read.get() : -1;
}

void kivo_signal_proc(int sig)
{
  const handled_signal handled = find_signal(sig);
  if (!handled.number)
    return;
  int saved_errno = errno;
  if (handled.group != REDRAW_GROUP || runs_a_function(*handled.old))
    pass_on(handled);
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
  const handled_signal handled = find_signal(sig);
  if (handled.number)
    sigaction(sig, handled.old, nullptr);
}

void kivo_signals_reset()
{
  for (int sig = 1; sig < NSIG; sig++) {
    if (installed[sig])
      restore_termsig(sig);
    installed[sig] = false;
    old_ending[sig] = {};
  }
  for (const handled_signal &handled : handled_signals)
    *handled.old = {};
  if (kivo_key_wait_hook == kivo_finish_signal_work) {
    kivo_key_wait_hook = nullptr;
    kivo_key_wait_fd = -1;
  }
  wake_read.reset();
  wake_write.reset();
  work_left = 0;
  terminal_given_back = 0;
}
