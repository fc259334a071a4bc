// The signal handler over the in-memory screen: what it does at once, what
// it leaves to the key wait, and which signals it passes on.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "nodes-hooks.h"
#include "scoped-signal.h"
#include "session-input.h"
#include "signals.h"
#include "terminal.h"
#include "windows-fixture.h"

namespace {

// What a handler of the test's own saw each time it ran.
struct seen_in_handler {
  int sig;
  bool terminal_prepared;
  std::vector<int> blocked;  // of the reader's other signals
};
std::vector<seen_in_handler> seen;
screen_model *model = nullptr;

const int reader_signals[] = {SIGTSTP, SIGTTOU, SIGTTIN, SIGWINCH, SIGQUIT,
                              SIGINT,  SIGUSR1, SIGTERM, SIGHUP};

void own_handler(int sig)
{
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  seen_in_handler noted{sig, model->prepared(), {}};
  for (int other : reader_signals)
    if (other != sig && sigismember(&mask, other))
      noted.blocked.push_back(other);
  seen.push_back(noted);
}

bool wake_pending()
{
  struct pollfd wake = {kivo_key_wait_fd, POLLIN, 0};
  return poll(&wake, 1, 0) == 1;
}

class Signals : public testing::Test {
protected:
  void SetUp() override
  {
    kivo_windows_initialized_p = 1;
    seen.clear();
    model = &session.screen;
    window_set_node_of_window(windows, node.get());
    terminal_prep_terminal();
    display_update_display(windows);
  }
  // The signals' actions are put back before those a test set for itself.
  void TearDown() override { kivo_signals_reset(); }

  // The screen shows the node from its first line, with the mode line
  // right above the echo area of a screen ROWS high.
  void expect_drawn(int rows)
  {
    EXPECT_EQ(model->row(0), "line 0");
    EXPECT_EQ(model->row(rows - 3), "line " + std::to_string(rows - 3));
    EXPECT_TRUE(model->inverse(0, rows - 2));
    EXPECT_EQ(windows->height, rows - 2);
    EXPECT_EQ(the_screen->height, rows);
  }

  fresh_viewer viewer;
  screen_session session{40, 12};
  test_node node{numbered_lines(50)};
};

TEST_F(Signals, TheHandlerLeavesTheNewSizeAndTheRedrawToTheKeyWait)
{
  initialize_kivo_signal_handler();
  ASSERT_EQ(kivo_key_wait_hook, kivo_finish_signal_work);
  for (int sig : {SIGWINCH, SIGUSR1, SIGCONT}) {
    SCOPED_TRACE(sig);
    int rows = sig == SIGWINCH ? 8 : sig == SIGUSR1 ? 10 : 9;
    model->resize(30, rows);
    raise(sig);
    // Nothing drawn and nothing laid out from inside the handler.
    EXPECT_EQ(model->text(), "");
    EXPECT_NE(the_screen->height, rows);
    EXPECT_TRUE(model->prepared());
    EXPECT_TRUE(wake_pending());

    kivo_key_wait_hook();
    expect_drawn(rows);
    EXPECT_EQ(windows->width, 30);
    EXPECT_FALSE(wake_pending());
  }
  // No work left, nothing redrawn.
  model->resize(30, 10);
  kivo_key_wait_hook();
  EXPECT_EQ(model->text(), "");
}

TEST_F(Signals, ARedrawSignalIsPassedOnOnlyToAHandlerOfItsOwn)
{
  // The first user signal's default would end the program; ignored, it
  // still redraws. A continue, which may come of a stop the reader could not
  // see, redraws too.
  const struct {
    int sig;
    void (*previous)(int);
    bool passed_on;
  } cases[] = {
      {SIGUSR1, SIG_DFL, false},    {SIGUSR1, SIG_IGN, false},     {SIGWINCH, SIG_DFL, false},
      {SIGUSR1, own_handler, true}, {SIGWINCH, own_handler, true}, {SIGCONT, SIG_DFL, false},
      {SIGCONT, own_handler, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sig);
    seen.clear();
    scoped_signal_action previous(c.sig, c.previous);
    initialize_kivo_signal_handler();
    for (int round = 1; round <= 2; round++) {
      raise(c.sig);
      ASSERT_EQ(seen.size(), c.passed_on ? static_cast<size_t>(round) : 0u);
      // Passed on, the terminal was given back for it.
      EXPECT_EQ(model->prepared(), !c.passed_on);
      kivo_key_wait_hook();
      EXPECT_TRUE(model->prepared());
      expect_drawn(12);
    }
    if (c.passed_on) {
      EXPECT_FALSE(seen[0].terminal_prepared);
    }
    kivo_signals_reset();
  }
}

TEST_F(Signals, AStopOrInterruptGivesTheTerminalBackWithTheOtherSignalsHeld)
{
  // Each passed on to a handler of the test's own, or ignored as a program
  // started with interrupts ignored ignores them.
  const struct {
    int sig;
    void (*previous)(int);
  } cases[] = {
      {SIGTSTP, own_handler}, {SIGINT, own_handler},  {SIGQUIT, own_handler},
      {SIGTERM, own_handler}, {SIGHUP, own_handler}, {SIGINT, SIG_IGN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sig);
    seen.clear();
    scoped_signal_action previous(c.sig, c.previous);
    initialize_kivo_signal_handler();
    raise(c.sig);
    if (c.previous == own_handler) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_FALSE(seen[0].terminal_prepared);
      std::vector<int> others;
      for (int other : reader_signals)
        if (other != c.sig)
          others.push_back(other);
      EXPECT_EQ(seen[0].blocked, others);
    }
    // Going on, the program takes the terminal again at the key wait.
    EXPECT_FALSE(model->prepared());
    kivo_key_wait_hook();
    EXPECT_TRUE(model->prepared());
    expect_drawn(12);
    kivo_signals_reset();
  }
}

