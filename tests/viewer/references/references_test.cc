// The pieces of following references that no key reaches alike: the cross
// reference nearest a position, and menu-digit with a key that is no digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "nodes-hooks.h"
#include "session-history.h"
#include "session-references.h"
#include "windows-fixture.h"
#include "xalloc.h"

namespace {

struct xref {
  const char *label;
  int start, end;  // of the label, and just past its ':'
};

reference_list list_of(const std::vector<xref> &xrefs)
{
  reference_list list;
  for (size_t i = 0; i < xrefs.size(); i++) {
    REFERENCE *entry = new_reference();
    entry->label = xstrdup(xrefs[i].label);
    entry->start = xrefs[i].start;
    entry->end = xrefs[i].end;
    entry->line_number = static_cast<int>(i) + 7;
    list.push_back(entry);
  }
  return list;
}

TEST(NearestXref, IsTheOneHoldingThePositionElseTheNearestTheLaterOfEquals)
{
  // "*Note" begins 5 bytes before each label.
  const std::vector<xref> xrefs = {{"one", 10, 14}, {"two", 30, 34}, {"three", 61, 67}};
  const struct {
    long pos;
    const char *label;
  } cases[] = {
      {10, "one"}, {12, "one"}, {14, "one"}, {0, "one"},   {19, "one"},
      {20, "two"}, {30, "two"}, {34, "two"}, {44, "two"},
      // 11 from the end of two and from the "*Note" of three.
      {45, "three"}, {61, "three"}, {1000, "three"},
  };
  const reference_list list = list_of(xrefs);
  for (const auto &c : cases) {
    const reference_list nearest = nearest_xref(list, c.pos);
    ASSERT_NE(nearest.data(), nullptr);
    EXPECT_STREQ(nearest[0]->label, c.label) << c.pos;
    EXPECT_EQ(nearest.data()[1], nullptr);
    // A copy, line number and all.
    EXPECT_NE(nearest[0], list[0]);
    EXPECT_GE(nearest[0]->line_number, 7);
  }

  // Emptied, and never filled.
  reference_list none = list_of({{"gone", 1, 6}});
  none.clear();
  EXPECT_EQ(nearest_xref(none, 5).data(), nullptr);
  EXPECT_EQ(nearest_xref(reference_list(), 5).data(), nullptr);
}

class MenuDigit : public testing::Test {
protected:
  void SetUp() override { kivo_windows_initialized_p = 1; }

  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(MenuDigit, AKeyThatNumbersNoEntrySelectsNothingAndSaysSo)
{
  std::string text = "File: doc,  Node: Top,  Up: (dir)\n\n* Menu:\n\n* One::\n* Two::\n";
  char name[] = "Top", file[] = "/docs/doc";
  NODE *top = new_node();
  top->contents = text.data();
  top->nodelen = static_cast<long>(text.size());
  top->nodename = name;
  top->filename = file;
  kivo_set_node_of_window(0, windows, top);
  const struct {
    unsigned char key;
    const char *message;
  } cases[] = {
      {'3', "There aren't 3 items in this menu."},
      {'9', "There aren't 9 items in this menu."},
      // Run by name, the command has no key.
      {0, "There aren't -48 items in this menu."},
      {'x', "There aren't 72 items in this menu."},
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(kivo_select_menu_digit(windows, c.key)) << c.message;
    EXPECT_EQ(session.screen.row(23), c.message);
    EXPECT_EQ(windows->node, top);
  }
}

}  // namespace
