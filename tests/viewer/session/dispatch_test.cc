// Dispatching keys through key maps: prefixes, lower-case versions, numeric
// arguments, keys bound to nothing and the commands of key input.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "echo-area-read.h"
#include "fresh-viewer.h"
#include "key-input.h"
#include "nodes-hooks.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-input.h"
#include "windows-fixture.h"

namespace {

class Dispatch : public testing::Test {
protected:
  void SetUp() override
  {
    kivo_windows_initialized_p = 1;
    // The record of probe calls is shared by all tests of the program, so calls left by an earlier
    // one must go before anything is counted.
    probe_calls.clear();
    windows->keymap = map.get();
  }

  // Types KEYS and dispatches the first of them, as the command loop does.
  void dispatch(const std::string &keys)
  {
    // The keys must be waiting before the first read. The argument and the echoed sequence are
    // reset next, so that nothing from an earlier dispatch counts. Only the first key is read
    // here; the dispatcher and the commands it runs read the rest.
    terminal.type(keys);
    kivo_initialize_numeric_arg();
    initialize_keyseq();
    kivo_dispatch_on_key(kivo_get_input_char(), map.get());
  }
  std::string echo_area() const { return session.screen.row(9); }

  fresh_viewer viewer;
  screen_session session{40, 10};
  keys_on_stdin terminal;
  test_keymap map{{
      {"p", &probe_a},
      {"\xf0", &probe_b},  // M-p
      {"\x18p", &probe_b},  // C-x p
      {"\x15", row("universal-argument")},
      {"\x1b-", row("add-digit-to-numeric-arg")},
      {"\x1b" "5", row("add-digit-to-numeric-arg")},
      {"\xb3", row("add-digit-to-numeric-arg")},  // M-3
      {"5", row("do-lowercase-version")},
      {"\x07", row("abort-key")},
      {"\xad", row("add-digit-to-numeric-arg")},  // M--
      {"a", row("add-digit-to-numeric-arg")},
      {"\x18u", row("universal-argument")},
  }};
};

// Each bare C-u multiplies by four, 1 to 4 to 16, and does not count as explicit, nor does a lone
// minus; digits make the argument explicit. M-3 is '3' with the high bit set, 0x33 + 0x80 = 0xb3,
// and a 4 after it gives 3 * 10 + 4 = 34. Too many digits stop at the largest int instead of
// wrapping.
TEST_F(Dispatch, NumericArgumentsCountTheCommandThatFollows)
{
  const struct {
    const char *keys;
    int count;
    int explicit_arg;
  } cases[] = {
      {"p", 1, 0},
      {"\x15p", 4, 0},
      {"\x15\x15p", 16, 0},
      {"\x15" "12p", 12, 1},
      {"\x15-p", -1, 0},
      {"\x15" "3-", 0, 0},  // '-' after a digit ends the argument: '-' is unbound
      {"\x1b-5p", -5, 1},
      {"\x1b--p", -1, 0},
      {"\x1b" "5" "0p", 50, 1},
      {"\xb3" "4p", 34, 1},
      {"\x15" "99999999999999p", 2147483647, 1},
  };
  for (const auto &c : cases) {
    probe_calls.clear();
    dispatch(c.keys);
    // A count of 0 marks the row whose keys run no command; it is not an argument of zero.
    if (c.count == 0) {
      EXPECT_TRUE(probe_calls.empty()) << c.keys;
      EXPECT_EQ(echo_area(), "Unknown command (C-u 3 -).");
      continue;
    }
    ASSERT_EQ(probe_calls.size(), 1u) << c.keys;
    EXPECT_EQ(probe_calls[0].count, c.count) << c.keys;
    EXPECT_EQ(probe_calls[0].explicit_arg, c.explicit_arg) << c.keys;
    EXPECT_EQ(probe_calls[0].key, 'p') << c.keys;
  }
}

TEST_F(Dispatch, AKeyThatWouldStartTheArgumentAgainEndsIt)
{
  const struct {
    const char *keys;
    int count;  // 0: nothing runs
  } cases[] = {
      {"\xb3\xad", 0},  // M-3 M--: a '-' after a digit
      {"a", 0},
      {"\x15" "2a", 0},
      // Through a prefix an argument key goes on with the argument.
      {"\x1b" "5\x1b" "5p", 55},
      {"\x15\x18up", 16},
  };
  for (const auto &c : cases) {
    probe_calls.clear();
    kivo_error_was_printed = 0;
    dispatch(c.keys);
    EXPECT_EQ(kivo_error_was_printed, 0) << c.keys;
    EXPECT_EQ(kivo_any_buffered_input_p(), 0) << c.keys;
    if (c.count == 0) {
      EXPECT_TRUE(probe_calls.empty()) << c.keys;
      continue;
    }
    ASSERT_EQ(probe_calls.size(), 1u) << c.keys;
    EXPECT_EQ(probe_calls[0].count, c.count) << c.keys;
  }
}

TEST_F(Dispatch, ACharacterTypedWholeRunsNoMetaCommandOfItsFirstByte)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const struct {
    const char *keys;
    const char *message;
  } cases[] = {
      {"\xc3\xa9", "Unknown command (\xc3\xa9)."},
      {"\x18\xc3\xa9", "Unknown command (C-x \xc3\xa9)."},
      {"\x15" "3\xc3\xa9", "Unknown command (C-u 3 \xc3\xa9)."},
  };
  for (const auto &c : cases) {
    dispatch(c.keys);
    EXPECT_EQ(echo_area(), c.message) << c.keys;
  }
  EXPECT_TRUE(probe_calls.empty());
  // A byte whose character does not come is the Meta key it is alone.
  dispatch("\xf0");
  ASSERT_EQ(probe_calls.size(), 1u);
  EXPECT_EQ(probe_calls[0].name, "probe-b");
  // What a key file binds to the bytes of a character stays bound to them.
  const KEYMAP_ENTRY entry{KE_COMMAND, &probe_a, nullptr};
  keymap_bind_keyseq(map.get(), "\xc3\xa9", &entry);
  dispatch("\xc3\xa9");
  ASSERT_EQ(probe_calls.size(), 2u);
  EXPECT_EQ(probe_calls[1].name, "probe-a");
  EXPECT_EQ(probe_calls[1].key, 0xa9);
  setlocale(LC_ALL, "C");
}

