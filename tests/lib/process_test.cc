// Starting a program: its standard streams where the caller puts them, and a
// session of its own when asked.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "process.h"

namespace {

// Runs the shell SCRIPT with its input from an empty pipe and its output and
// messages into one pipe; what it wrote, and whether it exited with 0.
std::pair<std::string, bool> run_script(const char *script, const child_setup &setup)
{
  unique_fd input_read, input_write, output_read, output_write;
  EXPECT_TRUE(make_pipe(input_read, input_write));
  EXPECT_TRUE(make_pipe(output_read, output_write));
  input_write.reset();
  child_setup with_messages = setup;
  with_messages.err_fd = output_write.get();
  const char *argv[] = {"/bin/sh", "-c", script, nullptr};
  child_process child;
  EXPECT_TRUE(start_program(argv, input_read.get(), output_write.get(), child, with_messages));
  output_write.reset();
  std::string output;
  EXPECT_TRUE(read_all(output_read.get(), output));
  return {output, child.wait()};
}

TEST(StartProgram, StandardErrorGoesWhereTheCallerSays)
{
  auto [output, succeeded] = run_script("echo out; echo err >&2; exit 3", {});
  EXPECT_EQ(output, "out\nerr\n");
  EXPECT_FALSE(succeeded);
}

TEST(StartProgram, AChildMayBeStartedInASessionOfItsOwn)
{
  // The sixth field of its status is the session the shell belongs to.
  const char script[] = "set -- $(cat /proc/$$/stat); test \"$6\" = $$";
  EXPECT_TRUE(run_script(script, {-1, true}).second);
  EXPECT_FALSE(run_script(script, {-1, false}).second);
}

}  // namespace
