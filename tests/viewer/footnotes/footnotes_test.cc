// Footnotes: where a document keeps them, the "*Footnotes*" node made of
// them, and the window that shows it, on request and automatically.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "footnotes.h"
#include "fresh-viewer.h"
#include "gc.h"
#include "kivo-messages.h"
#include "nodes-hooks.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-window.h"
#include "windows-fixture.h"

namespace {

using fixture::node;

// One line for each note, so that a test can choose how many rows the footnotes need.
std::string lines_of_notes(int count)
{
  std::string text;
  for (int i = 1; i <= count; i++)
    text += "(" + std::to_string(i) + ") Note " + std::to_string(i) + ".\n";
  return text;
}

// The nodes differ in where their notes are: after a marker line in the node itself, which may be
// indented and in capitals, or in a node with "-Footnotes" added to the name. The reference may
// name that node or a single numbered note. "Missing" refers to a note whose node does not exist,
// and "Unended" stops right after its marker.
const std::vector<fixture::Node> &document_nodes()
{
  static const std::vector<fixture::Node> nodes = {
      node("Inline",
           "\nText of the node.\n\n   ---------- FOOTNOTES ----------\n\n(1) First note.\n"),
      node("Unended", "\nText.\n---------- Footnotes ----------"),
      node("Separate", "\nSee (*note Separate-Footnote-1::).\n"),
      node("Separate-Footnotes", "\n(1) The separate note.\n"),
      node("Whole", "\nAll in *note Whole-Footnotes::.\n"),
      node("Whole-Footnotes", "\nThe whole of them.\n"),
      node("Letter", "\nSee (*note Letter-Footnote-a::).\n"),
      node("Letter-Footnotes", "\n(a) Not a numbered note.\n"),
      node("Missing", "\nSee (*note Missing-Footnote-1::).\n"),
      node("Plain", "\nNo notes at all.\n"),
      node("Fourteen", "\nText.\n---------- Footnotes ----------\n" + lines_of_notes(13)),
      node("TwentyNine", "\nText.\n---------- Footnotes ----------\n" + lines_of_notes(28)),
  };
  return nodes;
}

// Made footnotes begin with this one line, which counts as a row when the window is sized.
std::string header_for(const std::string &name)
{
  return "*** Footnotes appearing in the node `" + name + "' ***\n";
}

class Footnotes : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
    init_messages();
    doc = write("doc", fixture::document(fixture::lay_out("", document_nodes())));
  }

  // A caller that does not give the node to a window releases it itself.
  NODE *doc_node(const char *name) { return kivo_get_node(doc.c_str(), name, PN_DEFAULT); }

  // Shows the node in the top window, as a command would.
  void show(const char *name, WINDOW *window = nullptr)
  {
    kivo_set_node_of_window(1, window ? window : windows, doc_node(name));
  }

  static bool registered(const char *text)
  {
    for (int i = 0; i < gcable_pointers.index(); i++)
      if (gcable_pointers[i] == text)
        return true;
    return false;
  }

  // The screen has 24 rows, and the echo area is the last of them.
  std::string echo_area() const { return session.screen.row(23); }

  // Members are made in this order and destroyed in reverse, so the viewer is there before the
  // screen and outlasts it.
  fresh_viewer viewer;
  screen_session session{80, 24};
  std::string doc;
};

