// Window node histories: what is recorded, what a window shows, going back,
// forgetting a window, and the collection of the reader's own texts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "gc.h"
#include "man.h"
#include "nodes-hooks.h"
#include "scratch-dir.h"
#include "session-history.h"
#include "windows-fixture.h"
#include "xalloc.h"

namespace {

// Texts of file nodes, borrowed as the store's nodes borrow theirs.
std::string first_text = "File: doc,  Node: First\n" + numbered_lines(60);
std::string second_text = "File: doc,  Node: Second\n" + numbered_lines(60);
std::string third_text = "File: doc,  Node: Third\n" + numbered_lines(60);
char first_name[] = "First", second_name[] = "Second", third_name[] = "Third";
char file_name[] = "/docs/doc";

// A new record over TEXT, as the store hands one out.
NODE *file_node(std::string &text, char *name)
{
  // The record keeps bare pointers into text, so each string has to outlive every history that
  // holds the node; that is why the texts live at namespace scope and are not changed after being
  // built.
  NODE *node = new_node();
  node->filename = file_name;
  node->nodename = name;
  node->contents = text.data();
  node->nodelen = static_cast<long>(text.size());
  return node;
}

// Lists the entries oldest first, with the shown node last. The names are copied, so the result
// stays valid when the history changes afterwards.
std::vector<std::string> names_in(const KIVO_WINDOW *info)
{
  std::vector<std::string> names;
  for (int i = 0; i < info->nodes.index(); i++)
    names.emplace_back(info->nodes[i]->nodename);
  return names;
}

// Every window shows the current record of its own history.
void expect_windows_show_their_histories()
{
  // A failed ASSERT in here returns from this helper only; the calling test goes on with its next
  // statement.
  for (WINDOW *win = windows; win; win = win->next) {
    const KIVO_WINDOW *info = get_kivo_window_of_window(win);
    ASSERT_NE(info, nullptr);
    ASSERT_GT(info->nodes.index(), 0);
    // The current entry is the newest one because going back drops entries instead of moving an
    // index over them.
    EXPECT_EQ(info->current, info->nodes.index() - 1);
    EXPECT_EQ(win->node, info->nodes[info->current]);
    // The slot just past the last entry must hold a null, as a list with n entries is also
    // null-terminated. It lies outside the counted range, so it is read through data().
    EXPECT_EQ(info->nodes.data()[info->nodes.index()], nullptr);
  }
}

class History : public testing::Test {
protected:
  void SetUp() override { kivo_windows_initialized_p = 1; }

  // Rows count from 0, so 23 is the bottom row of the 24-row screen.
  std::string echo_area() const { return session.screen.row(23); }

  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(History, SelectingTheShownNodeWhereItStandsRecordsNothing)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  // Kept to tell records apart by address: the next call passes a different record with the same
  // file name, node name and text, and the window must stay on this one.
  NODE *recorded = windows->node;
  // Another record of the same node, shown where the window stands.
  kivo_set_node_of_window(1, windows, file_node(first_text, first_name));
  const KIVO_WINDOW *info = get_kivo_window_of_window(windows);
  EXPECT_EQ(info->nodes.index(), 1);
  EXPECT_EQ(windows->node, recorded);
  expect_windows_show_their_histories();
  // The same record again changes nothing either.
  kivo_set_node_of_window(1, windows, recorded);
  EXPECT_EQ(info->nodes.index(), 1);
  EXPECT_EQ(windows->node, recorded);

  // Scrolled first, the window left the entry's place: a new entry.
  windows->pagetop = 10;
  windows->point = windows->line_starts[10] - windows->node->contents;
  kivo_set_node_of_window(1, windows, file_node(first_text, first_name));
  EXPECT_EQ(info->nodes.index(), 2);
  // The old entry receives the scrolled position at the moment the new entry is pushed, not while
  // the window scrolls.
  EXPECT_EQ(info->pagetops[0], 10);
  EXPECT_EQ(info->points[0], windows->line_starts[10] - first_text.data());
  expect_windows_show_their_histories();
}

TEST_F(History, EntriesKeepWhereTheWindowWasAndGrowPastTheirFirstSlots)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  // Even rounds select Second and odd ones First, starting from First, so two neighbouring entries
  // never name the same node and each round must add one: 1 + 45 = 46.
  for (int i = 0; i < 45; i++) {
    windows->pagetop = i % 30;
    // The page tops repeat from round 30 on, where 30 % 30 is 0 again, but the points are all
    // different, so a position saved under the wrong entry shows up.
    windows->point = i;
    kivo_set_node_of_window(1, windows, file_node(i % 2 ? first_text : second_text,
                                                  i % 2 ? first_name : second_name));
  }
  const KIVO_WINDOW *info = get_kivo_window_of_window(windows);
  ASSERT_EQ(info->nodes.index(), 46);
  // Stops before entry 45, the shown one: no later selection has saved the window's place into it.
  for (int i = 0; i < 45; i++) {
    EXPECT_EQ(info->pagetops[i], i % 30) << i;
    EXPECT_EQ(info->points[i], i) << i;
  }
  expect_windows_show_their_histories();
}

