// Keys and bindings that must not end the reader: a node dropped from the
// history while a prompt waits, numeric arguments that would start
// themselves again, commands bound where they cannot run, and prompts
// within prompts without end. Each session ends as a user ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

namespace {

constexpr auto node = fixture::plain_node;

std::vector<fixture::Node> a_menu_of_two()
{
  return {node("Top", fixture::menu_body({"Second", "Third"})), node("Second", "\nSecond.\n"),
          node("Third", "\nThird.\n")};
}

// Keys typed, each followed by what the echo area then says.
using steps = std::vector<std::pair<std::string, std::string>>;

bool start_on_doc(kivo_pty &run, const std::vector<std::string> &options = {})
{
  run.write_document("doc", a_menu_of_two());
  std::vector<std::string> args = {"--file", "doc"};
  args.insert(args.end(), options.begin(), options.end());
  return run.start(args) && run.wait_for_windows(1);
}

void take_steps(kivo_pty &run, const steps &keys)
{
  for (const auto &[typed, message] : keys)
    says(run, typed, message);
}

void quit(kivo_pty &run, const std::string &keys = "q")
{
  run.send(keys);
  ASSERT_TRUE(run.wait_for_exit()) << run.text();
  EXPECT_EQ(run.exit_status(), 0);
}

TEST(HostileKeys, AReadWhoseWindowLostItsNodeLeavesTheWindowAsItIs)
{
  // A prompt lists its completions below the window; the user goes into
  // the window and drops its only node, which the history replaces by the
  // list's, then a prompt there ends.
  const struct {
    const char *outer, *outer_prompt;
    const char *inner, *inner_prompt;
    const char *end, *ended;
  } cases[] = {
      {"g", "Goto node:", "s", "Regexp search []:", "\x07", "Goto node:  [Quit]"},
      {"m", "Menu item:", "s", "Regexp search []:", "\x07", "Menu item:  [Quit]"},
      {"\x18k", "Kill node (Top):", "s", "Regexp search []:", "\x07", "Kill node (Top):  [Quit]"},
      {"g", "Goto node:", "s", "Regexp search []:", "\r", "Goto node:  [Search string too short]"},
      {"g", "Goto node:", "g", "Goto node:", "\x07", "Goto node:  [Quit]"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.outer) + " ... " + c.inner + " " + c.end);
    kivo_pty run;
    ASSERT_TRUE(start_on_doc(run));
    ASSERT_TRUE(says(run, c.outer, c.outer_prompt));
    run.send("?");
    ASSERT_TRUE(run.wait_for_windows(2)) << run.text();
    run.send("\x18o");
    ASSERT_TRUE(run.wait_until([&] { return run.cursor_y() == 0; })) << run.text();
    run.send("l");
    ASSERT_TRUE(run.wait_for_mode_line(0, "-----Kivo: *Completions*, ")) << run.text();
    ASSERT_TRUE(says(run, c.inner, c.inner_prompt));
    ASSERT_TRUE(says(run, c.end, c.ended));
    EXPECT_TRUE(run.wait_for_mode_line(0, "-----Kivo: *Completions*, ")) << run.text();
    quit(run);
  }
}

TEST(HostileKeys, AKeyThatWouldStartTheArgumentAgainEndsIt)
{
  const struct {
    std::vector<std::string> options;
    steps keys;
  } cases[] = {
      // M-1 M-- as 8-bit Meta keys, in the window and in a prompt.
      {{}, {{"\xb1\xad\x18z", "Unknown command (C-x z)."}}},
      {{},
       {{"s", "Regexp search []:"},
        {"\xb1\xad" "x", "Regexp search []: x"},
        {"\x07", "Regexp search []:"},
        {"\x07", "Quit"}}},
      // ESC digits through the prefix go on with the argument.
      {{}, {{"\x1b" "1\x1b" "2\x18z", "Unknown command (ESC 1 ESC 2 C-x z)."}}},
      {{"--vi-keys"}, {{"1-\x18z", "Unknown command (C-x z)."}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys.front().first);
    kivo_pty run;
    ASSERT_TRUE(start_on_doc(run, c.options));
    take_steps(run, c.keys);
    quit(run, c.options.empty() ? "q" : "ZZ");
  }
}

TEST(HostileKeys, ABindingRunsOnlyWhereItsCommandCan)
{
  kivo_pty run;
  ASSERT_TRUE(run.write_key_file("#kivo\n"
                                 "z echo-area-scroll-completions-window\n"
                                 "j add-digit-to-numeric-arg\n"
                                 "k numeric-arg-digit-loop\n"
                                 "#echo-area\n"
                                 "^o dir-node\n"
                                 "^w split-window\n"));
  ASSERT_TRUE(start_on_doc(run));
  take_steps(run, {
                      {"z", "Cannot execute an `echo-area' command here."},
                      // Keys that would only start the argument again.
                      {"j\x18z", "Unknown command (C-x z)."},
                      {"k\x18z", "Unknown command (C-x z)."},
                      {"s", "Regexp search []:"},
                      {"\x0f", "Regexp search []:  [Cannot execute a window command in the echo area.]"},
                      {"\x17", "Regexp search []:  [Cannot execute a window command in the echo area.]"},
                      {"\x07", "Quit"},
                  });
  EXPECT_EQ(run.mode_line_rows().size(), 1u);
  EXPECT_TRUE(shows(run, "(doc)Top"));
  quit(run);
}

TEST(HostileKeys, PromptsWithinPromptsStopAtALimit)
{
  // Each g asks in the echo area; C-x o goes back to the window, where the
  // next g asks within that prompt.
  std::string keys = "g";
  for (int i = 0; i < 60000; i++)
    keys += "\x18og";
  kivo_pty run;
  run.write_document("doc", a_menu_of_two());
  const std::string file = run.write("keys", keys);
  ASSERT_TRUE(run.start({{"--file", "doc", "--restore=" + file}, {}, true, true}));
  // Nothing is drawn until the replay is over.
  ASSERT_TRUE(run.wait_for_windows(1, std::chrono::minutes(5))) << run.text();
  const std::string errors = run.errors();
  EXPECT_NE(errors.find("kivo: Too many prompts in progress.\nkivo: Quit\n"), std::string::npos)
      << errors.substr(0, 200);
  run.end_input();
  ASSERT_TRUE(run.wait_for_exit()) << run.text();
  EXPECT_EQ(run.exit_status(), 0);
}

}  // namespace
