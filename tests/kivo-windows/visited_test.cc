// The list of visited nodes in the built reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

using fixture::node;

const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";
const char list_visited[] = "\x18\x02";  // C-x C-b

std::vector<fixture::Node> two_nodes()
{
  return {node("Top", "\nThe top node.\n"), node("Second", "\nThe second node.\n")};
}

// The columns of a node's line, up to where the file's name begins.
std::string line_before_file(const fixture::Node &listed)
{
  std::string text = fixture::header_line("doc", listed.name) + listed.body;
  std::string line = "* (doc)" + listed.name + "::";
  line.resize(36, ' ');
  line += std::to_string(1 + std::count(text.begin(), text.end(), '\n'));
  line.resize(44, ' ');
  line += std::to_string(text.size());
  line.resize(51, ' ');
  return line;
}

// The reader on two windows, Top above and Second below.
class VisitedNodes : public testing::Test {
protected:
  void SetUp() override
  {
    kivo.write_document("doc", two_nodes());
    ASSERT_TRUE(kivo.start({"--file", "doc", "--node", "Top", "--node", "Second"}));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(VisitedNodes, TheNextWindowListsEachNodeWithLinesSizeAndFile)
{
  // The top window, which was split, is the active one.
  ASSERT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 0; })) << kivo.text();

  kivo.send(list_visited);
  ASSERT_TRUE(kivo.wait_for_text("* Menu:")) << kivo.text();
  EXPECT_EQ(kivo.mode_line_rows(), (std::vector<int>{10, 22})) << kivo.text();
  const struct {
    int y;
    const char *text;
  } rows[] = {
      {11, "Here is the menu of nodes you have recently visited."},
      {12, "Select one from this menu, or use `l' in another window."},
      {15, "  (File)Node                        Lines   Size   Containing File"},
      {16, "  ----------                        -----   ----   ---------------"},
  };
  for (const auto &row : rows)
    EXPECT_TRUE(kivo.wait_for_row(row.y, row.text)) << kivo.text();
  // Sorted by name; the file's full name is cut at the window's edge.
  const std::vector<fixture::Node> nodes = two_nodes();
  const std::string file = kivo.path("doc");
  for (int y : {17, 18}) {
    const fixture::Node &listed = nodes[y == 17 ? 1 : 0];
    SCOPED_TRACE(listed.name);
    const std::string row = kivo.row(y);
    EXPECT_EQ(row.substr(0, 51), line_before_file(listed));
    std::string shown = row.substr(51);
    if (!shown.empty() && shown.back() == '$')
      shown.pop_back();
    EXPECT_EQ(file.compare(0, shown.size(), shown), 0) << row;
  }
  EXPECT_TRUE(kivo.wait_for_mode_line(1, "-$---Kivo: *Node Menu*, 9 lines "))
      << kivo.text();
  // The list's window is the active one.
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 11; })) << kivo.cursor_y();

  // A window split off the list shows the first node of the histories.
  kivo.send("\x18" "2");
  EXPECT_TRUE(kivo.wait_for_windows(3)) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(18, "File: doc,  Node: Top,  Up: (dir)")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(1, "-$---Kivo: *Node Menu*, ")) << kivo.text();

  // Its entries are menu entries: the first is (doc)Second.
  kivo.send("1");
  EXPECT_TRUE(kivo.wait_for_row(11, "File: doc,  Node: Second,  Up: (dir)")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(1, "-$---Kivo: (doc)Second, ")) << kivo.text();
}

TEST_F(VisitedNodes, SelectVisitedNodeReadsOneOfThemWithCompletion)
{
  kivo.send("\x18" "b");
  EXPECT_TRUE(kivo.wait_for_echo_area("Select visited node:")) << kivo.text();
  kivo.send("(doc)S\t");
  EXPECT_TRUE(kivo.wait_for_echo_area("Select visited node: (doc)Second")) << kivo.text();
  kivo.send("\r");
  EXPECT_TRUE(kivo.wait_for_row(0, "File: doc,  Node: Second,  Up: (dir)")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_echo_area("")) << kivo.text();

  // An empty answer selects nothing; an aborted one says so.
  kivo.send("\x18" "b\r");
  EXPECT_TRUE(kivo.wait_for_echo_area("")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(0, "File: doc,  Node: Second,  Up: (dir)")) << kivo.text();
  kivo.send("\x18" "b\x07");
  EXPECT_TRUE(kivo.wait_for_echo_area("Quit")) << kivo.text();
}

}  // namespace
