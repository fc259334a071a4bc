// The index commands in the built reader, with the keys a user presses:
// index-search and next-index-match through exact and partial matches, the
// virtual index, index apropos over several documents, and --index-search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search-steps.h"

namespace {

std::string found(const std::string &label)
{
  return "Found `" + label + "' in Index. (`,' tries to find next.)";
}

class IndexCommands : public testing::Test {
protected:
  void SetUp() override
  {
    kivo.write_document("fruit", fruit());
    write_book(kivo);
  }

  void start(const std::string &file = "fruit", std::vector<std::string> options = {})
  {
    ASSERT_TRUE(start_on(kivo, file, "Top", options));
    ASSERT_TRUE(shows(kivo, "(" + file + ")Top"));
  }

  kivo_pty kivo;
};

TEST_F(IndexCommands, IndexSearchWalksExactThenPartialMatchesThenAgain)
{
  start();
  ASSERT_TRUE(says(kivo, "i", "Index entry:"));
  const struct {
    const char *keys;
    std::string message;
    const char *node;
    int x, y;
  } walk[] = {
      // The entry's line, else its label below the node's first line.
      {"apple\r", found("apple"), "(fruit)Apples", 0, 3},
      {",", found("apple <1>"), "(fruit)Pears", 4, 3},
      {",", found("crabAPPLE"), "(fruit)Apples", 0, 0},
      {",", "No more index entries containing `apple'.", "(fruit)Apples", 0, 0},
      {",", found("apple"), "(fruit)Apples", 0, 3},
      // Backward from the end: the exact ones last to first, then the others.
      {"\x1b-iapple\r", found("apple <1>"), "(fruit)Pears", 4, 3},
      {"\x1b-,", found("apple"), "(fruit)Apples", 0, 3},
      {"\x1b-,", found("crabAPPLE"), "(fruit)Apples", 0, 0},
  };
  for (const auto &step : walk) {
    SCOPED_TRACE(step.message);
    ASSERT_TRUE(says(kivo, step.keys, step.message));
    EXPECT_TRUE(shows(kivo, step.node));
    EXPECT_TRUE(cursor_at(kivo, step.x, step.y));
  }
}

TEST_F(IndexCommands, WhatIndexSearchCannotFind)
{
  start();
  ASSERT_TRUE(says(kivo, ",", "No previous index search string."));
  ASSERT_TRUE(says(kivo, "izebra\r", "No index entries containing `zebra'."));
  ASSERT_TRUE(says(kivo, "i\x07", "Quit"));
  // An empty answer shows the index itself.
  kivo.send("i\r");
  ASSERT_TRUE(shows(kivo, "(fruit)Index"));
}

TEST_F(IndexCommands, ANestedSearchGivesTheReadBackWhenItEnds)
{
  start();
  ASSERT_TRUE(says(kivo, "i", "Index entry:"));
  // Into the window, and a search there while the first read waits.
  kivo.send("\x18o");
  ASSERT_TRUE(cursor_at(kivo, 0, 0));
  kivo.send("iapple\r");
  ASSERT_TRUE(shows(kivo, "(fruit)Apples"));
  kivo.send("\x18o");
  ASSERT_TRUE(says(kivo, "pear\r", found("pear")));
  EXPECT_TRUE(shows(kivo, "(fruit)Pears"));
  ASSERT_TRUE(says(kivo, ",", "No index entries containing `pear'."));
}

TEST(IndexReads, AReadKeepsItsEntriesWhileAnotherIndexIsSearched)
{
  // The index search and the virtual index of the upper window, each read
  // while the lower window searches the index of another document.
  const struct {
    const char *key, *prompt, *shown;
  } reads[] = {
      {"i", "Index entry:", "(fruit)Pears"},
      {"I", "Index topic:", "(fruit)Index for `pear'"},
  };
  for (const auto &read : reads) {
    SCOPED_TRACE(read.key);
    kivo_pty kivo;
    kivo.write_document("fruit", fruit());
    kivo.write_document("veg", {node("Top", "Up: (dir)", "\nVegetables.\n\n* Menu:\n\n* Carrots::\n"),
                                node("Carrots", "Up: Top", "\nCarrots are orange.\n"),
                                node("Index", "Up: Top", "\n* Menu:\n\n* carrot: Carrots.\n")});
    ASSERT_TRUE(start_on(kivo, "fruit", "Top"));
    kivo.send("\x18" "2\x18o");
    ASSERT_TRUE(cursor_at(kivo, 0, 12));
    kivo.send("g(veg)Top\r");
    ASSERT_TRUE(shows(kivo, "(veg)Top", 1));
    kivo.send("\x18o");
    ASSERT_TRUE(cursor_at(kivo, 0, 0));
    ASSERT_TRUE(says(kivo, read.key, read.prompt));
    // From the echo area round to the upper window, then on to the lower.
    kivo.send("\x18o\x18o");
    ASSERT_TRUE(cursor_at(kivo, 0, 12));
    kivo.send("icarrot\r");
    ASSERT_TRUE(shows(kivo, "(veg)Carrots", 1));
    // Back in the first read: its entries are still offered, and used.
    kivo.send("\x18o?");
    ASSERT_TRUE(kivo.wait_for_text("crabapple")) << kivo.text();
    kivo.send("pear\r");
    EXPECT_TRUE(shows(kivo, read.shown));
  }
}

TEST_F(IndexCommands, ADocumentWithoutAnIndexHasNone)
{
  start("book");
  ASSERT_TRUE(says(kivo, "i", "No indices found."));
  ASSERT_TRUE(says(kivo, "I", "No index"));
}

TEST_F(IndexCommands, TheVirtualIndexListsATopicsEntriesAndLeadsThere)
{
  start();
  ASSERT_TRUE(says(kivo, "I", "Index topic:"));
  kivo.send("APPL\r");
  ASSERT_TRUE(shows(kivo, "(fruit)Index for `APPL'"));
  const std::vector<std::string> rows = {
      "File: fruit,  Node: Index for `APPL',  Up: Top",
      "",
      "Kivo Virtual Index",
      "******************",
      "",
      "Index entries that match `APPL':",
      "",
      "* Menu:",
      "",
      "* apple:                                 Apples.              (line    4)",
      "* apple <1>:                             Pears.               (line    0)",
      "* crabapple:                             Apples.              (line    0)",
  };
  for (size_t row = 0; row < rows.size(); row++)
    EXPECT_TRUE(kivo.wait_for_row(static_cast<int>(row), rows[row])) << row << "\n" << kivo.text();
  // Each line is a menu entry, which leads to the entry's line.
  ASSERT_TRUE(cursor_at(kivo, 0, 0));
  kivo.send("\t");
  ASSERT_TRUE(cursor_at(kivo, 0, 9));
  ASSERT_TRUE(lands(kivo, "\r", "(fruit)Apples", 0, 3));
  ASSERT_TRUE(lands(kivo, "l", "(fruit)Index for `APPL'", 0, 9));
  ASSERT_TRUE(says(kivo, "Izebra\r", "No index entries containing `zebra'."));
}

TEST_F(IndexCommands, TheVirtualIndexLeftBehindLastsTheSession)
{
  start();
  ASSERT_TRUE(says(kivo, "I", "Index topic:"));
  kivo.send("apple\r");
  ASSERT_TRUE(shows(kivo, "(fruit)Index for `apple'"));
  kivo.send("l");
  ASSERT_TRUE(shows(kivo, "(fruit)Top"));
  // No window shows the index any more, but its buffer stays the reader's
  // to the end of the session, whose exit the sanitizers' leak check sees.
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit()) << kivo.text();
  EXPECT_EQ(kivo.exit_status(), 0) << kivo.text();
}

