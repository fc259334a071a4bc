/*
 * Runs leading_decimal over a table of texts: leading blanks and a sign are accepted, and reading
 * stops at the first character that is not a digit.
 */
#include "decimal.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(LeadingDecimal, ReadsAsTheConversionDoesButRefusesOverflow)
{
  const struct {
    const char *text;
    // nullopt stands only for a number outside int's range. Text without digits gives 0, so the
    // result cannot tell "abc" from "0".
    std::optional<int> want;
  } cases[] = {
      {"42", 42},
      {"  7 lines", 7},
      {"\t-3", -3},
      {"+15", 15},
      {"12abc", 12},
      {"007", 7},
      // No digits: 0, as the conversion gives.
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-3", 0},
      {" x12", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999 and more", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(leading_decimal(c.text), c.want) << '"' << c.text << '"';
}

}  // namespace
