// The real driver: terminal descriptions from the system's database and
// from entries compiled here, its output, and raw mode on a pseudo-terminal.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>

#include <cstring>

#include "compiled-terminfo.h"
#include "io-redirect.h"
#include "screen-model.h"
#include "terminal.h"

namespace {

// Entries made for these tests; "dumb" stands in for the system's one so
// that the tests can tell it was looked up.
const char terminfo_source[] = R"(
kivo-il1|single-line insert and delete only,
	cols#70, lines#20,
	bel=^G, clear=\E[H\E[2J, cup=\E[%i%p1%d;%p2%dH, dl1=\E[M, el=\E[K,
	flash=\E[VB], il1=\E[L, rev=\E[7m, rmcup=\E[TE], rmkx=\E[KE],
	sgr0=\E[m, smcup=\E[TI], smkx=\E[KS],
	kcuf1=\E[R, kcub1=\E[L, kcuu1=\E[U, kcud1=\E[D, kpp=\E[PU, knp=\E[PD,
	khome=\E[HO, kend=\E[EN, kdch1=\E[DE, kich1=\E[IN,
kivo-mixed|single-line insert and multi-line delete,
	cup=\E[%i%p1%d;%p2%dH, dl=\E[%p1%dM, il1=\E[L,
kivo-insert-only|line insert but no line delete,
	cup=\E[%i%p1%d;%p2%dH, il=\E[%p1%dL, il1=\E[L,
kivo-nocm|everything but cursor addressing,
	cols#50, dl1=\E[M, el=\E[K, il1=\E[L, sgr0=\E[m, kcuf1=\E[R,
kivo-emptyti|an empty full-screen string,
	cup=\E[%i%p1%d;%p2%dH, smcup=, smkx=\E[KS],
dumb|stand-in for the system's entry,
	cols#61, bel=^G,
)";

// Checks the real driver by the bytes it writes and the terminal modes it sets. The suite compiles
// its entries once; each test then points TERMINFO at them and keeps COLUMNS and LINES unset, so
// the tester's own shell cannot decide a size. output_of() collects standard output in a plain
// file, while fd_redirect puts a pseudo-terminal on descriptor 0 for the modes or on 1 for the
// window size. The driver keeps its state in globals, so a test initializes a terminal before
// using it and TearDown resets the driver afterwards.
class Driver : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The last entry is joined on here because its kcuf1 is 2100 characters long. Backslashes are
    // doubled in these ordinary literals, unlike in the raw string above, so that both give the
    // same \E in the source.
    terminfo_dir = fixture::compile_terminfo(
        terminfo_source + std::string("kivo-long-key|a key string longer than the string area,\n") +
        "\tcup=\\E[%i%p1%d;%p2%dH, kcub1=\\E[L, kcuf1=" + std::string(2100, 'x') + ",\n");
    ASSERT_NE(terminfo_dir, "");
  }
  static void TearDownTestSuite() { fixture::remove_terminfo(terminfo_dir); }
  void TearDown() override
  {
    // A test may end with the terminal still prepared, as the one for the handler's restore does.
    // The unprep is captured so that its escape strings stay out of the test report, and it comes
    // before the reset because it needs the state that the reset drops.
    output_of(terminal_unprep_terminal);
    terminal_reset_driver();
  }

  // Filled by SetUpTestSuite, which runs before the first fixture object is made, so the member
  // below already sees the finished directory name.
  static inline std::string terminfo_dir;
  scoped_env terminfo{"TERMINFO", terminfo_dir};
  // With a value here the cols and lines of the entries would not be reached, and the expected
  // sizes of 61, 70 and 20 would depend on who runs the tests.
  scoped_env columns{"COLUMNS", nullptr};
  scoped_env lines{"LINES", nullptr};
};

// Lets a capability that may be absent be compared by content: making a std::string from a null
// pointer is undefined, and comparing two char pointers would compare addresses.
std::string text_or_null(const char *string)
{
  return string ? string : "(null)";
}

}  // namespace

TEST_F(Driver, CapabilitiesOfEachKindOfTerminal)
{
  // Scrolling needs both an insert and a delete, each in either form: kivo-mixed pairs il1 with dl
  // and can scroll, while kivo-insert-only has il and il1 but no delete and cannot. The order of
  // the rows matters, since the last one checks what the row before it leaves behind.
  struct {
    const char *name;
    int dumb, can_scroll, visible_bell;
    const char *right, *end;
  } cases[] = {
    {"xterm", 0, 1, 1, "\033OC", "\033OF"},
    {"vt100", 0, 0, 0, "\033OC", nullptr},
    {"kivo-il1", 0, 1, 1, "\033[R", "\033[EN"},
    {"kivo-mixed", 0, 1, 0, nullptr, nullptr},
    {"kivo-insert-only", 0, 0, 0, nullptr, nullptr},
    // Without cursor addressing it is dumb, though all else was read.
    {"kivo-nocm", 1, 1, 0, "\033[R", nullptr},
    // Unknown, right after an entry that has all these: nothing is left over.
    {"kivo-no-such-terminal", 1, 0, 0, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A look-up must write nothing, not even for a name that is not found.
    EXPECT_EQ(output_of([&] { terminal_initialize_terminal(c.name); }), "");
    EXPECT_EQ(terminal_is_dumb_p, c.dumb);
    EXPECT_EQ(terminal_can_scroll, c.can_scroll);
    EXPECT_EQ(terminal_has_visible_bell_p, c.visible_bell);
    EXPECT_EQ(text_or_null(term_kr), text_or_null(c.right));
    EXPECT_EQ(text_or_null(term_ke), text_or_null(c.end));
  }
}

TEST_F(Driver, AllTenKeyStringsInTheirOrder)
{
  terminal_initialize_terminal("kivo-il1");
  // Both arrays follow the key codes, which start at 1, so they must stay in step. Each key of
  // kivo-il1 has its own string, so two variables filled the wrong way round cannot pass.
  const char *keys[] = {term_kr, term_kl, term_ku, term_kd, term_kP,
                        term_kN, term_kh, term_ke, term_kx, term_ki};
  const char *want[] = {"R", "L", "U", "D", "PU", "PD", "HO", "EN", "DE", "IN"};
  for (int i = 0; i < 10; i++)
    EXPECT_EQ(text_or_null(keys[i]), std::string("\033[") + want[i]) << "key code " << i + 1;
}

TEST_F(Driver, AStringTooLongToKeepReadsAsAbsent)
{
  // Only the oversized string is lost: the left key of the same entry is kept, and the terminal is
  // not dumb because cup was read too.
  output_of([] { terminal_initialize_terminal("kivo-long-key"); });
  EXPECT_EQ(terminal_is_dumb_p, 0);
  EXPECT_EQ(term_kr, nullptr);
  EXPECT_EQ(text_or_null(term_kl), "\033[L");
}

TEST_F(Driver, WithoutTermTheDumbEntryIsLookedUp)
{
  scoped_env term("TERM", nullptr);
  output_of([] { terminal_initialize_terminal(nullptr); });
  EXPECT_EQ(terminal_is_dumb_p, 1);
  // TERM, COLUMNS and the window size are all out of play here, as output_of() puts a plain file
  // on standard output. A width of 61 can therefore only come from the cols of the dumb entry; the
  // fallback would be 80.
  EXPECT_EQ(screenwidth, 61);
}

TEST_F(Driver, OperationsSendTheirCapabilities)
{
  // Rows are counted from 0 in the calls and from 1 in cup, so terminal_goto_xy(3, 4) sends 5;4. A
  // scroll deletes before it inserts, so that no row is pushed off the bottom of the screen.
  // Moving rows 5 to 9 down by 2 deletes two lines at row 10 (sent as 11) and inserts two at row 5
  // (sent as 6); moving them up by 2 deletes at row 3 and inserts at row 8, which is end plus
  // amount.
  struct {
    const char *terminal;
    void (*operation)();
    const char *sent;
  } cases[] = {
    {"kivo-il1", [] { terminal_goto_xy(3, 4); }, "\033[5;4H"},
    {"kivo-il1", terminal_clear_screen, "\033[H\033[2J"},
    {"kivo-il1", terminal_clear_to_eol, "\033[K"},
    {"kivo-il1", [] { terminal_begin_inverse(), terminal_end_inverse(); }, "\033[7m\033[m"},
    {"kivo-il1", [] { terminal_put_text("a%sb"), terminal_write_chars("xyz", 2); }, "a%sbxy"},
    {"kivo-il1", [] { terminal_write_chars("xyz", 0); }, ""},
    // "me" counts only together with "mr".
    {"kivo-nocm", [] { terminal_begin_inverse(), terminal_end_inverse(); }, ""},
    {"kivo-nocm", [] { terminal_goto_xy(1, 1); }, ""},
    // Bells: audible unless the user asked for a visible one that exists.
    {"kivo-il1", terminal_ring_bell, "\007"},
    {"kivo-il1", [] { terminal_use_visible_bell_p = 1, terminal_ring_bell(); }, "\033[VB]"},
    {"kivo-mixed", [] { terminal_use_visible_bell_p = 1, terminal_ring_bell(); }, "\007"},
    // Lines: a negative start is row 0; single-line strings are repeated.
    {"kivo-il1", [] { terminal_delete_lines(-3, 1); }, "\033[1;1H\033[M"},
    {"xterm", [] { terminal_insert_lines(2, 3); }, "\033[3;1H\033[3L"},
    {"kivo-il1", [] { terminal_scroll_terminal(5, 10, 2); },
     "\033[11;1H\033[M\033[M\033[6;1H\033[L\033[L"},
    {"xterm", [] { terminal_scroll_terminal(5, 10, -2); }, "\033[4;1H\033[2M\033[9;1H\033[2L"},
    {"kivo-mixed", [] { terminal_scroll_terminal(0, 4, -1); }, "\033[1;1H\033[1M\033[4;1H\033[L"},
    {"kivo-insert-only", [] { terminal_scroll_terminal(0, 4, 1); }, ""},
    {"xterm", [] { terminal_scroll_terminal(0, 4, 0); }, ""},
  };
  for (const auto &c : cases) {
    output_of([&] { terminal_initialize_terminal(c.terminal); });
    // Some cases turn the visible bell on, and this keeps their choice from reaching the next
    // case.
    terminal_use_visible_bell_p = 0;
    // The operation runs in a capture of its own, apart from the initialization, so the expected
    // string holds its bytes alone. Subtracting the array from the address of c gives the index of
    // the case.
    EXPECT_EQ(output_of(c.operation), c.sent) << c.terminal << ", case " << &c - cases;
  }
}

TEST_F(Driver, AHookReplacesTheBuiltInOperationWhole)
{
  // A real entry is loaded before the model installs its hooks, so the built-in operations would
  // have strings to send. Silence below then means that the hooks took over, not that there was
  // nothing to write.
  output_of([] { terminal_initialize_terminal("xterm"); });
  screen_model screen(20, 5);
  std::string sent = output_of([] {
    terminal_new_terminal("kivo-il1");
    terminal_get_screen_size();
    terminal_prep_terminal();
    terminal_goto_xy(1, 1);
    terminal_put_text("text");
    terminal_write_chars("more", 4);
    terminal_clear_to_eol();
    terminal_clear_screen();
    terminal_up_line();
    terminal_down_line();
    terminal_begin_inverse();
    terminal_end_inverse();
    terminal_ring_bell();
    terminal_scroll_terminal(0, 3, 1);
    terminal_unprep_terminal();
  });
  EXPECT_EQ(sent, "");
  EXPECT_EQ(screenwidth, 20);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_FALSE(terminal_prepared_p);
}

namespace {

// A terminal of the test's own, whose slave end can be put on a standard descriptor. It holds both
// ends open for as long as it lives, so it must be declared before the fd_redirect that uses it:
// the redirect is then undone first.
struct pseudo_terminal {
  unique_fd master, slave;

  // Null modes leave the system's defaults in place. Zero is a valid column or row count here and
  // gives a terminal that does not know its size.
  explicit pseudo_terminal(const struct termios *modes = nullptr, int columns = 80, int rows = 24)
  {
    struct winsize size = {};
    size.ws_col = columns;
    size.ws_row = rows;
    int m, s;
    if (openpty(&m, &s, nullptr, modes, &size) == 0) {
      master = unique_fd(m);
      slave = unique_fd(s);
    }
  }
  struct termios modes() const
  {
    // Zeroed first, so that a failed query gives a fixed value and not leftover stack contents.
    struct termios t = {};
    tcgetattr(slave.get(), &t);
    return t;
  }
};

// Compares field by field, because a memcmp of the whole structure would also look at padding. The
// speeds go through their accessors, since where they are stored differs between systems.
bool same_modes(const struct termios &a, const struct termios &b)
{
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The modes a fresh pseudo-terminal gets, with DEL as the interrupt
// character when asked.
struct termios initial_modes(unsigned char interrupt)
{
  // This pair is opened only to be read and is closed on return; the caller gets a plain copy of
  // the modes.
  pseudo_terminal probe;
  struct termios modes = probe.modes();
  modes.c_cc[VINTR] = interrupt;
  return modes;
}

}  // namespace

TEST_F(Driver, ScreenSizeFallsBackOneDimensionAtATime)
{
  // Each dimension tries the window, then the environment, then the entry, then 80 or 24. In the
  // third row the window has 0 columns and "abc" is no number, so the width is the 70 of kivo-il1,
  // while the height of 50 still comes from the window. The fourth row has no cols in its entry
  // either and ends at 80. LINES set to "0" counts as unset.
  struct {
    int columns, rows;  // window size of standard output; -1: not a terminal
    const char *env_columns, *env_lines, *terminal;
    int width, height;
  } cases[] = {
    {100, 30, "120", "40", "kivo-il1", 100, 30},
    {-1, -1, "120", "40", "kivo-il1", 120, 40},
    {0, 50, "abc", nullptr, "kivo-il1", 70, 50},
    {0, 50, "abc", nullptr, "kivo-mixed", 80, 50},
    {-1, -1, nullptr, "0", "kivo-il1", 70, 20},
    {-1, -1, nullptr, nullptr, "kivo-mixed", 80, 24},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(&c - cases);
    // These two override the fixture's settings for one case and must live until the terminal has
    // been initialized.
    scoped_env case_columns("COLUMNS", c.env_columns);
    scoped_env case_lines("LINES", c.env_lines);
    if (c.columns < 0) {
      output_of([&] { terminal_initialize_terminal(c.terminal); });
    } else {
      pseudo_terminal tty(nullptr, c.columns, c.rows);
      // The size is asked of standard output, so the pseudo-terminal goes on descriptor 1 here and
      // not on 0 as in the raw mode tests.
      fd_redirect on_tty(1, tty.slave.get());
      terminal_initialize_terminal(c.terminal);
    }
    EXPECT_EQ(screenwidth, c.width);
    EXPECT_EQ(screenheight, c.height);
  }
}

TEST_F(Driver, RawModeAndBack)
{
  struct termios before = initial_modes(0x7f);
  pseudo_terminal tty(&before);
  // Read back from the terminal, so that later comparisons use what it really holds and not what
  // was asked for.
  before = tty.modes();
  // The literal-next character has to be active at the start, or finding it disabled after the
  // prep would prove nothing.
  ASSERT_EQ(before.c_cc[VLNEXT], 0x16);
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-il1"); });

  EXPECT_EQ(output_of(terminal_prep_terminal), "\033[KS]\033[TI]");
  struct termios raw = tty.modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  // Signals stay on, so the quit and suspend characters checked below keep working while line
  // editing and echo are off.
  EXPECT_NE(raw.c_lflag & ISIG, 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | IGNCR | INLCR | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag & (ONLCR | OCRNL), 0u);
  EXPECT_NE(raw.c_oflag & OPOST, 0u);
  // With a minimum of 1 and no timer, a read waits for one byte and returns as soon as it has it.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  // DEL was the interrupt character; disabling it lets the key arrive as input. The literal-next
  // character would likewise swallow a key.
  EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE);
  EXPECT_EQ(raw.c_cc[VLNEXT], _POSIX_VDISABLE);
  EXPECT_EQ(raw.c_cc[VQUIT], before.c_cc[VQUIT]);
  EXPECT_EQ(raw.c_cc[VSUSP], before.c_cc[VSUSP]);
  EXPECT_TRUE(same_modes(original_termios, before));
  EXPECT_TRUE(terminal_prepared_p);

  // A second prep keeps the modes to give back.
  EXPECT_EQ(output_of(terminal_prep_terminal), "");
  // Saving again at this point would store the raw modes, and the unprep would then leave the
  // terminal raw.
  EXPECT_TRUE(same_modes(original_termios, before));

  EXPECT_EQ(output_of(terminal_unprep_terminal), "\033[KE]\033[TE]");
  EXPECT_TRUE(same_modes(tty.modes(), before));
  EXPECT_FALSE(terminal_prepared_p);

  // Nothing to give back now.
  EXPECT_EQ(output_of(terminal_unprep_terminal), "");
  EXPECT_TRUE(same_modes(tty.modes(), before));
}

TEST_F(Driver, AHandlersRestoreWritesWhatThePrepRenderedAndFound)
{
  pseudo_terminal tty;
  struct termios before = tty.modes();
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-il1"), terminal_prep_terminal(); });
  ASSERT_TRUE(terminal_prepared_p);
  // Set after the prep, a new height is not what the handler clears: its
  // bytes were ready before any signal could come.
  screenheight = 5;
  int given_back = 0;
  // Written past standard output's buffer, which holds what the display has
  // not flushed yet.
  std::string written = output_of([&] {
    terminal_put_text("unflushed");
    given_back = terminal_restore_from_signal();
    fflush(stdout);
  });
  EXPECT_EQ(given_back, 1);
  // Row 20 is the last row of kivo-il1, whose height was in force at the prep; the 5 set later
  // would have given 5;1. The buffered text comes last because the handler writes to the
  // descriptor directly and the buffer goes out only at the fflush.
  EXPECT_EQ(written, "\033[20;1H\033[K\033[KE]\033[TE]unflushed");
  EXPECT_TRUE(same_modes(tty.modes(), before));
  EXPECT_FALSE(terminal_prepared_p);

  // Nothing more to give back, by a handler or by the program.
  EXPECT_EQ(output_of([&] { given_back = terminal_restore_from_signal(); }), "");
  EXPECT_EQ(given_back, 0);
  EXPECT_EQ(output_of(terminal_unprep_terminal), "");
  // The next prep takes the terminal again.
  EXPECT_EQ(output_of(terminal_prep_terminal), "\033[KS]\033[TI]");
  // The terminal is raw again, so giving it back to a handler did not block a later prep.
  EXPECT_FALSE(same_modes(tty.modes(), before));
}

TEST_F(Driver, AHandlerRetakesTheTerminalBeforeFlushingTheBuffer)
{
  pseudo_terminal tty;
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-il1"), terminal_prep_terminal(); });
  int given_back = 0, taken = 0;
  // Stopped in the middle of a redraw, then continued after the shell
  // changed the modes.
  std::string written = output_of([&] {
    terminal_put_text("unflushed");
    given_back = terminal_restore_from_signal();
    struct termios shell = tty.modes();
    // ECHOE serves as a marker: it is on at first and the prep has no part in this change, so its
    // value at the end tells whose modes were given back.
    shell.c_lflag &= ~ECHOE;
    tcsetattr(tty.slave.get(), TCSANOW, &shell);
    // Must come before the fflush, or the buffered text would be written to the normal screen.
    taken = terminal_take_back_from_signal();
    fflush(stdout);
  });
  EXPECT_EQ(given_back, 1);
  EXPECT_EQ(taken, 1);
  // What the redraw had buffered lands on the full screen, not the shell's.
  EXPECT_EQ(written, "\033[20;1H\033[K\033[KE]\033[TE]\033[KS]\033[TI]unflushed");
  EXPECT_TRUE(terminal_prepared_p);
  EXPECT_FALSE(tty.modes().c_lflag & ICANON);
  // Taken once; the next prep has nothing to do, and the unprep gives back
  // the modes the shell had left.
  EXPECT_EQ(output_of([&] { taken = terminal_take_back_from_signal(); }), "");
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(output_of(terminal_prep_terminal), "");
  output_of(terminal_unprep_terminal);
  // ECHOE still off means that the take-back saved the shell's modes in place of those from the
  // first prep; ICANON on means that raw mode was really undone.
  EXPECT_FALSE(tty.modes().c_lflag & ECHOE);
  EXPECT_TRUE(tty.modes().c_lflag & ICANON);
}

TEST_F(Driver, UnprepWithoutPrepLeavesTheTerminalAlone)
{
  pseudo_terminal tty;
  struct termios before = tty.modes();
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-il1"); });
  // No prep has saved this terminal's modes, so there is nothing that could rightly be written
  // back.
  EXPECT_EQ(output_of(terminal_unprep_terminal), "");
  EXPECT_TRUE(same_modes(tty.modes(), before));
}

TEST_F(Driver, InterruptCharacterOtherThanDelStillInterrupts)
{
  pseudo_terminal tty;
  struct termios before = initial_modes(0x03);
  tcsetattr(tty.slave.get(), TCSANOW, &before);
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-il1"), terminal_prep_terminal(); });
  // Only the setting differs from RawModeAndBack, where DEL was disabled: 0x03 stays in force and
  // still raises the signal.
  EXPECT_EQ(tty.modes().c_cc[VINTR], 0x03);
  // Done while the pseudo-terminal is still on descriptor 0; by the time TearDown runs, on_tty has
  // put the old one back.
  output_of(terminal_unprep_terminal);
}

TEST_F(Driver, EmptyFullScreenStringStillSendsKeypadOn)
{
  pseudo_terminal tty;
  fd_redirect on_tty(0, tty.slave.get());
  output_of([] { terminal_initialize_terminal("kivo-emptyti"); });
  // An empty smcup must not stop smkx from being sent. The entry has neither rmkx nor rmcup, so
  // the unprep below writes nothing.
  EXPECT_EQ(output_of(terminal_prep_terminal), "\033[KS]");
  EXPECT_EQ(output_of(terminal_unprep_terminal), "");
}