TEST_F(IndexCommands, IndexAproposListsTheMatchesOfEveryDocument)
{
  kivo.write("dir", "\x1f\nFile: dir,\tNode: Top,\tThe top.\n\n* Menu:\n\n"
                    "* Fruit: (fruit).\tFruit.\n* Fruit again: (fruit)Pears.\tPears.\n"
                    "* Orchard: (orchard).\tTrees.\n* Book: (book).\tNo index.\n");
  kivo.write_document("orchard", {
                                     node("Top", "Up: (dir)", "\nTrees.\n"),
                                     node("Trees", "Up: Top", "\nAn apple tree.\n"),
                                     node("Index", "Up: Top", "\n* Menu:\n\n* apple tree: Trees.\n"),
                                 });
  ASSERT_TRUE(kivo.write_key_file("A\tindex-apropos\n"));
  start();
  ASSERT_TRUE(says(kivo, "A", "Index apropos:"));
  kivo.send("apple\r");
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  // Its long lines are cut, not wrapped: the mode line says so.
  ASSERT_TRUE(kivo.wait_until([&] { return kivo.mode_line(1).rfind("-$---Kivo: *Apropos*, ", 0) == 0; }))
      << kivo.text();
  // Each document once, however many entries of the directory lead into it.
  const std::vector<std::string> listed = {
      "* Menu: Nodes whose indices contain `apple':",
      "* apple [fruit]:                        (fruit)Apples.",
      "* apple <1> [fruit]:                    (fruit)Pears.",
      "* crabapple [fruit]:                    (fruit)Apples.",
      "* apple tree [orchard]:                 (orchard)Trees.",
  };
  const int first = kivo.mode_line_rows()[0] + 2;
  for (size_t i = 0; i < listed.size(); i++)
    EXPECT_TRUE(kivo.wait_for_row(first + static_cast<int>(i), listed[i])) << i << "\n" << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(first + static_cast<int>(listed.size()), "")) << kivo.text();
  // The list window is the active one, and its entries lead to the nodes.
  kivo.send("\x1b>");
  kivo.send("\x1b\t\r");
  ASSERT_TRUE(kivo.wait_until([&] { return kivo.mode_line(1).rfind("-$---Kivo: (orchard)Trees, ", 0) == 0; }))
      << kivo.text();
  ASSERT_TRUE(says(kivo, "Aquagga\r", "No available kivo files have `quagga' in their indices."));
}

