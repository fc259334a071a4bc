/*
 * Walks names such as "((guide)One)" inwards through their nested file parts and compares each
 * level with what a full parse gives. levels_of collects the names from one nested_file_parts
 * object, while levels_by_parsing feeds each file part back to the parser until none is left. The
 * two must agree on balanced, unbalanced and blank names. Two further tests go 30000 levels deep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-utils.h"
#include "nested-file-parts.h"

namespace {

// Every level's name, the outermost first.
std::vector<std::string> levels_of(const std::string &name)
{
  nested_file_parts levels(name);
  std::vector<std::string> names{std::string(levels.name())};
  while (levels.step_in())
    names.emplace_back(levels.name());
  // Without a file part the walk stays where it ended.
  EXPECT_FALSE(levels.step_in());
  EXPECT_EQ(levels.name(), names.back());
  return names;
}

// The same levels by parsing each name whole, as a manual-page name, for its
// file part.
std::vector<std::string> levels_by_parsing(const std::string &name)
{
  std::vector<std::string> names{name};
  for (;;) {
    // The parser leaves its result in a global that is null when the name has no file part. It is
    // copied into names before the next call replaces it.
    kivo_parse_node(names.back().c_str(), PN_VERBATIM);
    if (!kivo_parsed_filename)
      return names;
    names.emplace_back(kivo_parsed_filename);
  }
}

class Levels : public testing::TestWithParam<const char *> {};

TEST_P(Levels, AreTheFilePartsInTurn)
{
  EXPECT_EQ(levels_of(GetParam()), levels_by_parsing(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, Levels,
    testing::Values("guide", "", "   ", "(guide)", "()", "(()x)", "((guide))", "((guide)One)",
                    "(((guide)))", " \t( (guide) )  ", "( guide)", "(a(b)c)d", "(a(b)c",
                    "(a(b)(c)d", "((a(b)c", "(((b)", "(a)(b)", "(guide))", "((guide)))",
                    "(((guide", "((((x)", "((x)y)z", "((x)(y))", ")(x)", "x(y)", "((\n(x)))",
                    "(~/(x))", "((a)b(c)d)"));

TEST(NestedFileParts, OneStepPerLevelHoweverDeep)
{
  const int depth = 30000;
  std::string name = std::string(depth, '(') + "x" + std::string(depth, ')');
  nested_file_parts levels(name);
  for (int level = 1; level <= depth; level++) {
    ASSERT_TRUE(levels.step_in()) << level;
    // Each step drops one '(' and its ')': from 60001 characters, level 1 leaves 59999.
    ASSERT_EQ(levels.name().size(), name.size() - 2 * level);
  }
  EXPECT_EQ(levels.name(), "x");
  EXPECT_FALSE(levels.step_in());
}

TEST(NestedFileParts, UnbalancedLevelsRunToTheEnd)
{
  const int depth = 30000;
  nested_file_parts levels(std::string(depth, '(') + "x");
  // With no ')' to match, a step removes the leading '(' alone.
  for (int level = 1; level <= depth; level++)
    ASSERT_TRUE(levels.step_in()) << level;
  EXPECT_EQ(levels.name(), "x");
}

}  // namespace
