/*
 * Checks that a true invariant passes silently and a false one aborts with its place and
 * expression.
 */
#include "invariant.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n.h"

TEST(InvariantDeathTest, ABrokenOneNamesItsExpressionFileAndLineThenAborts)
{
  program_name = "kivo";
  int index = 3, count = 3;
  CHECK_INVARIANT(index <= count);  // holds: nothing happens
  // The + 1 assumes that the failing check starts on the very next line; keep the two together.
  const std::string where = std::string(__FILE__) + ":" + std::to_string(__LINE__ + 1);
  EXPECT_DEATH(CHECK_INVARIANT(index < count),
               "^kivo: " + where + ": broken invariant: index < count\n");
}