// In a UTF-8 locale the lists that the indices make line their columns up
// as the screen shows them: an accented letter takes one column, a
// combining accent none, a wide character two.
TEST_F(IndexCommands, TheListsOfIndexEntriesLineUpByColumns)
{
  kivo.write("dir", "\x1f\nFile: dir,\tNode: Top,\tThe top.\n\n* Menu:\n\n"
                    "* Teas: (teas).\tTeas.\n");
  kivo.write_document("teas", {
                                  node("Top", "Up: (dir)", "\nTeas.\n"),
                                  node("Cups", "Up: Top", "\nA cup.\n"),
                                  node("Index", "Up: Top",
                                       "\n* Menu:\n\n* tea au caf\xc3\xa9: Cups.\n"
                                       "* tea in \xe6\x97\xa5\xe6\x9c\xac: Cups.\n"
                                       "* tea with e\xcc\x81: Cups.\n* tea: Cups.\n"),
                              });
  ASSERT_TRUE(kivo.write_key_file("A\tindex-apropos\n"));
  ASSERT_TRUE(kivo.start({"--file", "teas", "--node", "Top"}, {"LC_ALL=C.UTF-8"}));
  ASSERT_TRUE(shows(kivo, "(teas)Top"));
  const auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
  // The labels as they show, with the columns each takes.
  const struct {
    std::string label;
    int columns;
  } entries[] = {
      {"tea au caf\xc3\xa9", 11},
      {"tea in \xe6\x97\xa5\xe6\x9c\xac", 11},
      {"tea with e\xcc\x81", 10},
      {"tea", 3},
  };

  // The virtual index: the node at column 41, the line at 62.
  ASSERT_TRUE(says(kivo, "I", "Index topic:"));
  kivo.send("tea\r");
  ASSERT_TRUE(shows(kivo, "(teas)Index for `tea'"));
  for (size_t i = 0; i < std::size(entries); i++) {
    const std::string row = "* " + entries[i].label + ":" + blanks(41 - 3 - entries[i].columns) +
                            "Cups." + blanks(62 - 46) + "(line    0)";
    EXPECT_TRUE(kivo.wait_for_row(9 + static_cast<int>(i), row)) << i << "\n" << kivo.text();
  }

  // Index apropos: the node at column 40.
  kivo.send("l");
  ASSERT_TRUE(shows(kivo, "(teas)Top"));
  ASSERT_TRUE(says(kivo, "A", "Index apropos:"));
  kivo.send("tea\r");
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  const int first = kivo.mode_line_rows()[0] + 2;
  EXPECT_TRUE(kivo.wait_for_row(first, "* Menu: Nodes whose indices contain `tea':")) << kivo.text();
  for (size_t i = 0; i < std::size(entries); i++) {
    const std::string row = "* " + entries[i].label + " [teas]:" +
                            blanks(40 - 10 - entries[i].columns) + "(teas)Cups.";
    EXPECT_TRUE(kivo.wait_for_row(first + 1 + static_cast<int>(i), row)) << i << "\n" << kivo.text();
  }
}

TEST_F(IndexCommands, IndexSearchOnTheCommandLineStartsAtTheMatch)
{
  ASSERT_TRUE(kivo.start({"--file", "fruit", "--index-search", "crab"}));
  ASSERT_TRUE(kivo.wait_for_echo_area(found("CRABapple"))) << kivo.text();
  EXPECT_TRUE(shows(kivo, "(fruit)Apples"));
  ASSERT_TRUE(says(kivo, ",", "No more index entries containing `crab'."));
}

}  // namespace
