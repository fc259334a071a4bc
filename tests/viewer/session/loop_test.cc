// The command loop: one turn per key, and how it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo-area-read.h"
#include "echo-area.h"
#include "fresh-viewer.h"
#include "key-input.h"
#include "nodes-hooks.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session.h"
#include "windows-fixture.h"

namespace {

// What the noting command saw when it ran.
struct noted_turn {
  window_index goal_column;
  bool redraw_pending;
  std::string echo_area;
  int error_was_printed;
};
std::vector<noted_turn> noted;
screen_model *model = nullptr;

void note(WINDOW *window, int, unsigned char)
{
  noted.push_back({window->goal_column, (window->flags & WF_REDRAW) != 0, model->row(9),
                   kivo_error_was_printed});
  // Leaves the window to be drawn again, a message and a report behind.
  window->flags |= WF_REDRAW;
  window_message_in_echo_area("noted");
  kivo_error_was_printed = 1;
}

void aim(WINDOW *window, int, unsigned char)
{
  window->goal_column = 7;
}

// The same, as a command of another function.
void aim_too(WINDOW *window, int, unsigned char)
{
  window->goal_column = 7;
}

// Quits the way execute-command runs a command read by name.
void quit_by_name(WINDOW *window, int, unsigned char)
{
  kivo_quit(window, 1, 0);
}

// Kills text, as the line editor's kill commands do.
void kill_text(WINDOW *, int, unsigned char)
{
  echo_area_last_command_was_kill++;
}

std::vector<int> kills_seen;
void note_kills(WINDOW *, int, unsigned char)
{
  kills_seen.push_back(echo_area_last_command_was_kill);
}

KivoCommand note_command{note, "note"};
KivoCommand kill_command{kill_text, "kill"};
KivoCommand note_kills_command{note_kills, "note-kills"};
KivoCommand aim_command{aim_too, "aim-too"};
KivoCommand quit_by_name_command{quit_by_name, "quit-by-name"};

// A command table row run by another function for the time of a test.
class row_function {
public:
  row_function(const char *name, VFunction func) : row_(row(name)), saved_(row_->func)
  {
    row_->func = func;
  }
  ~row_function() { row_->func = saved_; }
  row_function(const row_function &) = delete;
  row_function &operator=(const row_function &) = delete;

private:
  KivoCommand *row_;
  VFunction saved_;
};

class CommandLoop : public testing::Test {
protected:
  void SetUp() override
  {
    kivo_windows_initialized_p = 1;
    noted.clear();
    model = &session.screen;
    windows->keymap = map.get();
    // The history owns what it is given.
    NODE *shown = new_node();
    *shown = *node.get();
    kivo_set_node_of_window(0, windows, shown);
  }

  fresh_viewer viewer;
  screen_session session{40, 10};
  test_node node{numbered_lines(30)};
  keys_on_stdin terminal;
  test_keymap map{{
      {"n", row("next-line")},
      {"a", &aim_command},
      {".", &note_command},
      {"q", row("quit")},
      {"Q", &quit_by_name_command},
      {"\r", row("echo-area-newline")},
      {"k", &kill_command},
      {"K", &note_kills_command},
  }};
};

TEST_F(CommandLoop, EndsOnTheQuitCommandHoweverItRuns)
{
  for (const char *keys : {"q.q", "Q.q"}) {
    noted.clear();
    terminal.type(keys);
    kivo_read_and_dispatch();
    EXPECT_TRUE(noted.empty()) << keys;
    // The keys after it are still there for whoever reads next.
    EXPECT_EQ(kivo_get_input_char(), '.');
    EXPECT_EQ(kivo_get_input_char(), 'q');
  }
}

TEST_F(CommandLoop, VerticalMotionKeepsItsGoalColumnOthersForgetIt)
{
  row_function aiming("next-line", aim);
  const struct {
    const char *keys;
    int goal_column;
  } cases[] = {{"n.", 7}, {"nz.", 7}, {"n..", -1}, {"a.", -1}};
  for (const auto &c : cases) {
    noted.clear();
    terminal.type(std::string(c.keys) + "q");
    kivo_read_and_dispatch();
    ASSERT_FALSE(noted.empty()) << c.keys;
    EXPECT_EQ(noted.back().goal_column, c.goal_column) << c.keys;
  }
}

TEST_F(CommandLoop, KeysTypedAheadRunWithoutARedrawBetweenThem)
{
  terminal.type("..q");
  kivo_read_and_dispatch();
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_TRUE(noted[1].redraw_pending);
}

keys_on_stdin *typing = nullptr;
std::string keys_to_type;

// Types the next key only once the loop waits for it.
void type_when_waited_for()
{
  if (keys_to_type.empty())
    return;
  typing->type(keys_to_type.substr(0, 1));
  keys_to_type.erase(0, 1);
}

TEST_F(CommandLoop, AKeyTypedAfterTheRedrawFindsTheScreenDrawn)
{
  typing = &terminal;
  keys_to_type = ".q";
  kivo_key_wait_hook = type_when_waited_for;
  terminal.type(".");
  kivo_read_and_dispatch();
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_TRUE(noted[0].redraw_pending);  // the first key was typed ahead of the first draw
  EXPECT_FALSE(noted[1].redraw_pending);
}

TEST_F(CommandLoop, EachKeyClearsTheMessageAndTheErrorFlag)
{
  terminal.type("..q");
  kivo_read_and_dispatch();
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[1].echo_area, "");
  EXPECT_EQ(noted[1].error_was_printed, 0);
}

// The loop as a line read in the echo area runs it.
class ReadingLoop : public CommandLoop {
protected:
  void SetUp() override
  {
    CommandLoop::SetUp();
    echo_area_is_active = 1;
    the_echo_area->keymap = map.get();
    active_window = the_echo_area;
    kills_seen.clear();
  }
};

TEST_F(ReadingLoop, EndsWhenTheLineIsAccepted)
{
  terminal.type("kK\r.");
  kivo_read_and_dispatch();
  EXPECT_EQ(ea_last_executed_command, nullptr);
  EXPECT_EQ(quit_kivo_immediately, 0);
  // A run of kills ends with the first command that does not kill.
  EXPECT_EQ(kills_seen, std::vector<int>{1});
  EXPECT_EQ(echo_area_last_command_was_kill, 0);
  EXPECT_EQ(kivo_get_input_char(), '.');
}

TEST_F(ReadingLoop, QuitEndsTheReadAndEveryLoopAroundIt)
{
  terminal.type("Q.");
  kivo_read_and_dispatch();
  EXPECT_EQ(quit_kivo_immediately, 1);
  // The loop of the document windows that asked for the line ends too.
  echo_area_is_active = 0;
  active_window = windows;
  kivo_read_and_dispatch();
  EXPECT_TRUE(noted.empty());
  EXPECT_EQ(kivo_get_input_char(), '.');
}

TEST_F(ReadingLoop, AnEndOfInputThatEndsTheSessionEndsEveryLoop)
{
  kivo_input_end_ends_session = 1;
  terminal.type(".");
  terminal.end();
  kivo_read_and_dispatch();
  EXPECT_EQ(noted.size(), 1u);
  EXPECT_EQ(quit_kivo_immediately, 1);
  echo_area_is_active = 0;
  active_window = windows;
  kivo_read_and_dispatch();
  EXPECT_EQ(noted.size(), 1u);
}

}  // namespace