TEST_F(History, HistoryNodeGoesBackToWhereTheWindowWas)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  windows->pagetop = 20;
  windows->point = windows->line_starts[25] - windows->node->contents;
  // Read before the next selection, since from then on the window's point refers to the text of
  // Second.
  long point = windows->point;
  kivo_set_node_of_window(1, windows, file_node(second_text, second_name));
  kivo_history_node(windows, 1, 'l');
  EXPECT_STREQ(windows->node->nodename, "First");
  EXPECT_EQ(windows->point, point);
  // Only the line of the point, 25, has to be visible again, so the page top may differ from the
  // 20 set above: pagetop <= 25 < pagetop + height.
  EXPECT_LE(windows->pagetop, 25);
  EXPECT_GT(windows->pagetop + windows->height, 25);
  EXPECT_EQ(names_in(get_kivo_window_of_window(windows)), std::vector<std::string>{"First"});
  expect_windows_show_their_histories();
}

TEST_F(History, KillingANodeThatCannotBeKilled)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  const struct {
    const char *name;  // null: the read was aborted
    const char *message;
  } cases[] = {
      {"First", "Cannot kill the last node"},
      {"Second", "Cannot kill node `Second'"},
      {"", ""},
      {nullptr, "Quit"},
  };
  for (const auto &c : cases) {
    // Puts known text in the echo area first; otherwise the case that expects an empty row would
    // pass even if nothing had cleared it.
    window_message_in_echo_area("before");
    kill_node(windows, c.name);
    EXPECT_EQ(echo_area(), c.message) << (c.name ? c.name : "(null)");
    EXPECT_STREQ(windows->node->nodename, "First");
  }
  expect_windows_show_their_histories();
}

TEST_F(History, AWindowWithOneNodeGoingBackTakesTheNextWindowsEarlierNode)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  windows->pagetop = 12;
  windows->point = windows->line_starts[14] - windows->node->contents;
  const long first_point = windows->point;
  kivo_set_node_of_window(1, windows, file_node(second_text, second_name));
  WINDOW *lower = window_make_window(file_node(third_text, third_name));
  ASSERT_NE(lower, nullptr);
  // Starts the lower window's history with Third as its single entry, so going back there finds
  // nothing earlier of its own.
  remember_window_and_node(lower, lower->node);

  active_window = lower;
  kivo_history_node(lower, 1, 'l');
  EXPECT_STREQ(lower->node->nodename, "First");
  EXPECT_EQ(lower->pagetop, 12);
  EXPECT_EQ(lower->point, first_point);
  // The record is shared with the upper window's history.
  EXPECT_EQ(lower->node, get_kivo_window_of_window(windows)->nodes[0]);
  EXPECT_EQ(names_in(get_kivo_window_of_window(lower)), std::vector<std::string>{"First"});
  expect_windows_show_their_histories();

  // With only one entry there, its current one is taken.
  active_window = windows;
  // The first call drops Second and leaves the upper window with First alone. The second then has
  // to look at the lower window, whose single entry is First as well.
  kivo_history_node(windows, 1, 'l');
  kivo_history_node(windows, 1, 'l');
  EXPECT_STREQ(windows->node->nodename, "First");
  expect_windows_show_their_histories();
}

TEST_F(History, ForgettingAWindowFreesOnlyRecordsNoOtherHistoryHolds)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  char list_name[] = "*Node List*";
  kivo_set_node_of_window(1, windows, internal_node("The visited nodes.\n", list_name));
  NODE *shared = windows->node;
  // A window split off keeps the very record the window showed.
  WINDOW *lower = window_make_window(nullptr);
  ASSERT_NE(lower, nullptr);
  remember_window_and_node(lower, lower->node);
  kivo_set_node_of_window(1, lower, file_node(second_text, second_name));
  // The lower history now holds the shared record twice and Second once. Forgetting it must cope
  // with the repeated record and still see that the upper history holds it too.
  kivo_set_node_of_window(1, lower, shared);
  ASSERT_EQ(names_in(get_kivo_window_of_window(lower)),
            (std::vector<std::string>{"*Node List*", "Second", "*Node List*"}));

  // The history goes first, while lower is still a window of the chain.
  forget_window_and_nodes(lower);
  window_delete_window(lower);
  EXPECT_EQ(kivo_windows.index(), 1);
  EXPECT_EQ(get_kivo_window_of_window(lower), nullptr);
  // Still readable: the upper history holds it, and its text is collected
  // only once no history shows it.
  EXPECT_STREQ(shared->contents, "The visited nodes.\n");
  expect_windows_show_their_histories();
}

