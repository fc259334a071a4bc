// Describing keys and commands and finding the keys of commands in the
// built reader, with a key file that binds describe-key to C-x d.
#include <gtest/gtest.h>

#include <string>

#include "help-steps.h"

namespace {

const char describe_key[] = "\x18" "d";

class Describe : public testing::Test {
protected:
  void SetUp() override
  {
    write_lines(run);
    ASSERT_TRUE(run.write_key_file("^xd describe-key\n"));
    ASSERT_TRUE(run.start({"--file", "doc"}));
    ASSERT_TRUE(run.wait_for_echo_area(welcome)) << run.text();
  }

  // Wide enough for the longest message whole.
  kivo_pty run{132, 24};
};

TEST_F(Describe, AKeySequenceIsReadKeyByKeyUntilItIsBoundOrNot)
{
  const struct {
    const char *prefix;  // "" or a prefix key, named in the prompt once typed
    const char *prompt;
    const char *key;
    const char *message;
  } cases[] = {
      {"\x18", "Describe key: C-x", "0", "C-x 0 (delete-window): Delete the current window."},
      {"\x18", "Describe key: C-x", "d", "C-x d (describe-key): Print documentation for KEY."},
      {"\033", "Describe key: ESC", "x",
       "ESC x (execute-command): Read a command name in the echo area and execute it."},
      {"\x18", "Describe key: C-x", "z", "C-x z is undefined."},
      // Upper case stands for lower case, which is bound to nothing here.
      {"", "", "Z", "Z is undefined."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    if (!says(run, describe_key, "Describe key:"))
      return;
    if (*c.prefix && !says(run, c.prefix, c.prompt))
      return;
    says(run, c.key, c.message);
  }
}

TEST_F(Describe, ACommandNamedIsToldOfWithTheKeysBoundNow)
{
  const struct {
    const char *asking;  // the command that asks for a name
    const char *prompt;
    const char *name;
    const char *message;
  } cases[] = {
      // where-is names the key bound last, else the way through M-x.
      {"where-is", "Where is command:", "describe-key", "describe-key can be invoked via C-x d."},
      {"where-is", "Where is command:", "delete-window", "delete-window can be invoked via x."},
      {"where-is", "Where is command:", "where-is", "where-is can only be invoked via M-x where-is."},
      {"describe-command", "Describe command:", "quit", "quit: Quit using Kivo."},
      {"describe-command", "Describe command:", "next-index-match",
       "next-index-match: Go to the next matching index item from the last `i' command."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (run_by_name(run, c.asking, c.prompt))
      says(run, std::string(c.name) + "\r", c.message);
  }
}

}  // namespace
