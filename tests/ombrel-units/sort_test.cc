/*
 * Checks that both ways of sorting index lines, through prepared records and by full comparison,
 * bring a shuffled list into one expected order. The sorts rearrange an array of pointers and
 * leave the text where it is. The table of collating values must be filled before either sort
 * runs.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ombrel-keys.h"
#include "ombrel-sort.h"

using namespace ombrel;

namespace {

// The lines in the order they must come out.
const char *const sorted_lines[] = {
  "\\entry {!bang}{1}{!bang}",
  "\\entry {_under}{1}{\\_under}",
  "\\entry {{$}}{3}{$}",
  "\\entry {\xe9migr\xe9}{1}{\xe9migr\xe9}",
  "\\entry {10}{1}{10}",
  "\\entry {9}{1}{9}",
  "\\entry {apple}{1}{apple}",
  "\\entry {b}{9}{b}",
  "\\entry {B}{1}{B}",
  "\\entry {Banana}{2}{Banana}",
  "\\entry {grape}{iv}{grape}",
  "\\entry {grape}{x}{grape}",
  // Keys alike beyond their first bytes.
  "\\entry {longword}{5}{w}",
  "\\entry {longwords}{1}{w}",
  "\\entry {longwordS}{1}{w}",
  "\\entry {LONGWORDS}{1}{w}",
  "\\entry {pear}{9}{pear}",
  "\\entry {pear}{10}{pear, ten}",
  "\\entry {pear}{10}{pear}",
  "\\entry {pear}{10}{pear}",
};

// The pointers refer to the strings in storage, so the caller must keep it alive and unchanged
// while using them. All strings are in place before the first pointer is taken, as growing the
// vector could move their text.
std::vector<char *> shuffled(std::vector<std::string> &storage)
{
  storage.assign(std::begin(sorted_lines), std::end(sorted_lines));
  std::vector<char *> lines;
  for (auto &line : storage)
    lines.push_back(line.data());
  // The fixed seed repeats the same shuffle on every run with the same library.
  std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
  return lines;
}

void expect_sorted(const std::vector<char *> &lines)
{
  ASSERT_EQ(lines.size(), std::size(sorted_lines));
  // Compares text rather than pointers, so the two identical "pear" lines may come out either way
  // round.
  for (size_t i = 0; i < lines.size(); i++)
    EXPECT_STREQ(lines[i], sorted_lines[i]) << "at " << i;
}

}  // namespace

TEST(Sort, PreparedRecordsGiveTheOrder)
{
  init_char_order();
  std::vector<std::string> storage;
  std::vector<char *> lines = shuffled(storage);
  // A false result would mean the lines were not sorted this way, so the order is checked only
  // after success.
  ASSERT_TRUE(sort_prepared(lines.data(), lines.size()));
  expect_sorted(lines);
}

TEST(Sort, FullComparisonGivesTheSameOrder)
{
  init_char_order();
  std::vector<std::string> storage;
  std::vector<char *> lines = shuffled(storage);
  sort_full(lines.data(), lines.size());
  expect_sorted(lines);
}

TEST(Sort, NoLines)
{
  // An empty list counts as sorted, even with a null array.
  EXPECT_TRUE(sort_prepared(nullptr, 0));
}