TEST_F(History, AHistoryOfAWindowOutsideTheChainIsABrokenInvariant)
{
  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  // The statement runs in a child process, so the stray window and its history never reach this
  // one. The empty pattern matches any error output; only the death itself is checked.
  EXPECT_DEATH(
      {
        WINDOW *stray = new_window();
        remember_window_and_node(stray, file_node(second_text, second_name));
        consistency_check_kivo_windows();
      },
      "");
}

TEST_F(History, ATextIsCollectedOnceNoHistoryShowsIt)
{
  // No history yet: nothing is collected.
  char *early = xstrdup("early");
  add_gcable_pointer(early);
  char *another = xstrdup("another");
  add_gcable_pointer(another);
  EXPECT_EQ(gcable_pointers.index(), 2);

  kivo_set_node_of_window(0, windows, file_node(first_text, first_name));
  char list_name[] = "*Node List*", help_name[] = "*Help*";
  // The text is registered while the node is being made, before any history shows it, so the
  // collection that registering sets off must spare the newcomer.
  kivo_set_node_of_window(1, windows, internal_node("The visited nodes.\n", list_name));
  char *list_text = windows->node->contents;
  // Registering collects the two texts no history shows.
  ASSERT_EQ(gcable_pointers.index(), 1);
  EXPECT_EQ(gcable_pointers[0], list_text);

  // Shown again, and then left by history-node.
  kivo_set_node_of_window(1, windows, internal_node("Help.\n", help_name));
  // The list text now belongs to an earlier entry, not the shown one, and that is enough to keep
  // it.
  EXPECT_EQ(gcable_pointers.index(), 2);
  kivo_history_node(windows, 1, 'l');
  kivo_history_node(windows, 1, 'l');
  EXPECT_STREQ(windows->node->nodename, "First");
  char *later = xstrdup("later");
  add_gcable_pointer(later);
  // Two steps back left only First, so the list and help texts are collected. The new text
  // survives its own registration although no history shows it; the explicit collection below
  // takes it.
  ASSERT_EQ(gcable_pointers.index(), 1);
  EXPECT_EQ(gcable_pointers[0], later);
  gc_pointers();
  EXPECT_EQ(gcable_pointers.index(), 0);
  // An emptied list gives up its array as well, leaving a null pointer and not an array with a
  // terminator.
  EXPECT_EQ(gcable_pointers.data(), nullptr);
}

// Manual pages come from a formatter script; each page appended moves the
// text of "*manpages*".
class ManpageHistory : public ScratchDir {
protected:
  void SetUp() override
  {
    // Comes first because the formatter script is written into the scratch directory.
    ScratchDir::SetUp();
    std::string formatter = write("formatter", "#!/bin/sh\necho \"page of $2\"\n");
    chmod(formatter.c_str(), 0755);
    setenv("KIVO_MAN_COMMAND", formatter.c_str(), 1);
    kivo_windows_initialized_p = 1;
    history_install_store_hooks();
  }
  void TearDown() override
  {
    // The environment belongs to the whole process, so a value left behind would point later tests
    // at this test's script.
    unsetenv("KIVO_MAN_COMMAND");
    ScratchDir::TearDown();
  }
  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(ManpageHistory, NodesOfAMovedTextAreReplacedWhereverTheyAre)
{
  NODE *one = make_manpage_node("one");
  ASSERT_NE(one, nullptr);
  kivo_set_node_of_window(0, windows, one);
  windows->point = 5;
  // Appending this page moves the text that the record of page one points into, so the history
  // must swap in a new record while keeping the window's point.
  NODE *two = make_manpage_node("two");
  ASSERT_NE(two, nullptr);

  FILE_BUFFER *fb = kivo_find_file("*manpages*");
  ASSERT_NE(fb, nullptr);
  // Taken after both pages exist, as a further page could move the text again.
  const char *start = fb->contents, *end = fb->contents + fb->filesize;
  NODE *shown = windows->node;
  // Compares addresses only; the old record must not be read from here on.
  EXPECT_NE(shown, one);
  EXPECT_TRUE(shown->contents >= start && shown->contents < end);
  // The script prints its second argument, the page name, so this tells page one from the page
  // appended after it.
  EXPECT_NE(std::string(shown->contents, shown->nodelen).find("page of one"), std::string::npos);
  EXPECT_EQ(windows->point, 5);
  expect_windows_show_their_histories();
  // This record was never given to a window, so no history owns it and the test releases it
  // itself.
  release_node(two);
}

}  // namespace
