/*
 * Checks that the name table, the compiler's function_key_array and lookup_action agree, so that a
 * command's row number is also the code it compiles to.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "command-names.h"
#include "kivokey-compile.h"

TEST(CommandNames, EveryNameIsDistinctAndItsCodeIsItsRow)
{
  std::set<std::string> seen;
  for (int row = 0; row < KIVO_COMMAND_COUNT; row++) {
    const char *name = kivo_command_names[row];
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(lookup_action(name), row) << name;
    EXPECT_STREQ(function_key_array[row].name, name);
  }
  EXPECT_EQ(seen.size(), 113u);
  // One entry past the last command has a null name, which ends the table.
  EXPECT_EQ(function_key_array[KIVO_COMMAND_COUNT].name, nullptr);
}

TEST(CommandNames, RowsThatOtherCodeNamesByNumber)
{
  EXPECT_EQ(lookup_action("next-line"), 0);
  EXPECT_EQ(lookup_action("quit"), 69);
  EXPECT_EQ(lookup_action("echo-area-kill-line"), 90);
  EXPECT_EQ(lookup_action("set-variable"), 112);
}

TEST(CommandNames, InvalidAndUnknownNames)
{
  EXPECT_EQ(lookup_action("invalid"), KEYFILE_ACTION_INVALID);
  // Matching is exact: a change of case or a missing last letter gives -1.
  EXPECT_EQ(lookup_action("Next-Line"), -1);
  EXPECT_EQ(lookup_action("next-lin"), -1);
  EXPECT_EQ(lookup_action(""), -1);
}
