// Following a node's links in the built reader, with the keys a user
// presses: the header pointers, menu entries by digit, the first and last
// node of a file, the menu commands, and the reference on the cursor's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader-steps.h"

namespace {

// Keys that lead from one node to another.
struct step {
  const char *from;
  const char *keys;
  const char *to;
};

TEST(References, PointersLeadToTheirNodesAndHistoryNodeComesBack)
{
  const step steps[] = {
      {"Top", "n", "(guide)Basics"},
      {"Basics", "n", "(guide)Details"},
      {"Basics", "p", "(guide)Top"},
      {"Basics", "u", "(guide)Top"},
      {"Step One", "u", "(guide)Basics"},
      {"Step One", "n", "(guide)Step Two"},
      {"Step Two", "p", "(guide)Step One"},
      {"Step Two", "t", "(guide)Top"},
      // "Previous:" where there is no "Prev:".
      {"Details", "p", "(guide)Basics"},
  };
  for (const step &s : steps) {
    SCOPED_TRACE(std::string(s.from) + " " + s.keys);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, s.from));
    ASSERT_TRUE(shows(run, "(guide)" + std::string(s.from)));
    run.send(s.keys);
    ASSERT_TRUE(shows(run, s.to));
    run.send("l");
    ASSERT_TRUE(shows(run, "(guide)" + std::string(s.from)));
  }
}

TEST(References, APointerNamingOnlyAFileLeadsToItsTop)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Outward", "broken"));
  run.send("n");
  EXPECT_TRUE(shows(run, "(other)Top"));
}

// Keys typed in a node and what the echo area says then; the window stays.
struct failure {
  const char *file;
  const char *from;
  const char *keys;
  std::string message;
};

TEST(References, WhatCannotBeFollowedIsReportedAndTheWindowStays)
{
  kivo_pty run;
  const failure failures[] = {
      {"guide", "Top", "p", "No `Prev' pointer for this node."},
      {"guide", "Details", "n", "No `Next' pointer for this node."},
      {"guide", "Step One", "p", "No `Prev' pointer for this node."},
      {"broken", "Top", "n", "Cannot find node `(" + run.path("broken") + ")Missing'."},
      {"broken", "Top", "p", "nowhere: No such file or directory"},
      {"guide", "Top", "7", "There aren't 7 items in this menu."},
      {"guide", "Details", "1", "No menu in this node."},
      {"guide", "Details", "0", "No menu in this node."},
      // "* Gone::" names a node of this document, else a document Gone.
      {"broken", "Top", "1", "Gone: No such file or directory"},
  };
  for (const failure &f : failures) {
    SCOPED_TRACE(std::string(f.from) + " " + f.keys);
    kivo_pty each;
    ASSERT_TRUE(start_on(each, f.from, f.file));
    // Each run has a folder of its own: name the file as it names it.
    std::string message = f.message;
    if (size_t at = message.find(run.dir()); at != std::string::npos)
      message.replace(at, run.dir().size(), each.dir());
    ASSERT_TRUE(says(each, f.keys, message));
    EXPECT_TRUE(shows(each, "(" + std::string(f.file) + ")" + f.from));
    ASSERT_TRUE(says(each, "l", "Cannot kill the last node"));
  }
}

TEST(References, MenuDigitsSelectTheirEntries)
{
  const struct {
    std::vector<std::string> options;
    const char *keys;
    const char *to;
    int cursor_row;
  } cases[] = {
      {{}, "1", "(guide)Basics", 0},
      {{}, "2", "(guide)Details", 0},
      {{}, "3", "(other)Top", 0},
      // The last entry, whose "(line 4)" puts the cursor on that line.
      {{}, "0", "(guide)Details", 3},
      {{"--vi-keys"}, "\x1b" "1", "(guide)Basics", 0},
      // The Meta form of a digit chooses as the digit does.
      {{"--vi-keys"}, "\xb2", "(guide)Details", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    // With the cursor away from where the selected node puts it.
    ASSERT_TRUE(start_on(run, "at-basics", "guide", c.options));
    ASSERT_TRUE(cursor_at(run, 0, 7));
    EXPECT_TRUE(lands(run, c.keys, c.to, 0, c.cursor_row));
  }
}

TEST(References, AMenuEntryNamedAfterADocumentLeadsToItsTop)
{
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "Top", "broken"));
  run.send("2");
  EXPECT_TRUE(shows(run, "(other)Top"));
}

// Five nodes; the last is long and ends the tag table with an anchor.
std::vector<fixture::Node> five_nodes()
{
  std::vector<fixture::Node> nodes;
  for (int i = 1; i <= 5; i++)
    nodes.push_back(node("N" + std::to_string(i), "Up: (dir)", "\nNode " + std::to_string(i) + ".\n"));
  for (int line = 3; line <= 60; line++)
    nodes.back().body += "Line " + std::to_string(line) + "\n";
  anchor_at(nodes.back(), "far", "Line 50\n");
  return nodes;
}