TEST_F(Signals, SignalsThatOnlyEndTheProgramAreTakenWhereTheyWouldEndIt)
{
  // Ignored from the start, they stay ignored. The rarer ones are taken only
  // with their default action; a fault also with a handler of its own, a
  // sanitizer's say, which still has it after the reader.
  const struct {
    int sig;
    void (*previous)(int);
    bool taken;
  } cases[] = {
      {SIGTERM, SIG_IGN, false},    {SIGHUP, SIG_IGN, false},   {SIGPIPE, SIG_IGN, false},
      {SIGALRM, SIG_IGN, false},    {SIGSEGV, SIG_IGN, false},  {SIGPIPE, SIG_DFL, true},
      {SIGALRM, own_handler, false}, {SIGSEGV, SIG_DFL, true},  {SIGBUS, own_handler, true},
      {SIGTERM, own_handler, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sig);
    scoped_signal_action previous(c.sig, c.previous);
    initialize_kivo_signal_handler();
    struct sigaction action;
    sigaction(c.sig, nullptr, &action);
    const bool taken = (action.sa_flags & SA_SIGINFO) || action.sa_handler == kivo_signal_proc;
    EXPECT_EQ(taken, c.taken);
    // While the interrupt, ignored or not, is taken.
    sigaction(SIGINT, nullptr, &action);
    EXPECT_EQ(action.sa_handler, kivo_signal_proc);
    kivo_signals_reset();
    // And put back as it was.
    sigaction(c.sig, nullptr, &action);
    EXPECT_EQ(action.sa_handler, c.previous);
  }
}

// The descriptor the unprep hook of the fault test writes to.
int given_back_fd = -1;

void note_given_back()
{
  ssize_t ignored = write(given_back_fd, "x", 1);
  (void)ignored;
}

TEST_F(Signals, AFaultOfTheProgramGivesTheTerminalBackAndEndsIt)
{
  int given_back[2];
  ASSERT_EQ(pipe(given_back), 0);
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    close(given_back[0]);
    given_back_fd = given_back[1];
    initialize_kivo_signal_handler();
    terminal_unprep_terminal_hook = note_given_back;
    // A write to a page that may not be written.
    void *page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char *>(page) = 1;
    _exit(0);
  }
  close(given_back[1]);
  char noted = 0;
  EXPECT_EQ(read(given_back[0], &noted, 1), 1);
  close(given_back[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
#ifdef __SANITIZE_ADDRESS__
  // The fault meets the sanitizer's handler, which reports it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
#else
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
#endif
}

}  // namespace
