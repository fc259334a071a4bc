// Where the help goes: in place of a small window's node, in a window split
// off a tall one, or refilled where it is shown already; and the way to the
// reader's own manual.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filesys.h"
#include "help-fixture.h"
#include "session-error.h"
#include "session-help.h"
#include "session-history.h"
#include "session-window.h"

namespace {

// The helpers read a window's node directly, so a test can check where the help went without
// drawing the screen.
class HelpWindow : public HelpSession {
protected:
  static std::string first_line_of(const NODE *node)
  {
    const char *text = node->contents;
    // The first newline ends the title and the second makes up the empty line, so stepping two
    // characters from the first lands on the first line of text. In "T\n\nline\n" that is offset 1
    // plus 2, the "l". The text must have this layout, with a newline after the wanted line too.
    const char *line = strchr(text, '\n') + 2;  // past the title and the empty line
    return std::string(line, strchr(line, '\n'));
  }
  static std::string shown(const WINDOW *win)
  {
    // A window without a node, or a node without a name, gives an empty string, so a comparison
    // fails with a readable message instead of reading through a null pointer.
    return win->node && win->node->nodename ? win->node->nodename : "";
  }
};

TEST_F(HelpWindow, AWindowOfFewerThan24LinesShowsTheHelpInPlaceOfItsNode)
{
  // The number is the window's height, not the screen's: open adds two lines, so this screen has
  // 25. One line more would split the window, as the next test shows.
  open(23);
  kivo_get_help_window(windows, 1, 'h');
  EXPECT_EQ(window_count(), 1);
  EXPECT_EQ(active_window, windows);
  EXPECT_EQ(windows->node, internal_kivo_help_node);
  EXPECT_EQ(first_line_of(windows->node), "l           Close this help window.");
  // The key it names takes the window back.
  kivo_history_node(windows, 1, 'l');
  EXPECT_EQ(shown(windows), "Top");
}

TEST_F(HelpWindow, ATallerWindowIsSplitAndTheHelpGoesBelow)
{
  open(24);
  WINDOW *document = windows;
  kivo_get_help_window(document, 1, 'h');
  ASSERT_EQ(window_count(), 2);
  WINDOW *help = windows->next;
  EXPECT_EQ(shown(document), "Top");
  EXPECT_EQ(help->node, internal_kivo_help_node);
  EXPECT_EQ(active_window, help);
  // The key named depends on the layout: "x" while another window is left to return to, "l" when
  // the help has the only window.
  EXPECT_EQ(first_line_of(help->node), "x           Close this help window.");
  EXPECT_TRUE(help->flags & WF_REDRAW);
}

TEST_F(HelpWindow, AShownHelpIsRefilledWhereItIsAndMadeActive)
{
  open(30);
  kivo_get_help_window(windows, 1, 'h');
  WINDOW *help = active_window;
  // Only the address is kept, to tell a newly made node from the old one; it is not read after the
  // second call.
  const NODE *first = internal_kivo_help_node;
  // The document's window is made active first, so that finding the help active afterwards proves
  // that the call switched to it.
  active_window = windows;
  kivo_get_help_window(windows, 1, 'h');
  EXPECT_EQ(window_count(), 2);
  EXPECT_EQ(active_window, help);
  EXPECT_NE(help->node, first);
  EXPECT_EQ(help->node, internal_kivo_help_node);
  EXPECT_EQ(first_line_of(help->node), "x           Close this help window.");

  // Alone on the screen, the help names the key that goes back instead.
  kivo_delete_window_internal(windows);
  // Deleting the head of the chain makes the help's window the new head, so "windows" now means
  // the help.
  ASSERT_EQ(window_count(), 1);
  kivo_get_help_window(windows, 1, 'h');
  EXPECT_EQ(window_count(), 1);
  EXPECT_EQ(first_line_of(windows->node), "l           Close this help window.");
}

TEST_F(HelpWindow, AHelpWindowDeletedIsNoHelpWindowAnyMore)
{
  open(30);
  kivo_get_help_window(windows, 1, 'h');
  kivo_delete_window_internal(active_window);
  ASSERT_EQ(window_count(), 1);
  // New records that the history keeps, one of which may take the address
  // of the help's.
  for (const char *name : {"Second", "Top", "Second"})
    kivo_set_node_of_window(1, windows, kivo_get_node(path("doc").c_str(), name, PN_DEFAULT));
  // If the deleted help were still known by its address, a document node at that address would
  // pass for the help and be refilled in place, leaving one window instead of two.
  kivo_get_help_window(windows, 1, 'h');
  EXPECT_EQ(window_count(), 2);
  EXPECT_EQ(shown(windows), "Second");
  EXPECT_EQ(active_window, windows->next);
}

TEST_F(HelpWindow, WithoutALineToShowItNoHelpIsMade)
{
  open(1);
  kivo_get_help_window(windows, 1, 'h');
  EXPECT_EQ(window_count(), 1);
  // The room is checked before the node is made, so a refused request leaves no help node behind.
  EXPECT_EQ(internal_kivo_help_node, nullptr);
  EXPECT_EQ(echo_area(), "Not enough room for a help window, please delete a window.");
}

// The reader's manual, "kivo", with its two help nodes.
class KivoManual : public HelpWindow {
protected:
  // Without the help nodes the file is found but the lookup of the node fails, which is a
  // different error from a missing file.
  void write_manual(bool with_help_nodes = true)
  {
    std::vector<fixture::Node> nodes = {fixture::node("Top", "\nThe manual.\n")};
    if (with_help_nodes) {
      nodes.push_back(fixture::node("Help-Small-Screen", "\nHelp for small screens.\n"));
      nodes.push_back(fixture::node("Help", "\nHelp.\n"));
    }
    write("manuals/kivo", fixture::document(fixture::lay_out("The manual.\n", nodes, "kivo")));
    kivo_add_path(path("manuals").c_str(), PATH_PREPEND);
  }
};

TEST_F(KivoManual, TheWindowsHeightChoosesTheNodeAndWhereItGoes)
{
  const struct {
    int lines;
    const char *node;
    int windows;
  } cases[] = {
      {23, "Help-Small-Screen", 1},
      {24, "Help", 1},
      {45, "Help", 1},
      {46, "Help", 2},
  };
  // The rows lie on both sides of each limit: from 23 to 24 lines the node changes, and from 45 to
  // 46 the manual moves to a window of its own.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.lines);
    open(c.lines);
    write_manual();
    kivo_get_kivo_help_node(windows, 1, 'H');
    ASSERT_EQ(window_count(), c.windows);
    EXPECT_EQ(shown(active_window), c.node);
    EXPECT_EQ(active_window, c.windows == 1 ? windows : windows->next);
    EXPECT_EQ(shown(windows), c.windows == 1 ? c.node : "Top");
    // The history holds it: going back returns to Top.
    EXPECT_EQ(get_kivo_window_of_window(active_window)->nodes.index(), c.windows == 1 ? 2 : 1);
    // Windows, key maps and history are global and outlive a round, so they are cleared before
    // open builds the next screen. The screen goes first, while the key maps are still there.
    session.reset();
    kivomap_reset_keymaps();
    session_history_reset();
  }
}

