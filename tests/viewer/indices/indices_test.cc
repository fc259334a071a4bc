/*
 * Checks how index entries are compared with a search string, how the menus of a document's index
 * nodes are joined into one list, and how a window is asked whether an entry exists. The
 * joined-list tests read a small document that the fixture writes to a temporary file and removes
 * afterwards. Building the list also fills global records: the range of entries each index node
 * supplied, and the index node and file to start from.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fresh-viewer.h"
#include "indices.h"
#include "window.h"

namespace {

TEST(IndexEntryMatches, TheLabelAloneOrARepeatedEntry)
{
  struct Case {
    const char *label;
    int expected;
  } cases[] = {
      {"foo", 1},      {"foo <1>", 1},   {"foo <12>", 1}, {"foo <>", 1},
      {"foobar", 0},   {"Foo", 0},       {"fo", 0},       {"foo <1> x", 0},
      {"foo <a>", 0},  {"foo<1>", 0},    {"foo <1", 0},
  };
  // A match is the string itself, or the string followed by a space and digits in angle brackets
  // up to the label's end. The digits may be missing, so "foo <>" counts, while "foo <1> x" does
  // not. Case matters here.
  for (const Case &c : cases) {
    REFERENCE entry;
    entry.label = const_cast<char *>(c.label);
    EXPECT_EQ(index_entry_matches(&entry, "foo", 3), c.expected) << c.label;
  }
}

// A document on disk with two index nodes and a node that only looks like one
// by its menu.
class JoinedIndex : public testing::Test {
 protected:
  void SetUp() override
  {
    // mkstemp writes the chosen name over the X's, so the name must be a writable array.
    char name[] = "/tmp/kivo-indices-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    path_ = name;
    std::string text =
        "Preamble.\n"
        "\x1f\nFile: book,  Node: Top,  Up: (dir)\n\n* Menu:\n\n* One::\n\n"
        "\x1f\nFile: book,  Node: Concept Index,  Up: Top\n\n* Menu:\n\n"
        "* apple:  One.\n* pear: (other)Two.\n\n"
        "\x1f\nFile: book,  Node: One,  Up: Top\n\nText.\n"
        "\x1f\nFile: book,  Node: Function index,  Up: Top\n\n* Menu:\n\n* grape:  One. (line 3)\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  void TearDown() override { unlink(path_.c_str()); }
  fresh_viewer viewer;
  std::string path_;
};

TEST_F(JoinedIndex, JoinsEveryIndexNodeInTagOrder)
{
  FILE_BUFFER *file_buffer = kivo_find_file(path_.c_str());
  ASSERT_NE(file_buffer, nullptr);
  const reference_list entries = kivo_indices_of_file_buffer(file_buffer);
  ASSERT_NE(entries.data(), nullptr);

  const char *labels[] = {"apple", "pear", "grape"};
  for (int i = 0; i < 3; i++) {
    ASSERT_NE(entries.data()[i], nullptr);
    EXPECT_STREQ(entries[i]->label, labels[i]);
  }
  // A null entry ends the list, right after the three that were joined.
  EXPECT_EQ(entries.data()[3], nullptr);
  EXPECT_STREQ(entries[0]->filename, file_buffer->filename);
  EXPECT_STREQ(entries[1]->filename, "other");
  EXPECT_EQ(entries[2]->line_number, 3);

  ASSERT_EQ(index_nodenames.index(), 2);
  EXPECT_STREQ(index_nodenames[0]->name, "Concept Index");
  // first and last are both inclusive: apple and pear are entries 0 to 1, and grape alone is 2 to
  // 2.
  EXPECT_EQ(index_nodenames[0]->first, 0);
  EXPECT_EQ(index_nodenames[0]->last, 1);
  EXPECT_STREQ(index_nodenames[1]->name, "Function index");
  EXPECT_EQ(index_nodenames[1]->first, 2);
  EXPECT_EQ(index_nodenames[1]->last, 2);
  // The last index node found is the one kept.
  EXPECT_STREQ(initial_index_nodename, "Function index");
  EXPECT_STREQ(initial_index_filename, file_buffer->filename);
}

TEST_F(JoinedIndex, AnEntryExistsWhenALabelContainsTheString)
{
  NODE *top = kivo_get_node(path_.c_str(), "Top", PN_DEFAULT);
  ASSERT_NE(top, nullptr);
  WINDOW window;
  window.node = top;
  EXPECT_EQ(index_entry_exists(&window, "grape"), 1);
  EXPECT_EQ(index_entry_exists(&window, "APP"), 1);
  EXPECT_EQ(index_entry_exists(&window, "plum"), 0);
  EXPECT_EQ(index_entry_exists(&window, nullptr), 0);
  EXPECT_STREQ(initial_index_nodename, "Function index");
  // Without a node there is no document to search, so even an entry found a moment ago is reported
  // as absent.
  window.node = nullptr;
  EXPECT_EQ(index_entry_exists(&window, "grape"), 0);
  release_node(top);
}

}  // namespace
