// Key input: the typeahead ring, the pushed-back key, where keys come from
// and what happens when they end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>

#include <clocale>
#include <string>
#include <vector>

#include "display.h"
#include "dribble.h"
#include "fresh-viewer.h"
#include "key-input.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-input.h"
#include "windows-fixture.h"

namespace {

constexpr unsigned char control_g = 7;

std::string pop_all()
{
  std::string keys;
  unsigned char key;
  while (kivo_get_key_from_typeahead(&key))
    keys += static_cast<char>(key);
  return keys;
}

class TypeaheadRing : public testing::Test {
protected:
  fresh_viewer viewer;
};

TEST_F(TypeaheadRing, HoldsAtMost511KeysInOrderAcrossItsEnd)
{
  // Moving through the ring first makes the keys wrap past slot 511.
  for (int round = 0; round < 3; round++) {
    for (int i = 0; i < 300; i++)
      kivo_push_typeahead('a');
    pop_all();
  }
  std::string pushed;
  for (int i = 0; i < 600; i++) {
    char key = static_cast<char>('0' + i % 40);
    kivo_push_typeahead(key);
    if (i < 511)
      pushed += key;
  }
  EXPECT_EQ(kivo_input_buffer_space_available(), 0);
  EXPECT_EQ(pop_all(), pushed);
  EXPECT_EQ(kivo_input_buffer_space_available(), 511);
  unsigned char key = 'x';
  EXPECT_EQ(kivo_get_key_from_typeahead(&key), 0);
  EXPECT_EQ(key, 'x');
}

TEST_F(TypeaheadRing, ControlGEmptiesItAndWaitsAsThePushedBackKey)
{
  for (char key : std::string("abc"))
    kivo_push_typeahead(key);
  kivo_push_typeahead(control_g);
  kivo_push_typeahead('d');
  EXPECT_EQ(kivo_input_pending_p(), control_g);
  EXPECT_EQ(pop_all(), "d");
  kivo_clear_pending_input();
  EXPECT_EQ(kivo_input_pending_p(), 0);
}

// Keys read through the session's input stream.
class KeyInput : public ScratchDir {
protected:
  fresh_viewer viewer;
  screen_session session{40, 10};
};

TEST_F(KeyInput, AControlGTypedAheadDiscardsTheKeysBeforeIt)
{
  keys_on_stdin terminal;
  terminal.type("ab\x07" "cd");
  // The pushed-back key does not count as typeahead.
  EXPECT_EQ(kivo_any_buffered_input_p(), 1);
  EXPECT_EQ(kivo_get_input_char(), control_g);
  EXPECT_EQ(kivo_get_input_char(), 'c');
  EXPECT_EQ(kivo_get_input_char(), 'd');
  EXPECT_EQ(kivo_any_buffered_input_p(), 0);
}

TEST_F(KeyInput, KeysBeyondTheRingStayWithTheTerminalAndNoneIsLost)
{
  keys_on_stdin terminal;
  std::string typed;
  for (int i = 0; i < 600; i++)
    typed += static_cast<char>('A' + i % 26);
  terminal.type(typed);
  kivo_gather_typeahead();
  EXPECT_EQ(kivo_input_buffer_space_available(), 0);
  std::string read;
  for (size_t i = 0; i < typed.size(); i++)
    read += static_cast<char>(kivo_get_input_char());
  EXPECT_EQ(read, typed);
}

TEST_F(KeyInput, KeysReplayedFromAFileKeepAControlGAsAKey)
{
  kivo_set_input_from_file(write("keys", "ab\x07" "c").c_str());
  std::string read;
  for (int i = 0; i < 4; i++)
    read += static_cast<char>(kivo_get_input_char());
  EXPECT_EQ(read, "ab\x07" "c");
  EXPECT_EQ(kivo_input_pending_p(), 0);
}

TEST_F(KeyInput, AtEndOfFileTheTerminalTakesOverOnAFreshScreen)
{
  test_node node(numbered_lines(20));
  window_set_node_of_window(windows, node.get());
  keys_on_stdin terminal;
  kivo_set_input_from_file(write("keys", "ab").c_str());
  terminal.type("c");
  EXPECT_EQ(kivo_get_input_char(), 'a');
  EXPECT_EQ(kivo_get_input_char(), 'b');
  // Drawn behind the display's back, as a replay's reports are.
  session.screen.resize(40, 10);
  EXPECT_EQ(session.screen.row(0), "");
  EXPECT_EQ(kivo_get_input_char(), 'c');
  EXPECT_EQ(kivo_input_stream, stdin);
  EXPECT_EQ(display_inhibited, 0);
  EXPECT_EQ(session.screen.row(0), "line 0");
  EXPECT_TRUE(session.screen.inverse(0, 8));
}

TEST_F(KeyInput, EveryKeyReturnedIsRecordedWhateverItsSource)
{
  open_dribble_file(path("record").c_str());
  keys_on_stdin terminal;
  kivo_set_input_from_file(write("keys", "ab").c_str());
  terminal.type("c\x07" "d");
  std::string read;
  for (int i = 0; i < 4; i++)
    read += static_cast<char>(kivo_get_input_char());
  close_dribble_file();
  EXPECT_EQ(read, "abc\x07");
  EXPECT_EQ(fixture::read_file(path("record")), "abc\x07");
}

TEST_F(KeyInput, AKeyPushedBackIsRecordedOnceAndAnInterruptOnce)
{
  open_dribble_file(path("record").c_str());
  keys_on_stdin terminal;
  terminal.type("ab");
  EXPECT_EQ(kivo_get_input_char(), 'a');
  kivo_set_pending_input('a');
  EXPECT_EQ(kivo_get_input_char(), 'a');
  EXPECT_EQ(kivo_get_input_char(), 'b');
  terminal.type("\x07");
  EXPECT_EQ(kivo_get_input_char(), control_g);
  kivo_set_pending_input(control_g);
  EXPECT_EQ(kivo_get_input_char(), control_g);
  close_dribble_file();
  EXPECT_EQ(fixture::read_file(path("record")), "ab\x07");
}

TEST_F(KeyInput, TheEndOfStandardInputEndsTheProgram)
{
  EXPECT_EXIT(
      {
        keys_on_stdin terminal;
        terminal.type("a");
        terminal.end();
        kivo_get_input_char();
        kivo_get_input_char();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(KeyInput, WhenAskedTheEndOfStandardInputEndsOnlyTheSession)
{
  kivo_input_end_ends_session = 1;
  open_dribble_file(path("record").c_str());
  keys_on_stdin terminal;
  // A replay that ends first hands over to the terminal as ever.
  kivo_set_input_from_file(write("keys", "a").c_str());
  terminal.type("b");
  terminal.end();
  std::string read;
  for (int i = 0; i < 4; i++)
    read += static_cast<char>(kivo_get_input_char());
  EXPECT_EQ(read, "ab\x07\x07");
  EXPECT_EQ(kivo_input_ended, 1);
  close_dribble_file();
  EXPECT_EQ(fixture::read_file(path("record")), "ab");
}

// A signal handler that only interrupts.
void interrupt(int) {}

int waits = 0;
keys_on_stdin *typing = nullptr;

// The first wait arms a timer whose signal cuts the read short; the wait
// after the interruption types the key.
void wait_hook()
{
  if (++waits == 1) {
    struct itimerval once = {};
    once.it_value.tv_usec = 20000;
    setitimer(ITIMER_REAL, &once, nullptr);
  } else {
    typing->type("k");
  }
}

TEST_F(KeyInput, AReadThatASignalCutsShortIsRetriedAfterTheWaitHook)
{
  struct sigaction action = {}, old;
  action.sa_handler = interrupt;  // no SA_RESTART: the read fails with EINTR
  sigaction(SIGALRM, &action, &old);
  keys_on_stdin terminal;
  typing = &terminal;
  waits = 0;
  kivo_key_wait_hook = wait_hook;
  EXPECT_EQ(kivo_get_input_char(), 'k');
  EXPECT_EQ(waits, 2);
  sigaction(SIGALRM, &old, nullptr);
}

// A wait for a key that would go on for ever is cut short after two
// seconds, and says so.
volatile sig_atomic_t deadline_passed = 0;
void pass_deadline(int)
{
  deadline_passed = 1;
}

class wait_deadline {
public:
  wait_deadline()
  {
    deadline_passed = 0;
    struct sigaction action = {};
    action.sa_handler = pass_deadline;  // no SA_RESTART: the wait fails with EINTR
    sigaction(SIGALRM, &action, &old_);
    struct itimerval once = {};
    once.it_value.tv_sec = 2;
    setitimer(ITIMER_REAL, &once, nullptr);
  }
  ~wait_deadline()
  {
    struct itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old_, nullptr);
  }
  wait_deadline(const wait_deadline &) = delete;
  wait_deadline &operator=(const wait_deadline &) = delete;

private:
  struct sigaction old_;
};

// The first wait types a key and gathers it, as a redraw looking for
// typed-ahead keys does; a later one types another.
void redraw_hook()
{
  if (++waits == 1) {
    typing->type("r");
    kivo_gather_typeahead();
  } else {
    typing->type("x");
  }
}

TEST_F(KeyInput, AKeyTheWaitHookGatheredIsTakenWithoutWaiting)
{
  keys_on_stdin terminal;
  typing = &terminal;
  waits = 0;
  kivo_key_wait_hook = redraw_hook;
  wait_deadline deadline;
  EXPECT_EQ(kivo_get_input_char(), 'r');
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(deadline_passed);
}

unique_fd wake_read, wake_write;

// The first wait finds its work done, then work comes, as from a signal
// right after the hook looked; the next one does it and types a key.
void late_work_hook()
{
  if (++waits == 1) {
    write_all(wake_write.get(), "w");
    return;
  }
  char byte;
  if (read(wake_read.get(), &byte, 1) == 1)
    typing->type("k");
}

TEST_F(KeyInput, AWaitForAKeyEndsWhenTheHookHasWork)
{
  ASSERT_TRUE(make_pipe(wake_read, wake_write));
  keys_on_stdin terminal;
  typing = &terminal;
  waits = 0;
  kivo_key_wait_hook = late_work_hook;
  kivo_key_wait_fd = wake_read.get();
  wait_deadline deadline;
  EXPECT_EQ(kivo_get_input_char(), 'k');
  EXPECT_EQ(waits, 2);
  EXPECT_FALSE(deadline_passed);
  kivo_key_wait_fd = -1;
  wake_read.reset();
  wake_write.reset();
}

TEST_F(KeyInput, WaitingForInputTellsWhetherAKeyCame)
{
  keys_on_stdin terminal;
  EXPECT_EQ(kivo_wait_for_input(1000), 0);
  terminal.type("a");
  EXPECT_EQ(kivo_wait_for_input(1000), 1);
  EXPECT_EQ(kivo_get_input_char(), 'a');
}

// Types the chunks, one each time the input waits for a key.
std::vector<std::string> chunks;
void type_a_chunk()
{
  if (chunks.empty())
    return;
  typing->type(chunks.front());
  chunks.erase(chunks.begin());
}

TEST_F(KeyInput, TheBytesTypedOfOneCharacterAreReadAsOne)
{
  const struct {
    const char *locale;
    std::vector<std::string> typed;
    std::vector<std::string> read;  // the characters, one by one
  } cases[] = {
      {"C.UTF-8", {"\xc3\xa9x\xe2\x82\xac"}, {"\xc3\xa9", "x", "\xe2\x82\xac"}},
      // The rest of a character comes after a pause.
      {"C.UTF-8", {"\xc3", "\xa9"}, {"\xc3\xa9"}},
      // Bytes that begin no character are keys of their own.
      {"C.UTF-8", {"\xc3x\xa9"}, {"\xc3", "x", "\xa9"}},
      {"C.UTF-8", {"\xe2\x82x"}, {"\xe2", "\x82", "x"}},
      {"C", {"\xc3\xa9"}, {"\xc3", "\xa9"}},
  };
  for (const auto &c : cases) {
    ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr);
    open_dribble_file(path("record").c_str());
    keys_on_stdin terminal;
    typing = &terminal;
    chunks = c.typed;
    kivo_key_wait_hook = type_a_chunk;
    std::vector<std::string> read;
    std::string typed;
    while (read.size() < c.read.size()) {
      const typed_char character = kivo_read_char_from(kivo_get_input_char());
      read.emplace_back(character.bytes, static_cast<size_t>(character.length));
    }
    close_dribble_file();
    kivo_key_wait_hook = nullptr;
    for (const std::string &chunk : c.typed)
      typed += chunk;
    EXPECT_EQ(read, c.read) << c.locale << " " << typed;
    // Recorded as typed.
    EXPECT_EQ(fixture::read_file(path("record")), typed);
    EXPECT_EQ(kivo_any_buffered_input_p(), 0);
  }
  setlocale(LC_ALL, "C");
}

}  // namespace
