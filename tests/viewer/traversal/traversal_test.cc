// The rules of the traversal that keys alone do not reach: which node is a
// document's last, the Next Only and Page Only behaviours, and what
// scroll-last-node does at the last node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document-window.h"
#include "session-error.h"
#include "session-motion.h"
#include "session-traversal.h"

namespace {

constexpr auto linked = fixture::linked_node;

class Traversal : public DocumentWindow {
protected:
  void SetUp() override
  {
    DocumentWindow::SetUp();
    write_document({
        linked("Top", "Next: Chapter,  Up: (dir)", "\n* Menu:\n\n* Chapter::\n"),
        linked("Chapter", "Prev: Top,  Up: Top", "\n* Menu:\n\n* Section::\n"),
        linked("Section", "Next: Appendix,  Previous: Chapter,  Up: Chapter", "\nText.\n"),
        linked("Appendix", "Up: Top", "\n* Menu:\n\n* Annex::\n"),
        linked("Annex", "Up: (doc)", "\nText.\n"),
        linked("Loose", "Up: (dir)", "\nText.\n"),
        linked("Other", "Next: (dir),  Up: (other)", "\nText.\n"),
        linked("Deep", "Up: Section", "\nText.\n"),
        // Pointers and menu entries that name nodes that are not there.
        linked("Dangling", "Next: Missing,  Prev: Lost,  Up: (dir)", "\nText.\n"),
        linked("Lost", "Up: (dir)", "\n* Menu:\n\n* Gone: Nowhere.\n"),
        linked("Stray", "Up: Nowhere", "\nText.\n"),
        linked("Wander", "Up: Dangling", "\nText.\n"),
    });
  }
};

TEST_F(Traversal, TheLastNodeHasNoUsableNextAndAnUpToATopOrToNothing)
{
  const struct {
    const char *name;
    int last;
  } cases[] = {
      {"Top", 0},       // Next: Chapter
      {"Chapter", 1},   // no Next, Up: Top
      {"Appendix", 1},  // the same
      {"Annex", 1},     // Up names a file: its Top
      {"Loose", 1},     // Up: (dir) leads nowhere
      {"Other", 1},     // Next: (dir) is no usable Next either
      {"Deep", 0},      // Up: Section, no Top
  };
  for (const auto &c : cases) {
    NODE *node = kivo_get_node(file.c_str(), c.name, PN_DEFAULT);
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(last_node_p(node), c.last) << c.name;
    release_node(node);
  }
}

TEST_F(Traversal, NextOnlyFollowsNextAndPrevAndPageOnlyNeverLeaves)
{
  const struct {
    const char *from;
    bool forward;
    int behaviour;
    int result;
    const char *to;
    const char *message;
  } cases[] = {
      {"Section", true, SCROLL_NEXT_ONLY, 0, "Appendix", ""},
      {"Section", false, SCROLL_NEXT_ONLY, 0, "Chapter", ""},
      // Chapter has a menu, which Next Only does not enter.
      {"Chapter", true, SCROLL_NEXT_ONLY, 1, "Chapter", "No `Next' pointer for this node."},
      {"Top", false, SCROLL_NEXT_ONLY, 1, "Top", "No `Prev' for this node."},
      {"Section", true, SCROLL_PAGE_ONLY, 1, "Section",
       "You are already at the last page of this node."},
      {"Section", false, SCROLL_PAGE_ONLY, 1, "Section",
       "You are already at the first page of this node."},
      // A behaviour of no name moves nowhere.
      {"Section", true, 7, 0, "Section", ""},
      {"Section", false, 7, 0, "Section", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.forward ? " forward " : " backward ") +
                 std::to_string(c.behaviour));
    show(c.from);
    window_clear_echo_area();
    kivo_error_was_printed = 0;
    const int result = c.forward ? forward_move_node_structure(windows, c.behaviour)
                                 : backward_move_node_structure(windows, c.behaviour);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown(), c.to);
    EXPECT_EQ(echo_area(), c.message);
  }
}

TEST_F(Traversal, AMoveThatReachedANodeIsMadeEvenWhenALaterStepFindsNone)
{
  const struct {
    const char *from;
    bool forward;
    int result;
    const char *to;
  } cases[] = {
      // The first pointer followed names nothing: the window stays.
      {"Dangling", true, NODE_NOT_FOUND, "Dangling"},
      {"Stray", true, NODE_NOT_FOUND, "Stray"},
      // Back to Lost, whose last menu entry leads nowhere: the move is made.
      {"Dangling", false, MOVED_ON, "Lost"},
      // Up to Dangling, whose Next is not there: the window keeps Dangling.
      {"Wander", true, MOVED_ON, "Dangling"},
      // Nowhere to go is told apart from a node not found.
      {"Appendix", true, NOWHERE_TO_GO, "Appendix"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.forward ? " forward" : " backward"));
    show(c.from);
    window_clear_echo_area();
    kivo_error_was_printed = 0;
    const int result = c.forward ? forward_move_node_structure(windows, SCROLL_CONTINUOUS)
                                 : backward_move_node_structure(windows, SCROLL_CONTINUOUS);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown(), c.to);
    EXPECT_TRUE(kivo_error_was_printed);
  }
}

TEST_F(Traversal, AtTheLastNodeScrollLastNodeStopsGoesToTopOrWalksOn)
{
  const struct {
    int setting;
    int result;
    const char *to;
    const char *message;
  } cases[] = {
      {SCROLL_LAST_STOP, 1, "Appendix", "No more nodes within this document."},
      {SCROLL_LAST_TOP, 0, "Top", ""},
      // Appendix has a menu: the walk enters it.
      {SCROLL_LAST_SCROLL, 0, "Annex", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.setting);
    scroll_last_node = c.setting;
    show("Appendix");
    window_clear_echo_area();
    kivo_error_was_printed = 0;
    EXPECT_EQ(forward_move_node_structure(windows, SCROLL_CONTINUOUS), c.result);
    EXPECT_EQ(shown(), c.to);
    EXPECT_EQ(echo_area(), c.message);
  }
}

}  // namespace