TEST(References, FirstAndLastNodeCountTheNodesOfTheFile)
{
  const struct {
    const char *keys;
    const char *to;
    const char *cursor_line;  // the text of the cursor's row
  } cases[] = {
      {"<", "(nodes)N1", "File: nodes,  Node: N1,  Up: (dir)"},
      {"\x15" "3<", "(nodes)N3", "File: nodes,  Node: N3,  Up: (dir)"},
      {"\x15" "99<", "(nodes)N5", "File: nodes,  Node: N5,  Up: (dir)"},
      // Without a number, the last entry: the anchor in N5.
      {">", "(nodes)N5", "Line 50"},
      // With one, the node of that number, as with first-node.
      {"\x15" "2>", "(nodes)N2", "File: nodes,  Node: N2,  Up: (dir)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    kivo_pty run;
    run.write_document("nodes", five_nodes());
    ASSERT_TRUE(run.start({"--file", "nodes", "--node", "N4"}));
    ASSERT_TRUE(shows(run, "(nodes)N4"));
    run.send(c.keys);
    ASSERT_TRUE(shows(run, c.to));
    EXPECT_TRUE(run.wait_until([&] { return run.row(run.cursor_y()) == c.cursor_line; }))
        << run.text();
  }
}

TEST(References, FirstAndLastNodeOfASplitDocumentAreTheWholes)
{
  kivo_pty run;
  const fixture::Split split = fixture::split_document(
      "split", "Made for a test.\n",
      {{node("Top", "Up: (dir)", "\n* Menu:\n\n* Far::\n")}, {node("Middle", "Up: Top", "\nM.\n")},
       {node("Far", "Up: Top", "\nThe far node.\n")}});
  run.write("split", split.main);
  for (size_t k = 0; k < split.subfiles.size(); k++)
    run.write(split.subfile_names[k], split.subfiles[k]);
  ASSERT_TRUE(run.start({"--file", "split", "--node", "Middle"}));
  ASSERT_TRUE(shows(run, "(split)Middle"));
  run.send(">");
  ASSERT_TRUE(shows(run, "(split)Far"));
  run.send("<");
  ASSERT_TRUE(shows(run, "(split)Top"));
  run.send("1");
  ASSERT_TRUE(shows(run, "(split)Far"));
  EXPECT_EQ(run.row(2), "The far node.");
}

TEST(References, FindMenuPutsTheCursorAfterTheMenuLine)
{
  kivo_pty run;
  ASSERT_TRUE(run.write_key_file("x\tfind-menu\n"));
  ASSERT_TRUE(start_on(run, "Top"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  run.send("x");
  EXPECT_TRUE(cursor_at(run, 7, 5));
  EXPECT_EQ(run.row(5), "* Menu:");
  run.send("2");
  ASSERT_TRUE(shows(run, "(guide)Details"));
  says(run, "x", "No menu in this node.");
}

TEST(References, VisitMenuOpensAWindowPerEntryWhileTheyFit)
{
  kivo_pty run;
  ASSERT_TRUE(run.write_key_file("x\tvisit-menu\n"));
  ASSERT_TRUE(start_on(run, "Basics"));
  ASSERT_TRUE(shows(run, "(guide)Basics"));
  run.send("x");
  ASSERT_TRUE(run.wait_for_windows(3)) << run.text();
  EXPECT_TRUE(shows(run, "(guide)Basics", 0));
  EXPECT_TRUE(shows(run, "(guide)Step One", 1));
  EXPECT_TRUE(shows(run, "(guide)Step Two", 2));
  EXPECT_TRUE(run.wait_for_echo_area("")) << run.text();

  // Eight entries do not fit in 24 rows.
  kivo_pty many;
  std::vector<fixture::Node> nodes = {node("Top", "Up: (dir)", "\n* Menu:\n\n")};
  for (char name = 'A'; name <= 'H'; name++) {
    nodes[0].body += std::string("* ") + name + "::\n";
    nodes.push_back(node(std::string(1, name), "Up: Top", "\nText.\n"));
  }
  many.write_document("many", nodes);
  ASSERT_TRUE(many.write_key_file("x\tvisit-menu\n"));
  ASSERT_TRUE(many.start({"--file", "many"}));
  ASSERT_TRUE(shows(many, "(many)Top"));
  ASSERT_TRUE(says(many, "x", "Resulting window would be too small."));
  // Each window is split off the last, which keeps the rows left over.
  ASSERT_TRUE(many.wait_for_windows(7)) << many.text();
  const std::vector<int> rows = many.mode_line_rows();
  for (size_t window = 1; window < rows.size(); window++)
    EXPECT_TRUE(shows(many, "(many)" + std::string(1, static_cast<char>('A' + window - 1)),
                      static_cast<int>(window)));
}

TEST(References, TheReferenceOnTheCursorsLineIsFollowedAtOnce)
{
  const struct {
    const char *at;  // the anchor the cursor stands at
    const char *to;
    int x, y;        // where the cursor is then
  } cases[] = {
      {"at-basics", "(guide)Basics", 0, 0},
      {"at-fourth", "(guide)Details", 0, 3},
      // On the text that the label of the cross reference names.
      {"at-note", "(guide)Details", 6, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.at);
    kivo_pty run;
    ASSERT_TRUE(start_on(run, c.at));
    ASSERT_TRUE(shows(run, "(guide)Top"));
    EXPECT_TRUE(lands(run, "\r", c.to, c.x, c.y));
  }
}

TEST(References, OnALineWithoutAReferenceNothingIsFollowed)
{
  // The "* Menu:" line names no entry: nothing happens, nothing is said.
  kivo_pty run;
  ASSERT_TRUE(start_on(run, "at-menu"));
  ASSERT_TRUE(shows(run, "(guide)Top"));
  ASSERT_TRUE(says(run, "\rl", "Cannot kill the last node"));

  kivo_pty details;
  ASSERT_TRUE(start_on(details, "Details"));
  ASSERT_TRUE(says(details, "\r", "No cross references in this node."));
}

}  // namespace
