// Following a menu entry or a cross reference named in the echo area, in
// the built reader: the default offered from the cursor's place, the name
// typed with completion, and where the cursor stands afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader-steps.h"

namespace {

// The prompt on an empty line shows trailing blanks, which rows drop.
bool asks(kivo_pty &run, const std::string &keys, const std::string &prompt)
{
  return says(run, keys, prompt.substr(0, prompt.find_last_not_of(' ') + 1));
}

TEST(Prompts, MenuItemOffersTheEntryOfTheCursorsLine)
{
  const struct {
    const char *at;      // the anchor the cursor stands at
    const char *prompt;
    const char *to;      // where RET leads, null: nowhere
  } cases[] = {
      {"at-basics", "Menu item (Basics): ", "(guide)Basics"},
      {"at-fourth", "Menu item (Fourth line): ", "(guide)Details"},
      // Neither the line "* Menu:" nor the node's first line.
      {"at-menu", "Menu item: ", nullptr},
      {"Top", "Menu item: ", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.at);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, c.at));
    ASSERT_TRUE(shows(run, "(guide)Top"));
    ASSERT_TRUE(asks(run, "m", c.prompt));
    if (c.to) {
      run.send("\r");
      ASSERT_TRUE(shows(run, c.to));
      // The prompt goes once the entry is followed.
      EXPECT_TRUE(run.wait_for_echo_area("")) << run.text();
    } else {
      // An empty answer without a default follows nothing.
      run.send("\r");
      ASSERT_TRUE(says(run, "l", "Cannot kill the last node"));
    }
  }
}

TEST(Prompts, MenuItemTakesATypedNameCompletedOrNot)
{
  const struct {
    const char *keys;
    const char *to;
    int cursor_row;
  } cases[] = {
      {"Elsewhere\r", "(other)Top", 0},
      {"Ba\t\r", "(guide)Basics", 0},
      // Completion ignores letter case; SPC completes a word as TAB does.
      {"fourth\t\r", "(guide)Details", 3},
      {"fo \r", "(guide)Details", 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, "at-basics"));
    ASSERT_TRUE(asks(run, "m", "Menu item (Basics): "));
    EXPECT_TRUE(lands(run, c.keys, c.to, 0, c.cursor_row));
  }
}

TEST(Prompts, AnAbortedReadFollowsNothing)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "at-basics"));
  ASSERT_TRUE(asks(run, "m", "Menu item (Basics): "));
  ASSERT_TRUE(says(run, "\x07", "Quit"));
  ASSERT_TRUE(says(run, "l", "Cannot kill the last node"));
}

// Two entries of one label in two letter cases; the cursor on the second
// one's line, nearer the end of the first one's label.
std::vector<fixture::Node> twins()
{
  fixture::Node top = node("Top", "Up: (dir)", "\n* Menu:\n\n* Twin: First.\n*      twin: Second.\n");
  anchor_at(top, "second", "*      twin");
  return {top, node("First", "Up: Top", "\nFirst.\n"), node("Second", "Up: Top", "\nSecond.\n")};
}

TEST(Prompts, TheDefaultsLabelChoosesTheDefaultElseNearestEntry)
{
  const struct {
    const char *keys;
    const char *to;
  } cases[] = {
      {"\r", "(twins)Second"},
      // Not the default: of the entries so named in any case, the one whose
      // label ends nearest the cursor.
      {"Twin\r", "(twins)First"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    run.write_document("twins", twins());
    ASSERT_TRUE(run.start({"--file", "twins", "--node", "second"}));
    ASSERT_TRUE(shows(run, "(twins)Top"));
    ASSERT_TRUE(asks(run, "m", "Menu item (twin): "));
    run.send(c.keys);
    EXPECT_TRUE(shows(run, c.to));
  }
}

TEST(Prompts, XrefItemOffersTheNearestReferenceAndFindsItsText)
{
  const struct {
    const char *at;
    const char *keys;
    const char *to;
    int x, y;
  } cases[] = {
      // The cursor in the label; the text "Foo bar" below Details' first line.
      {"at-note", "\r", "(guide)Details", 6, 4},
      // From the top of the node, the one reference is the nearest too.
      {"Top", "\r", "(guide)Details", 6, 4},
      {"Top", "foo\t\r", "(guide)Details", 6, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.at) + " " + c.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, c.at));
    ASSERT_TRUE(shows(run, "(guide)Top"));
    ASSERT_TRUE(asks(run, "f", "Follow xref (Foo bar, baz): "));
    EXPECT_TRUE(lands(run, c.keys, c.to, c.x, c.y));
  }
}

// Two cross references to one node, which holds a part of the second's
// label and nothing of the first's.
std::vector<fixture::Node> notes()
{
  fixture::Node top = node("Top", "Up: (dir)",
                           "\nSee *Note Nothing like it: Other, and\n*note Second words: Other.\n");
  anchor_at(top, "in-second", "words: Other");
  return {top, node("Other", "Up: Top", "\nSome words, then Second.\n")};
}

TEST(Prompts, XrefItemOffersTheCrossReferenceHoldingTheCursor)
{
  kivo_pty run;
  run.write_document("notes", notes());
  ASSERT_TRUE(run.start({"--file", "notes", "--node", "in-second"}));
  ASSERT_TRUE(shows(run, "(notes)Top"));
  ASSERT_TRUE(asks(run, "f", "Follow xref (Second words): "));
}

TEST(Prompts, AfterAReferenceWithNoTextTheCursorStartsTheBody)
{
  kivo_pty run;
  run.write_document("notes", notes());
  ASSERT_TRUE(run.start({"--file", "notes"}));
  ASSERT_TRUE(shows(run, "(notes)Top"));
  // The cursor at the start: nearer the first reference.
  ASSERT_TRUE(asks(run, "f", "Follow xref (Nothing like it): "));
  ASSERT_TRUE(lands(run, "\r", "(notes)Other", 0, 2));
  run.send("l");
  ASSERT_TRUE(shows(run, "(notes)Top"));
  // "Second words" is not there, "Second" is.
  ASSERT_TRUE(asks(run, "f", "Follow xref (Nothing like it): "));
  EXPECT_TRUE(lands(run, "Sec\t\r", "(notes)Other", 17, 2));
}

TEST(Prompts, WithoutReferencesNothingIsAsked)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Step One"));
  ASSERT_TRUE(says(run, "f", "No cross references in this node."));
  ASSERT_TRUE(says(run, "m", "No menu in this node."));
}

}  // namespace
