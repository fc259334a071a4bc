// Footnotes shown in a window of their own and taken away again, in the
// built reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

using fixture::node;

// The reader shows this once it has started, and start() waits for it so that no key is sent
// before then.
const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";
const char show_footnotes[] = "\x1b\x06";  // ESC C-f
// C-u and a minus sign before the same key give the command a negative argument, which takes the
// footnotes window away instead of opening it.
const char remove_footnotes[] = "\x15-\x1b\x06";

class FootnotesWindow : public testing::Test {
protected:
  // Returns void because gtest's ASSERT macros can only be used in a function that does. NODE_NAME
  // picks the case: Top has its notes after a marker in its own text, Apart has them in the node
  // Apart-Footnotes, and Plain has none.
  void start(const char *node_name)
  {
    kivo.write_document(
        "doc", {node("Top", "\nThe text.\n\n---------- Footnotes ----------\n\n(1) A note.\n"),
                node("Apart", "\nSee (*note Apart-Footnote-1::).\n"),
                node("Apart-Footnotes", "\n(1) A note kept apart.\n(2) And another.\n"),
                node("Plain", "\nNothing to note.\n")});
    ASSERT_TRUE(kivo.start({"--file", "doc", "--node", node_name}));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(FootnotesWindow, NotesPastTheMarkerAreShownBelowAndTakenAway)
{
  start("Top");
  kivo.send(show_footnotes);
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  // Three lines: the header, an empty line and the note.
  EXPECT_EQ(kivo.mode_line_rows(), (std::vector<int>{18, 22}));
  EXPECT_TRUE(kivo.wait_for_row(19, "*** Footnotes appearing in the node `Top' ***"))
      << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(21, "(1) A note.")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(1, "-----Kivo: *Footnotes*, 3 lines --All--"))
      << kivo.text();
  // The cursor stays in the node's window.
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 0; }));

  kivo.send(remove_footnotes);
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  // The node's window has its rows back: its mode line is on row 22 again, as before the split.
  EXPECT_EQ(kivo.mode_line_rows(), std::vector<int>{22});
  EXPECT_TRUE(kivo.wait_for_row(2, "The text.")) << kivo.text();
}

TEST_F(FootnotesWindow, NotesInANodeOfTheirOwnShowWithoutItsHeader)
{
  start("Apart");
  kivo.send(show_footnotes);
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  // Four lines this time, the header, an empty line and two notes, fill rows 18 to 21, so the
  // upper mode line is one row higher than with Top's single note.
  EXPECT_EQ(kivo.mode_line_rows(), (std::vector<int>{17, 22}));
  EXPECT_TRUE(kivo.wait_for_row(18, "*** Footnotes appearing in the node `Apart' ***"))
      << kivo.text();
  // Row 20 comes right after the header and the empty line, which leaves no row for the header
  // line of Apart-Footnotes.
  EXPECT_TRUE(kivo.wait_for_row(20, "(1) A note kept apart.")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(21, "(2) And another.")) << kivo.text();
}

TEST_F(FootnotesWindow, ANodeWithoutNotesSaysSo)
{
  start("Plain");
  kivo.send(show_footnotes);
  EXPECT_TRUE(kivo.wait_for_echo_area("No footnotes in this node.")) << kivo.text();
  // Looked at after the message has come, when a window opened by the command would already show.
  EXPECT_EQ(kivo.mode_line_rows(), std::vector<int>{22});
}

}  // namespace
