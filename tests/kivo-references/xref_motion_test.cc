// Moving the cursor between references in the built reader with TAB and
// M-TAB: through the menu entries and cross references of a node, on
// through the document, and walks that must end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader-steps.h"

namespace {

// Where the cursor stands: the node and the cursor's place.
struct place {
  const char *node;
  int x, y;
};

TEST(XrefMotion, TabVisitsEveryReferenceOnThroughTheDocument)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  const place forward[] = {
      {"Top", 0, 3},    // *Note Foo bar, baz
      {"Top", 0, 7},    // * Basics::, not the line "* Menu:"
      {"Top", 0, 8},  {"Top", 0, 9}, {"Top", 0, 10},
      // Into the first entry of Top's menu.
      {"Basics", 0, 6}, {"Basics", 0, 7},
  };
  for (const place &at : forward) {
    SCOPED_TRACE(std::string(at.node) + " " + std::to_string(at.y));
    ASSERT_TRUE(lands(run, "\t", "(guide)" + std::string(at.node), at.x, at.y));
  }
  // The sections have none, nor has Details, the last node.
  ASSERT_TRUE(says(run, "\t", "No more nodes within this document."));
  EXPECT_TRUE(shows(run, "(guide)Details"));

  // Back from Details through the sections to the last line of Basics,
  // and to the parent of Basics: searched from the start of its last line.
  const place backward[] = {
      {"Basics", 0, 6},
      {"Top", 0, 9}, {"Top", 0, 8}, {"Top", 0, 7}, {"Top", 0, 3},
  };
  for (const place &at : backward) {
    SCOPED_TRACE(std::string(at.node) + " " + std::to_string(at.y));
    ASSERT_TRUE(lands(run, "\x1b\t", "(guide)" + std::string(at.node), at.x, at.y));
  }
  ASSERT_TRUE(says(run, "\x1b\t", "No `Prev' or `Up' for this node within this document."));
  EXPECT_TRUE(cursor_at(run, 0, 3));
}

TEST(XrefMotion, ANumberDoesNotRepeatTheMoveAndAMinusTurnsIt)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "at-fourth"));
  ASSERT_TRUE(cursor_at(run, 0, 10));
  run.send("\x15" "5\x1b\t");
  ASSERT_TRUE(cursor_at(run, 0, 9));
  run.send("\x15" "-1\x1b\t");
  ASSERT_TRUE(cursor_at(run, 0, 10));
  run.send("\x15" "-1\t");
  ASSERT_TRUE(cursor_at(run, 0, 9));
}

TEST(XrefMotion, ANoteInAnyCaseIsAReferenceAndTheMenuLineIsNot)
{
  kivo_pty run;
  run.write_document(
      "notes", {node("Top", "Up: (dir)",
                     "\nFirst *note lower::, then\n* Menu:\nno entry after it.\n"
                     "And *NOTE upper::.\n")});
  ASSERT_TRUE(run.start({"--file", "notes"}));
  ASSERT_TRUE(shows(run, "(notes)Top"));
  run.send("\t");
  ASSERT_TRUE(cursor_at(run, 6, 2));
  run.send("\t");
  ASSERT_TRUE(cursor_at(run, 4, 5));
}

// Nodes without a reference whose pointers lead nowhere, to themselves, or
// in a circle that does not pass the node the walk starts from.
std::vector<fixture::Node> bare()
{
  return {
      node("Top", "Next: Missing,  Prev: Gone,  Up: (dir)", "\nNo references here.\n"),
      node("Self", "Next: Self,  Prev: Self,  Up: Top", "\nNone here either.\n"),
      node("Start", "Next: A,  Up: Top", "\nNone.\n"),
      node("A", "Next: B,  Prev: B,  Up: Top", "\nNone.\n"),
      node("B", "Next: A,  Prev: A,  Up: Top", "\nNone.\n"),
  };
}

TEST(XrefMotion, AWalkThatCannotGoOnEndsInsteadOfTryingAgain)
{
  const struct {
    const char *from;
    const char *keys;
    const char *message;
    const char *ends_at;
  } cases[] = {
      {"Top", "\t", "Cannot find node `(%s)Missing'.", "Top"},
      {"Top", "\x1b\t", "Cannot find node `(%s)Gone'.", "Top"},
      {"Self", "\t", nullptr, "Self"},
      {"Self", "\x1b\t", nullptr, "Self"},
      {"Start", "\t", nullptr, "A"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.keys);
    kivo_pty run;
    run.write_document("bare", bare());
    ASSERT_TRUE(run.start({"--file", "bare", "--node", c.from}));
    ASSERT_TRUE(shows(run, "(bare)" + std::string(c.from)));
    if (c.message) {
      std::string message = c.message;
      message.replace(message.find("%s"), 2, run.path("bare"));
      ASSERT_TRUE(says(run, c.keys, message));
    } else {
      run.send(c.keys);
    }
    // The reader is still there to answer.
    ASSERT_TRUE(says(run, "z", "Unknown command (z)."));
    EXPECT_TRUE(shows(run, "(bare)" + std::string(c.ends_at)));
  }
}

}  // namespace
