// The user variables in the built reader: described and set by name, with
// their names and choices completed, and set from the key file.
#include <gtest/gtest.h>

#include <string>

#include "help-steps.h"

namespace {

class Variables : public testing::Test {
protected:
  void start(const std::string &key_file = "")
  {
    write_lines(run);
    if (!key_file.empty()) {
      ASSERT_TRUE(run.write_key_file(key_file));
    }
    ASSERT_TRUE(run.start({"--file", "doc"}));
    ASSERT_TRUE(run.wait_for_echo_area(welcome)) << run.text();
  }

  // Describes the variable NAME and waits for MESSAGE.
  void expect_described(const std::string &name, const std::string &message)
  {
    SCOPED_TRACE(name);
    if (run_by_name(run, "describe-variable", "Describe variable:"))
      says(run, name + "\r", message);
  }

  // Starts set-variable on NAME at the M-x prompt MX and waits for PROMPT.
  bool ask_to_set(const std::string &name, const std::string &prompt, const std::string &mx = "M-x")
  {
    return run_by_name(run, "set-variable", "Set variable:", mx) && says(run, name + "\r", prompt);
  }

  // Wide enough for the longest description whole.
  kivo_pty run{132, 24};
};

const char scroll_step[] =
    "scroll-step (%d): The number lines to scroll when the cursor moves out of the window.";

std::string scroll_step_is(int value)
{
  std::string text = scroll_step;
  return text.replace(text.find("%d"), 2, std::to_string(value));
}

TEST_F(Variables, ANumberIsTypedOrTheCountOrTheCurrentValueIsOffered)
{
  start();
  expect_described("scroll-step", scroll_step_is(1));
  if (ask_to_set("scroll-step", "Set scroll-step to value (1):"))
    run.send("3\r");
  expect_described("scroll-step", scroll_step_is(3));

  // C-u makes the count 4, which an empty line takes.
  run.send("\x15");
  if (ask_to_set("scroll-step", "Set scroll-step to value (4):", "4 M-x"))
    run.send("\r");
  expect_described("scroll-step", scroll_step_is(4));

  // A number too big for the variable changes nothing.
  if (ask_to_set("scroll-step", "Set scroll-step to value (4):"))
    says(run, "99999999999\r", "`99999999999' is out of range for scroll-step.");
  expect_described("scroll-step", scroll_step_is(4));
}

TEST_F(Variables, AChoiceIsCompletedAndBothSpellingsOfScrollBehaviourShareIt)
{
  start();
  expect_described("visible-bell",
                   "visible-bell (Off): When \"On\", flash the screen instead of ringing the bell.");
  // The name is completed as far as it is one variable's.
  if (run_by_name(run, "set-variable", "Set variable:") &&
      says(run, "visible-b\t", "Set variable: visible-bell") &&
      says(run, "\r", "Set visible-bell to value (Off):") &&
      says(run, "O\t", "Set visible-bell to value (Off): O") &&
      says(run, "n\t", "Set visible-bell to value (Off): On"))
    run.send("\r");
  expect_described("visible-bell",
                   "visible-bell (On): When \"On\", flash the screen instead of ringing the bell.");

  if (ask_to_set("scroll-behavior", "Set scroll-behavior to value (Continuous):") &&
      says(run, "Pa\t", "Set scroll-behavior to value (Continuous): Page Only"))
    run.send("\r");
  expect_described("scroll-behaviour",
                   "scroll-behaviour (Page Only): Controls what happens when scrolling is "
                   "requested at the end of a node.");
  expect_described("scroll-behavior", "scroll-behavior (Page Only): Same as scroll-behaviour.");
}

TEST_F(Variables, TheKeyFileSetsThemWhenTheValueFitsExactly)
{
  start("#var\n"
        "scroll-step=7\n"
        "min-search-length=99999999999\n"
        "visible-bell=On\n"
        "ISO-Latin=off\n"
        "no-such-variable=3\n");
  expect_described("scroll-step", scroll_step_is(7));
  // Too big for the variable: it keeps its default.
  expect_described("min-search-length", "min-search-length (1): Minimal length of a search string.");
  expect_described("visible-bell",
                   "visible-bell (On): When \"On\", flash the screen instead of ringing the bell.");
  // Choices are matched exactly.
  expect_described("ISO-Latin",
                   "ISO-Latin (On): When \"On\", Kivo accepts and displays ISO Latin characters.");
}

TEST_F(Variables, AnyScrollStepSetByNameOrInTheKeyFileCentresTheCursorsLineSoundly)
{
  const char lowest[] = "-2147483648";
  for (bool by_name : {true, false}) {
    SCOPED_TRACE(by_name ? "set-variable" : "the key file");
    kivo_pty reader;
    write_lines(reader);
    if (!by_name) {
      ASSERT_TRUE(reader.write_key_file(std::string("#var\nscroll-step=") + lowest + "\n"));
    }
    ASSERT_TRUE(reader.start({"--file", "doc"}));
    ASSERT_TRUE(reader.wait_for_echo_area(welcome)) << reader.text();
    if (by_name) {
      ASSERT_TRUE(run_by_name(reader, "set-variable", "Set variable:"));
      ASSERT_TRUE(says(reader, "scroll-step\r", "Set scroll-step to value (1):"));
      ASSERT_TRUE(says(reader, std::string(lowest) + "\r", ""));
    }
    // A page down puts the cursor on the top line, "line 19"; the line
    // above it is then centred in the 22 rows.
    reader.send(" ");
    ASSERT_TRUE(reader.wait_for_row(0, "line 19")) << reader.text();
    reader.send("\x10");
    EXPECT_TRUE(reader.wait_for_row(0, "line 8")) << reader.text();
    EXPECT_TRUE(cursor_at(reader, 0, 10));
    reader.send("q");
    ASSERT_TRUE(reader.wait_for_exit());
    EXPECT_EQ(reader.exit_status(), 0);
  }
}

}  // namespace