// The map lists no upper-case key, so these cases rely on the fallback to lower case. It works
// behind a prefix and with the high bit set too: 0xd0 + 0x20 = 0xf0. The command is told the
// lower-case key, not the one typed.
TEST_F(Dispatch, AnUpperCaseKeyRunsTheCommandOfItsLowerCaseKey)
{
  const struct {
    const char *keys;
    const char *command;
    unsigned char key;
  } cases[] = {{"P", "probe-a", 'p'}, {"\xd0", "probe-b", 0xf0}, {"\x18P", "probe-b", 'p'}};
  for (const auto &c : cases) {
    probe_calls.clear();
    dispatch(c.keys);
    ASSERT_EQ(probe_calls.size(), 1u) << c.keys;
    EXPECT_EQ(probe_calls[0].name, c.command) << c.keys;
    EXPECT_EQ(probe_calls[0].key, c.key) << c.keys;
  }
}

TEST_F(Dispatch, KeysBoundToNothingAreReported)
{
  const struct {
    const char *keys;
    const char *message;
  } cases[] = {
      {"q", "Unknown command (q)."},
      {"\x18q", "Unknown command (C-x q)."},
      {"Q", "Unknown command (q)."},
      // Its lower-case form is itself.
      {"5", "Unknown command (5)."},
      {"\x15" "2\x18q", "Unknown command (C-u 2 C-x q)."},
  };
  for (const auto &c : cases) {
    // Cleared for each case, so that the 1 checked below comes from this dispatch.
    kivo_error_was_printed = 0;
    dispatch(c.keys);
    EXPECT_EQ(echo_area(), c.message) << c.keys;
    EXPECT_EQ(kivo_error_was_printed, 1);
  }
  EXPECT_TRUE(probe_calls.empty());
}

