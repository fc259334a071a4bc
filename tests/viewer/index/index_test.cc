// Index search: which entries match and in what order, the messages of the
// walk, and where the cursor lands in the node an entry names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "index-document.h"
#include "key-input.h"
#include "indices.h"
#include "session-error.h"
#include "session-index.h"
#include "session-search.h"

namespace {

std::vector<fixture::Node> foo_document()
{
  return {
      index_node("Top", "\nThe top.\n"),
      index_node("First", "\nline 1\nline 2\nthe foo line\nline 4\n"),
      index_node("Second", "\nWhere the repeated foo is.\n"),
      index_node("Third", "\nAbout foobar and xfoo.\n"),
      index_node("Concept Index", "\n* Menu:\n\n* bar: Second.\n* foo: First. (line 5)\n"
                                  "* foo <1>: Second.\n"),
      index_node("Function index", "\n* Menu:\n\n* foobar: Third.\n* xfoo: Third.\n"),
  };
}

class IndexSearch : public IndexDocument {
protected:
  // The walk starts from Top, which no entry names, so a node shown afterwards comes from a match.
  void SetUp() override
  {
    IndexDocument::SetUp();
    write_doc("doc", foo_document());
    show("doc", "Top");
  }

  // One step, and what it showed.
  struct step {
    std::string message;
    std::string node;
  };
  // A negative count walks backward. The error flag is cleared first, so that a message printed by
  // an earlier step has no bearing on this one.
  step next(int count = 1)
  {
    kivo_error_was_printed = 0;
    kivo_next_index_match(windows, count, 0);
    return {echo_area(), shown_node()};
  }
};

// The label is given as the echo area shows it, with the matched letters in flipped case for a
// partial match.
std::string found(const std::string &label, const std::string &index)
{
  return "Found `" + label + "' in " + index + ". (`,' tries to find next.)";
}

// "foo <1>" counts as exact, since the number only marks a repeated label. The end of the walk is
// a step of its own that leaves the window on Third; the step after it starts over with the exact
// matches.
TEST_F(IndexSearch, ExactMatchesComeFirstThenPartialOnesThenTheEndAndAgain)
{
  do_kivo_index_search(windows, 1, "foo");
  EXPECT_EQ(echo_area(), found("foo", "Concept Index"));
  EXPECT_EQ(shown_node(), "First");
  const struct {
    std::string message;
    const char *node;
  } walk[] = {
      {found("foo <1>", "Concept Index"), "Second"},
      {found("FOObar", "Function index"), "Third"},
      {found("xFOO", "Function index"), "Third"},
      {"No more index entries containing `foo'.", "Third"},
      {found("foo", "Concept Index"), "First"},
  };
  for (const auto &expected : walk) {
    step shown = next();
    EXPECT_EQ(shown.message, expected.message);
    EXPECT_EQ(shown.node, expected.node);
  }
}

// Only the order within each kind is reversed: both exact matches still come before the partial
// ones, although those stand later in the list.
TEST_F(IndexSearch, ABackwardWalkTakesEachKindFromTheLastToTheFirst)
{
  do_kivo_index_search(windows, -1, "foo");
  EXPECT_EQ(echo_area(), found("foo <1>", "Concept Index"));
  EXPECT_EQ(next(-1).message, found("foo", "Concept Index"));
  EXPECT_EQ(next(-1).message, found("xFOO", "Function index"));
  EXPECT_EQ(next(-1).message, found("FOObar", "Function index"));
  EXPECT_EQ(next(-1).message, "No more index entries containing `foo'.");
  EXPECT_EQ(next(-1).message, found("foo <1>", "Concept Index"));
}

TEST_F(IndexSearch, PartialMatchesAreShownAsTheyAreWhenAskedAndFlipFromTheirFirstLetter)
{
  const struct {
    const char *string;
    int show;
    const char *label;
  } cases[] = {
      {"oba", 1, "foOBAr"},  // no exact match: the first partial one
      {"oba", 0, "foobar"},
      {"ar", 1, "bAR"},
  };
  // "oba" occurs in foobar only, while "ar" is in both bar and foobar, and the earlier entry wins.
  // With the setting at 0 the label is shown unchanged.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    show_index_match = c.show;
    do_kivo_index_search(windows, 1, c.string);
    // The 8 is the seven characters of "Found `" and the closing quote, so the index name after
    // the label is left out of the comparison.
    EXPECT_EQ(echo_area().substr(0, 8 + strlen(c.label)), "Found `" + std::string(c.label) + "'");
  }
}

