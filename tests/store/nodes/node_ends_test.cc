// Node ends noted while a text is read: every length measured from the
// notes is the one a walk over the text gives, wherever the form feeds and
// 0x1F bytes lie against the pieces; notes that do not describe the text
// give way to the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "node-ends.h"
#include "nodes.h"
#include "search.h"

namespace {

constexpr long piece = static_cast<long>(node_ends::piece_size);

// Lines of text over three pieces and a part, with node ends put in.
std::string text_with(const std::vector<std::pair<long, char>> &ends)
{
  std::string text;
  for (int n = 0; text.size() < 3 * piece + 1234; n++)
    text += "Line " + std::to_string(n) + " of the text.\n";
  for (auto [at, byte] : ends)
    text[at] = byte;
  return text;
}

node_ends noted_in_pieces(const std::string &text)
{
  node_ends ends;
  for (size_t at = 0; at < text.size(); at += node_ends::piece_size)
    ends.note(text.data() + at, std::min(node_ends::piece_size, text.size() - at));
  return ends;
}

long walked_length(const std::string &text, long from)
{
  SEARCH_BINDING rest{const_cast<char *>(text.data()), from, static_cast<long>(text.size())};
  return get_node_length(&rest);
}

// Every length asked from the piece boundaries and from around each end.
void expect_lengths_as_walked(const node_ends &ends, const std::string &text,
                              const std::vector<std::pair<long, char>> &marks)
{
  const long size = static_cast<long>(text.size());
  std::vector<long> froms = {0, 1, size - 1, size};
  for (long k = 1; k <= 3; k++)
    froms.insert(froms.end(), {k * piece - 1, k * piece, k * piece + 1});
  for (auto [at, byte] : marks)
    froms.insert(froms.end(), {at - 1, at, at + 1});
  for (long from : froms) {
    if (from < 0 || from > size)
      continue;
    EXPECT_EQ(ends.length_from(text.data(), text.size(), from), walked_length(text, from))
        << "from " << from;
  }
}

struct EndsCase {
  const char *label;
  std::vector<std::pair<long, char>> ends;
  friend void PrintTo(const EndsCase &c, std::ostream *out) { *out << c.label; }
};

class NodeEnds : public testing::TestWithParam<EndsCase> {};

TEST_P(NodeEnds, MeasureAsTheWalkDoes)
{
  const std::string text = text_with(GetParam().ends);
  expect_lengths_as_walked(noted_in_pieces(text), text, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NodeEnds,
    testing::Values(
        EndsCase{"none", {}},
        EndsCase{"form_feed_in_a_later_piece", {{2 * piece + 500, '\f'}}},
        EndsCase{"at_both_edges_of_pieces", {{piece - 1, '\x1f'}, {2 * piece, '\f'}}},
        EndsCase{"form_feed_after_a_separator_in_one_piece",
                 {{piece + 10, '\x1f'}, {piece + 11, '\n'}, {piece + 400, '\f'}}},
        EndsCase{"form_feed_before_a_separator", {{3 * piece + 7, '\f'}, {3 * piece + 9, '\x1f'}}},
        EndsCase{"last_byte", {{3 * piece + 1233, '\x1f'}}},
        EndsCase{"one_piece_after_another",
                 {{100, '\x1f'}, {piece + 100, '\x1f'}, {2 * piece + 100, '\x1f'}}}),
    [](const testing::TestParamInfo<EndsCase> &tested) { return std::string(tested.param.label); });

TEST(NodeEndsNotes, GiveWayToTheWalkWhereTheyDoNotDescribeTheText)
{
  const std::vector<std::pair<long, char>> marks = {{2 * piece + 3, '\f'}};
  const std::string text = text_with(marks);
  const std::string unmarked = text_with({});

  // Notes of another text, or of one a byte shorter.
  node_ends other = noted_in_pieces(unmarked.substr(0, unmarked.size() - 1));
  expect_lengths_as_walked(other, text, marks);

  // The whole text, but a short piece first.
  node_ends uneven;
  uneven.note(text.data(), node_ends::piece_size / 2);
  for (size_t at = node_ends::piece_size / 2; at < text.size(); at += node_ends::piece_size)
    uneven.note(text.data() + at, std::min(node_ends::piece_size, text.size() - at));
  expect_lengths_as_walked(uneven, text, marks);

  // Cleared: a text changed since.
  node_ends cleared = noted_in_pieces(unmarked);
  cleared.clear();
  expect_lengths_as_walked(cleared, text, marks);
}

}  // namespace
