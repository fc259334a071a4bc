// Commands run by name in the built reader, and setting the screen's height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help-steps.h"

namespace {

const char universal_argument[] = "\x15";  // C-u: a count of 4

class Execute : public testing::Test {
protected:
  void SetUp() override
  {
    write_lines(run);
    ASSERT_TRUE(run.start({"--file", "doc"}));
    ASSERT_TRUE(run.wait_for_echo_area(welcome)) << run.text();
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
  }

  bool mode_lines_on(const std::vector<int> &rows)
  {
    const bool on = run.wait_until([&] { return run.mode_line_rows() == rows; });
    EXPECT_TRUE(on) << run.text();
    return on;
  }

  kivo_pty run;
};

TEST_F(Execute, TheCountIsShownInThePromptAndPassedToTheCommand)
{
  ASSERT_TRUE(cursor_at(run, 0, 0));
  run.send(universal_argument);
  if (run_by_name(run, "next-line", "", "4 M-x"))
    cursor_at(run, 0, 4);
  if (run_by_name(run, "next-line", ""))
    cursor_at(run, 0, 5);
}

TEST_F(Execute, OnlyTheNameOfACommandIsTaken)
{
  says(run, "\033x", "M-x");
  says(run, "nonsense\r", "M-x nonsense [No completions]");
  // C-a C-k empties the line again; a prefix of one name only is that name.
  says(run, "\x01\x0b", "M-x");
  says(run, "next-lin\r", "");
  cursor_at(run, 0, 1);
}

TEST_F(Execute, AnEchoAreaCommandIsNotRunInADocumentWindow)
{
  ASSERT_TRUE(cursor_at(run, 0, 0));
  const int bells = run.bells();
  run_by_name(run, "echo-area-kill-line", "Cannot execute an `echo-area' command here.");
  EXPECT_TRUE(run.wait_until([&] { return run.bells() > bells; }));
  cursor_at(run, 0, 0);
  shows(run, "(doc)Top");
}

TEST_F(Execute, AScreenHeightBelowOneOrBeyondAnIntIsRefused)
{
  const char refused[] = "The screen height must be from 1 to 65535.";
  run.send(std::string(universal_argument) + "0");
  run_by_name(run, "set-screen-height", refused, "0 M-x");
  for (const char *answer : {"0", "-3", "99999999999"}) {
    SCOPED_TRACE(answer);
    if (run_by_name(run, "set-screen-height", "Set screen height to (24):"))
      says(run, std::string(answer) + "\r", refused);
  }
  mode_lines_on({22});
}

TEST_F(Execute, TheScreenIsLaidOutForATypedHeightOrTheCount)
{
  if (run_by_name(run, "set-screen-height", "Set screen height to (24):"))
    run.send("12\r");
  mode_lines_on({10});
  EXPECT_EQ(run.row(2), "line 1");
  EXPECT_EQ(run.row(9), "line 8");
  for (int y = 11; y < run.rows(); y++)
    EXPECT_EQ(run.row(y), "") << y;

  // The count, 16, is the height, and no prompt asks for one. The echo area
  // is the twelfth row now.
  run.send(std::string(universal_argument) + universal_argument + "\033x");
  EXPECT_TRUE(run.wait_for_row(11, "16 M-x")) << run.text();
  run.send("set-screen-height\r");
  mode_lines_on({14});
  EXPECT_EQ(run.row(13), "line 12");
}

}  // namespace