TEST_F(Footnotes, TheyComeAfterTheMarkerLineOrFromTheNodeNamedForThem)
{
  // The expected texts start with a newline because the copy begins right after the marker line,
  // or after the header line of the separate node. A marker with nothing after it gives "", a node
  // with the heading alone, which is not the same as having no footnotes.
  const struct {
    const char *name;
    const char *footnotes;  // null: none
  } cases[] = {
      {"Inline", "\n(1) First note.\n"},
      {"Unended", ""},
      {"Separate", "\n(1) The separate note.\n"},
      {"Whole", "\nThe whole of them.\n"},
      // A footnote's number is a digit; and the node itself must be there.
      {"Letter", nullptr},
      {"Missing", nullptr},
      {"Plain", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    NODE *shown = doc_node(c.name);
    ASSERT_NE(shown, nullptr);
    NODE *made = make_footnotes_node(shown);
    if (!c.footnotes) {
      EXPECT_EQ(made, nullptr);
    } else {
      ASSERT_NE(made, nullptr);
      std::string expected = header_for(c.name) + c.footnotes;
      EXPECT_EQ(std::string(made->contents, static_cast<size_t>(made->nodelen)), expected);
      // The null lies outside nodelen. Other tests here rely on it when they read the contents as
      // a C string.
      EXPECT_EQ(made->contents[made->nodelen], '\0');
      EXPECT_STREQ(made->nodename, "*Footnotes*");
      EXPECT_STREQ(made->filename, "");
      EXPECT_EQ(made->parent, nullptr);
      EXPECT_EQ(made->flags, NF_INTERNAL);
      EXPECT_EQ(made->display_pos, 0u);
      // The text is allocated apart from the record, and until a window shows the node both belong
      // to the caller.
      free(made->contents);
      release_node(made);
    }
    release_node(shown);
  }
}

TEST_F(Footnotes, AWindowAtTheBottomShowsThemSizedToTheirLines)
{
  show("Inline");
  kivo_show_footnotes(windows, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  WINDOW *footnotes = find_footnotes_window();
  ASSERT_EQ(footnotes, windows->next);
  // The header, an empty line and the note.
  EXPECT_EQ(screen_session::heights(), (std::vector<int>{18, 3}));
  EXPECT_EQ(active_window, windows);
  // No document holds this text, so it is registered with the collector, which can free it once no
  // window needs it.
  EXPECT_TRUE(registered(footnotes->node->contents));
  const KIVO_WINDOW *info = get_kivo_window_of_window(footnotes);
  ASSERT_NE(info, nullptr);
  // The node is also the current entry of the new window's history, as it would be after an
  // ordinary visit.
  EXPECT_EQ(info->nodes[info->current], footnotes->node);

  // Rows can be compared only after the display has been brought up to date.
  display_update_display(windows);
  EXPECT_EQ(session.screen.row(19), "*** Footnotes appearing in the node `Inline' ***");
  EXPECT_EQ(session.screen.row(21), "(1) First note.");
  EXPECT_EQ(session.screen.row(22).substr(0, 40), "-----Kivo: *Footnotes*, 3 lines --All---");

  // In the footnotes window itself nothing happens.
  NODE *shown = footnotes->node;
  // 0 here means that nothing had to be taken away. The node must be the same one, not a new copy.
  EXPECT_EQ(kivo_get_or_remove_footnotes(footnotes), 0);
  EXPECT_EQ(footnotes->node, shown);
  // The footnotes of another node replace them in the same window.
  show("Separate");
  EXPECT_EQ(kivo_get_or_remove_footnotes(windows), 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  // The window is used again, so pointers to it stay good while its node changes.
  EXPECT_EQ(find_footnotes_window(), footnotes);
  EXPECT_EQ(std::string(footnotes->node->contents),
            header_for("Separate") + "\n(1) The separate note.\n");
}

TEST_F(Footnotes, TheWindowGrowsAsFarAsTheOtherWindowsAllow)
{
  // A split of the 22 rows gives 11 and 10, with one row for the new mode line. Growing from 10 to
  // 14 takes 4 rows from the window above, which goes from 11 to 7.
  const struct {
    const char *name;
    std::vector<int> heights;
  } cases[] = {
      // The header and thirteen notes fit: the window grows from its 10
      // rows to 14.
      {"Fourteen", {7, 14}},
      // Twenty-nine lines do not: the window above keeps at least 3 rows,
      // so the window keeps the rows the split gave it.
      {"TwentyNine", {11, 10}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    show(c.name);
    EXPECT_EQ(kivo_get_or_remove_footnotes(windows), 0);
    EXPECT_EQ(screen_session::heights(), c.heights);
    // Taking the window away gives its rows back, so the next case starts again from a single
    // window.
    kivo_show_footnotes(windows, -1, 0);
    ASSERT_EQ(screen_session::chain().size(), 1u);
  }
}

TEST_F(Footnotes, ANodeWithoutThemTakesTheWindowAwayUnlessItIsTheOnlyOne)
{
  show("Plain");
  kivo_show_footnotes(windows, 1, 0);
  EXPECT_EQ(echo_area(), "No footnotes in this node.");
  EXPECT_EQ(screen_session::chain().size(), 1u);

  show("Inline");
  kivo_show_footnotes(windows, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  show("Plain");
  EXPECT_EQ(kivo_get_or_remove_footnotes(windows), 1);
  EXPECT_EQ(screen_session::chain().size(), 1u);
  EXPECT_EQ(find_footnotes_window(), nullptr);
  EXPECT_EQ(kivo_windows.index(), 1);

  // The footnotes window left alone on the screen stays.
  show("Inline");
  kivo_show_footnotes(windows, 1, 0);
  WINDOW *footnotes = find_footnotes_window();
  kivo_keep_one_window(footnotes, 1, 0);
  ASSERT_EQ(screen_session::chain(), std::vector<WINDOW *>{footnotes});
  kivo_show_footnotes(footnotes, -1, 0);
  EXPECT_EQ(screen_session::chain(), std::vector<WINDOW *>{footnotes});
}

TEST_F(Footnotes, ANegativeCountRemovesTheWindow)
{
  show("Inline");
  kivo_show_footnotes(windows, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  kivo_show_footnotes(windows, -1, 0);
  EXPECT_EQ(screen_session::chain().size(), 1u);
  EXPECT_EQ(find_footnotes_window(), nullptr);
  // The document window has all its rows back: 24 less its mode line and the echo area.
  EXPECT_EQ(screen_session::heights(), std::vector<int>{22});
}

TEST_F(Footnotes, WithoutRoomForTheWindowTheyAreNotShown)
{
  show("Inline");
  // The splits turn 22 rows into 11 and 10, then the 10 into 5 and 4. The window at the bottom is
  // then too small to be divided for footnotes, though the top one still has 11 rows.
  kivo_split_window(windows, 1, 0);
  kivo_split_window(windows->next, 1, 0);
  ASSERT_EQ(screen_session::heights(), (std::vector<int>{11, 5, 4}));
  kivo_show_footnotes(windows, 1, 0);
  EXPECT_EQ(echo_area(), "Resulting window would be too small.");
  EXPECT_EQ(screen_session::chain().size(), 3u);

  // Automatic footnotes say so beside the line, for a moment.
  auto_footnotes_p = 1;
  // The node itself is shown all the same, and the lack of room is reported without an error that
  // would stop the command.
  show("Separate");
  EXPECT_EQ(echo_area(), "[Footnotes could not be displayed]");
  EXPECT_EQ(find_footnotes_window(), nullptr);
}

TEST_F(Footnotes, AutomaticFootnotesFollowEveryNodeShown)
{
  auto_footnotes_p = 1;
  show("Plain");
  EXPECT_EQ(screen_session::chain().size(), 1u);
  show("Inline");
  ASSERT_EQ(screen_session::chain().size(), 2u);
  EXPECT_STREQ(find_footnotes_window()->node->nodename, "*Footnotes*");
  show("Whole");
  ASSERT_EQ(screen_session::chain().size(), 2u);
  EXPECT_EQ(std::string(find_footnotes_window()->node->contents),
            header_for("Whole") + "\nThe whole of them.\n");
  show("Plain");
  EXPECT_EQ(screen_session::chain().size(), 1u);
  // Going back shows the footnotes again.
  kivo_history_node(windows, 1, 0);
  EXPECT_STREQ(windows->node->nodename, "Whole");
  EXPECT_NE(find_footnotes_window(), nullptr);
}

TEST_F(Footnotes, AutomaticFootnotesFollowTheWindowSelected)
{
  show("Plain");
  kivo_split_window(windows, 1, 0);
  WINDOW *top = windows, *lower = windows->next;
  show("Inline", lower);
  // Turned on only after both nodes are in place, so no footnotes window exists until a window is
  // selected.
  auto_footnotes_p = 1;

  kivo_next_window(top, 1, 0);
  EXPECT_EQ(active_window, lower);
  ASSERT_EQ(screen_session::chain().size(), 3u);
  WINDOW *footnotes = find_footnotes_window();
  EXPECT_EQ(footnotes, lower->next);
  // Selecting the footnotes window must not remove it, though its own node has no footnotes.
  kivo_next_window(lower, 1, 0);
  EXPECT_EQ(active_window, footnotes);
  EXPECT_EQ(find_footnotes_window(), footnotes);
  // Round to the top window, whose node has none.
  kivo_next_window(footnotes, 1, 0);
  EXPECT_EQ(active_window, top);
  EXPECT_EQ(screen_session::chain().size(), 2u);
  EXPECT_EQ(find_footnotes_window(), nullptr);

  // After a window is deleted, the active window's footnotes are shown, or
  // none.
  kivo_show_footnotes(lower, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 3u);
  kivo_delete_window(lower, 1, 0);
  EXPECT_EQ(active_window, top);
  EXPECT_EQ(find_footnotes_window(), nullptr);
  EXPECT_EQ(screen_session::chain().size(), 1u);
}

TEST_F(Footnotes, TheEchoAreaSelectedDuringAReadLeavesTheFootnotesAlone)
{
  show("Inline");
  kivo_show_footnotes(windows, 1, 0);
  ASSERT_EQ(screen_session::chain().size(), 2u);
  auto_footnotes_p = 1;
  // The flag is set by hand, as it would be during a read, which makes the echo area one of the
  // windows that can be selected.
  echo_area_is_active = 1;
  kivo_prev_window(windows, 1, 0);
  EXPECT_EQ(active_window, the_echo_area);
  EXPECT_NE(find_footnotes_window(), nullptr);
  // For the echo area the result is 1, as for a node without footnotes, but here the window must
  // stay.
  EXPECT_EQ(kivo_get_or_remove_footnotes(the_echo_area), 1);
  EXPECT_EQ(screen_session::chain().size(), 2u);
}

}  // namespace