TEST_F(IndexSearch, APartialMatchAtTheFirstEntryIsFound)
{
  // "bar" is entry 0 and only a partial match, so the second pass, for partial matches, has to
  // begin at the very first entry and not after it.
  do_kivo_index_search(windows, 1, "ba");
  EXPECT_EQ(echo_area(), found("BAr", "Concept Index"));
  EXPECT_EQ(next().message, found("fooBAr", "Function index"));
}

TEST_F(IndexSearch, NothingToFindOrNothingToSearch)
{
  do_kivo_index_search(windows, 1, "zebra");
  EXPECT_EQ(echo_area(), "No index entries containing `zebra'.");
  min_search_length = 3;
  // "fo" would match several entries, so the refusal comes from the length limit alone.
  do_kivo_index_search(windows, 1, "fo");
  EXPECT_EQ(echo_area(), "Search string too short");
  // Neither the failed search nor the refused one leaves a string to continue with.
  EXPECT_EQ(next().message, "No previous index search string.");

  write_doc("plain", {index_node("Top", "\nNo index here.\n")});
  show("plain", "Top");
  // "foo" has exactly the minimum of three letters and passes the length check, so the message is
  // about the document without an index.
  do_kivo_index_search(windows, 1, "foo");
  EXPECT_EQ(echo_area(), "No indices found.");
}

TEST_F(IndexSearch, TheCursorGoesToTheEntrysLineOrToItsLabelInTheText)
{
  do_kivo_index_search(windows, 1, "foo");
  EXPECT_EQ(rest_of_line(), "the foo line");
  next();
  // No line number: the label below the node's first line.
  EXPECT_EQ(rest_of_line(), "foo is.");
  next();
  EXPECT_EQ(rest_of_line(), "foobar and xfoo.");
}

// Read as a pattern, "a.b" would stop at the earlier "a+b", and "a+b" would match "aab" instead of
// itself. Each label must put the cursor on its own literal text.
TEST_F(IndexSearch, ALabelIsLookedForAsItIsWrittenNotAsAPattern)
{
  write_doc("marks", {
                         index_node("Top", "\nFirst a+b and a.b, then aab and a-b.\n"),
                         index_node("Index", "\n* Menu:\n\n* aab: Top.\n* a.b: Top.\n* a+b: Top.\n"),
                     });
  show("marks", "Top");
  for (const char *label : {"a.b", "a+b"}) {
    SCOPED_TRACE(label);
    do_kivo_index_search(windows, 1, label);
    EXPECT_EQ(rest_of_line().substr(0, 3), label);
  }
}

TEST_F(IndexSearch, TheWalkStaysWithinAListThatAnotherBuildMadeShorter)
{
  write_doc("many", {
                        index_node("Top", "\nThe top.\n"),
                        index_node("Index", "\n* Menu:\n\n* foo: Top.\n* foo <1>: Top.\n"
                                            "* foo <2>: Top.\n* foo <3>: Top.\n"),
                    });
  write_doc("short", {
                         index_node("Top", "\nThe top.\n"),
                         index_node("Index", "\n* Menu:\n\n* foo: Top.\n"),
                     });
  show("many", "Top");
  do_kivo_index_search(windows, 1, "foo");
  next();
  next();
  next();
  // The search stops at entry 0 and three steps lead to entry 3, an offset that the one-entry list
  // built next does not have.
  ASSERT_EQ(index_offset, 3);
  show("short", "Top");
  ASSERT_NE(update_index_index(windows, 0), nullptr);
  // Back from the end of the list there is now, still among exact matches.
  EXPECT_EQ(next(-1).message, found("foo", "Index"));
}

TEST_F(IndexSearch, AnEmptyStringShowsTheLastIndexNode)
{
  keys_on_stdin terminal;
  // The key has to be waiting on standard input before the call, which reads the search string
  // from there.
  terminal.type("\r");
  kivo_index_search(windows, 1, 0);
  EXPECT_EQ(shown_node(), "Function index");
  EXPECT_EQ(echo_area(), "");
}

TEST_F(IndexSearch, AnEntryExistsWhenALabelHoldsTheStringInAnyCase)
{
  // The letters are found inside "foobar", whatever their case. A null string is accepted and
  // matches nothing.
  EXPECT_EQ(index_entry_exists(windows, "OOB"), 1);
  EXPECT_EQ(index_entry_exists(windows, "zebra"), 0);
  EXPECT_EQ(index_entry_exists(windows, nullptr), 0);
}

}  // namespace