TEST_F(KivoManual, AWindowShowingItIsMadeActiveOnly)
{
  open(46);
  write_manual();
  kivo_get_kivo_help_node(windows, 1, 'H');
  ASSERT_EQ(window_count(), 2);
  WINDOW *manual = active_window;
  const NODE *shown_node = manual->node;
  active_window = windows;
  kivo_get_kivo_help_node(windows, 1, 'H');
  EXPECT_EQ(window_count(), 2);
  EXPECT_EQ(active_window, manual);
  // Unlike the built-in help, which is made anew on each request, the manual's window keeps the
  // very same node.
  EXPECT_EQ(manual->node, shown_node);
}

TEST_F(KivoManual, AMissingManualOrNodeIsReported)
{
  open(23);
  // The folder is on the search path but holds no manual yet, so looking for the file itself
  // fails.
  kivo_add_path(path("manuals").c_str(), PATH_PREPEND);
  kivo_get_kivo_help_node(windows, 1, 'H');
  EXPECT_EQ(shown(windows), "Top");
  EXPECT_NE(echo_area().find("Kivo"), std::string::npos) << echo_area();

  write_manual(false);
  // The earlier failure must not stick: the file written since is now found, and only its node is
  // missing. A window of 23 lines asks for the small-screen node.
  kivo_get_kivo_help_node(windows, 1, 'H');
  EXPECT_EQ(shown(windows), "Top");
  EXPECT_EQ(echo_area(), "Cannot find node `(Kivo)Help-Small-Screen'.");
}

}  // namespace