TEST_F(Dispatch, APrefixWithoutAMapIsAKeyBoundToNothing)
{
  // The entry says prefix but has no map to go on in, so the dispatcher must not follow it.
  map.get()['q'] = {KE_PREFIX, nullptr, nullptr};
  dispatch("q");
  EXPECT_EQ(echo_area(), "Unknown command (q).");
}

// Pushes back a Control-G, as one typed while the command ran is.
void interrupted_command(WINDOW *, int, unsigned char)
{
  kivo_set_pending_input(7);
}
KivoCommand interrupted{interrupted_command, "interrupted"};

TEST_F(Dispatch, TheLastCommandRunIsNotedUnlessAControlGCutItShort)
{
  dispatch("p");
  EXPECT_EQ(kivo_last_executed_command, probe_a.func);
  EXPECT_EQ(ea_last_executed_command, nullptr);

  // The interrupted command does run, yet the note of the last command still names the one before
  // it. The pushed-back key is then cleared, so that the next dispatch starts from the keys typed
  // for it.
  map.get()['i'] = {KE_COMMAND, &interrupted, nullptr};
  dispatch("i");
  EXPECT_EQ(kivo_last_executed_command, probe_a.func);
  kivo_clear_pending_input();

  // Run with the echo area as the window: noted for the echo area.
  active_window = the_echo_area;
  dispatch("\x18p");
  EXPECT_EQ(ea_last_executed_command, probe_b.func);
  EXPECT_EQ(kivo_last_executed_command, probe_a.func);
}

TEST_F(Dispatch, AbortKeyRingsOnceForgetsTheArgumentAndThePushedBackKey)
{
  // The bell setting makes no difference here: aborting rings once with it on and once with it
  // off.
  for (int bell_on_errors : {1, 0}) {
    kivo_error_rings_bell_p = bell_on_errors;
    int bells = session.screen.bells();
    kivo_numeric_arg = 7;
    kivo_explicit_arg = 1;
    kivo_set_pending_input(7);
    // Set to a command first, so that the null found afterwards shows a reset.
    kivo_last_executed_command = probe_a.func;
    kivo_abort_key(windows, 1, 0);
    EXPECT_EQ(echo_area(), "Quit");
    EXPECT_EQ(session.screen.bells() - bells, 1);
    EXPECT_EQ(kivo_numeric_arg, 1);
    EXPECT_EQ(kivo_explicit_arg, 0);
    EXPECT_EQ(kivo_input_pending_p(), 0);
    EXPECT_EQ(kivo_last_executed_command, nullptr);
  }
}

TEST_F(Dispatch, AnEchoedSequenceIsShownWhileMoreKeysAreExpected)
{
  initialize_keyseq();
  add_char_to_keyseq('\x18');
  display_kivo_keyseq(1);
  EXPECT_EQ(echo_area(), "C-x-");
  EXPECT_EQ(kivo_keyseq_displayed_p, 1);
  // Once echoed, each further key of the sequence is echoed at once.
  terminal.type("p");
  // Reading a key does not add it to the sequence, so the echo stays as it was until the key is
  // added and the sequence displayed again.
  EXPECT_EQ(kivo_get_another_input_char(), 'p');
  EXPECT_EQ(echo_area(), "C-x-");
  add_char_to_keyseq('p');
  display_kivo_keyseq(0);
  EXPECT_EQ(echo_area(), "C-x p");
}

TEST_F(Dispatch, TheSequenceBufferGrowsForLongSequences)
{
  initialize_keyseq();
  std::string keys(100, '\x1b');
  for (char key : keys)
    add_char_to_keyseq(key);
  EXPECT_EQ(std::string(kivo_keyseq.data()), keys);
  EXPECT_EQ(kivo_keyseq.index(), 100);
  initialize_keyseq();
  EXPECT_STREQ(kivo_keyseq.data(), "");
}

}  // namespace
