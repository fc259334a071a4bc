/*
 * Checks how node names, menu entries and cross references are read from text, and how the lists
 * of references are copied, joined and searched. The name parser leaves its results in shared
 * variables that the next parse replaces, so the tests look at them right after each call. For
 * menus and cross references a string is wrapped in a NODE, scanned into a reference list and
 * turned into plain Entry values that compare in one step. Offsets are checked apart from that,
 * against positions found in the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kivo-utils.h"

namespace {

// Keeps a missing name apart from an empty one: "()bar" has the file name "", while "bar" has
// none. Comparing the bare pointers would not look at the text, and a null pointer can't become a
// std::string.
std::optional<std::string> text_of(const char *string)
{
  return string ? std::optional<std::string>(string) : std::nullopt;
}

struct ParseCase {
  const char *text;
  int mode;
  std::optional<std::string> filename;
  std::optional<std::string> nodename;
  int line_number;
};

// Prints the text quoted and with escapes, so that tabs and newlines show in a failure.
void PrintTo(const ParseCase &c, std::ostream *os)
{
  *os << "mode " << c.mode << ' ' << testing::PrintToString(std::string(c.text));
}

class ParseNode : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNode, SplitsFileNodeAndLine)
{
  const ParseCase &c = GetParam();
  kivo_parse_node(c.text, c.mode);
  EXPECT_EQ(text_of(kivo_parsed_filename), c.filename);
  EXPECT_EQ(text_of(kivo_parsed_nodename), c.nodename);
  EXPECT_EQ(kivo_parsed_line_number, c.line_number);
}

const auto none = std::nullopt;

// Parentheses are matched in pairs, so "(a(b)c)d" gives the file "a(b)c". If they don't balance,
// the first ")" ends the file name: "(a(b)(c)d" gives "a(b" and "(c)d". Without any ")" all the
// rest is the file name. Line numbers follow C notation: 010 is 8 and 0x1A is 26. "(line" must be
// in lower case and may stand after one newline but not after two. In PN_VERBATIM mode it stays
// part of the name.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseNode,
    testing::Values(
        ParseCase{"(foo)bar", PN_DEFAULT, "foo", "bar", 0},
        ParseCase{"()bar", PN_DEFAULT, "", "bar", 0},
        ParseCase{"(foo)", PN_DEFAULT, "foo", none, 0},
        ParseCase{"bar", PN_DEFAULT, none, "bar", 0},
        ParseCase{"  \tbar", PN_DEFAULT, none, "bar", 0},
        ParseCase{"(dir) Top", PN_DEFAULT, "dir", "Top", 0},
        ParseCase{"(a(b)c)d", PN_DEFAULT, "a(b)c", "d", 0},
        ParseCase{"(a(b)c", PN_DEFAULT, "a(b", "c", 0},
        ParseCase{"(a(b)(c)d", PN_DEFAULT, "a(b", "(c)d", 0},
        ParseCase{"(abc", PN_DEFAULT, "abc", none, 0},
        ParseCase{"((a))b", PN_DEFAULT, "(a)", "b", 0},
        ParseCase{" ( (a) ) b", PN_DEFAULT, " (a) ", "b", 0},
        ParseCase{"(((a)))", PN_DEFAULT, "((a))", none, 0},
        ParseCase{"((a)b", PN_DEFAULT, "(a", "b", 0},
        ParseCase{"((a", PN_DEFAULT, "(a", none, 0},
        ParseCase{"((a)b)", PN_VERBATIM, "(a)b", none, 0},
        ParseCase{"(a)(b)c", PN_VERBATIM, "a", "(b)c", 0},
        ParseCase{"  Foo   bar\n baz  ", PN_MULTILINE, none, "Foo bar baz", 0},
        ParseCase{"  Foo   bar\n baz  ", PN_DEFAULT, none, "Foo bar", 0},
        ParseCase{"Files. More, next", PN_HEADER, none, "Files. More", 0},
        ParseCase{"Files. More, next", PN_DEFAULT, none, "Files", 0},
        ParseCase{"(f)Any, thing. (line 3)", PN_VERBATIM, "f", "Any, thing. (line 3)", 0},
        ParseCase{"Starting.   (line 12)", PN_DEFAULT, none, "Starting", 12},
        ParseCase{"Starting. (line 010)", PN_DEFAULT, none, "Starting", 8},
        ParseCase{"Starting.   (line    4)", PN_DEFAULT, none, "Starting", 4},
        ParseCase{"Starting. (line 0x1A)", PN_DEFAULT, none, "Starting", 26},
        ParseCase{"Starting. (line 0X1a)", PN_DEFAULT, none, "Starting", 26},
        ParseCase{"Top,\n  (line 7)", PN_DEFAULT, none, "Top", 7},
        ParseCase{"Top,\n\n(line 7)", PN_DEFAULT, none, "Top", 0},
        ParseCase{"Top. (line x)", PN_DEFAULT, none, "Top", 0},
        ParseCase{"Top. (Line 4)", PN_DEFAULT, none, "Top", 0},
        ParseCase{"   ", PN_DEFAULT, none, none, 0}));

// Null and empty text leave the 9 of the earlier parse in place, though for the empty text both
// names are cleared. The line number therefore says nothing about such a text.
TEST(ParseNode, EmptyTextKeepsTheLineNumber)
{
  kivo_parse_node("Top. (line 9)", PN_DEFAULT);
  kivo_parse_node("", PN_DEFAULT);
  EXPECT_EQ(kivo_parsed_filename, nullptr);
  EXPECT_EQ(kivo_parsed_nodename, nullptr);
  EXPECT_EQ(kivo_parsed_line_number, 9);
  kivo_parse_node(nullptr, PN_DEFAULT);
  EXPECT_EQ(kivo_parsed_line_number, 9);
}

TEST(ParseNode, AcceptsItsOwnResultsAsInput)
{
  // The first parse takes "(outer)" off and leaves "(inner)name" in the parser's own result.
  // Handing that back makes input and output the same storage, so the parser must be done with its
  // input before it replaces the result.
  kivo_parse_node("(outer)(inner)name", PN_DEFAULT);
  ASSERT_STREQ(kivo_parsed_nodename, "(inner)name");
  kivo_parse_node(kivo_parsed_nodename, PN_DEFAULT);
  EXPECT_STREQ(kivo_parsed_filename, "inner");
  EXPECT_STREQ(kivo_parsed_nodename, "name");
}

// A node whose text is a std::string: tests keep the string alive.
NODE node_of(std::string &text, int flags = 0)
{
  NODE node;
  // The node borrows the string's storage: growing the string afterwards may leave contents
  // dangling. The length leaves out the closing NUL.
  node.contents = text.data();
  node.nodelen = static_cast<long>(text.size());
  node.flags = flags;
  return node;
}

TEST(ParseLabel, ReadsTheHeaderLineOnly)
{
  std::string text =
      "File: guide,  Node: Intro,  next:  (other)Use,  Up: Top\n\nPrev: Not a pointer\n";
  NODE node = node_of(text);
  // "Next:" finds "next:", as case does not matter.
  kivo_parse_label("Next:", &node);
  EXPECT_EQ(text_of(kivo_parsed_filename), "other");
  EXPECT_EQ(text_of(kivo_parsed_nodename), "Use");
  // This pointer has no file part, so the "other" of the parse before must be gone.
  kivo_parse_label("Up:", &node);
  EXPECT_EQ(text_of(kivo_parsed_filename), none);
  EXPECT_EQ(text_of(kivo_parsed_nodename), "Top");
  // "Prev:" stands below the header line, and a label that is not found clears both names.
  kivo_parse_label("Prev:", &node);
  EXPECT_EQ(kivo_parsed_filename, nullptr);
  EXPECT_EQ(kivo_parsed_nodename, nullptr);
}

// Holds copies, so it stays valid after the list is gone. The default comparison covers every
// member; start and end are left out, as the tests check them on their own.
struct Entry {
  std::string label;
  std::optional<std::string> filename;
  std::optional<std::string> nodename;
  int line_number;
  bool operator==(const Entry &) const = default;
};

void PrintTo(const Entry &e, std::ostream *os)
{
  *os << '{' << e.label << " | " << e.filename.value_or("<none>") << " | "
      << e.nodename.value_or("<none>") << " | " << e.line_number << '}';
}

std::vector<Entry> entries_of(const reference_list &references)
{
  std::vector<Entry> entries;
  // An empty list may have no array at all, hence the test of r itself. Otherwise a null pointer
  // ends the array.
  for (REFERENCE **r = references.data(); r && *r; r++)
    entries.push_back({(*r)->label, text_of((*r)->filename), text_of((*r)->nodename),
                       (*r)->line_number});
  return entries;
}

TEST(Menus, EntriesWithAndWithoutFileParts)
{
  // The menu line is found in capitals too. A double colon makes the label the node name, and a
  // line without a colon is passed over. The blanks in "Spaced   out" shrink to one, its node name
  // ends at the comma, and the name after "Split:" ends at the newline, so "continued." is not
  // part of it.
  std::string text =
      "File: f,  Node: Top,  Up: (dir)\n"
      "\n"
      "Some text.\n"
      "* MENU:\n"
      "* Intro::\tThe start.\n"
      "* First steps: (guide)Starting.   (line 12)\n"
      "* No colon on this line\n"
      "* Other: (manual).\n"
      "*   Spaced   out : Node name, with a comment\n"
      "* Split: Node\n"
      "  continued.\n";
  NODE node = node_of(text);
  const reference_list menu = kivo_menu_of_node(&node);
  EXPECT_EQ(entries_of(menu),
            (std::vector<Entry>{{"Intro", none, "Intro", 0},
                                {"First steps", "guide", "Starting", 12},
                                {"Other", "manual", none, 0},
                                {"Spaced out", none, "Node name", 0},
                                {"Split", none, "Node", 0}}));
  ASSERT_NE(menu.data(), nullptr);
  // start from the newline ending the "* MENU:" line; end from the node text.
  const long menu_start = static_cast<long>(text.find("* MENU:") + 7);
  // Here the newline of the menu line is at 51 and "Intro" at 54, so start is 54 - 51 = 3. end is
  // 54 + 6 = 60, just behind the label's first colon.
  const long intro = static_cast<long>(text.find("Intro::"));
  EXPECT_EQ(menu[0]->start, intro - menu_start);
  EXPECT_EQ(menu[0]->end, intro + 6);
}

// An entry needs a menu line above it, and a menu line without entries gives the same null array
// as no menu at all.
TEST(Menus, NoMenuLineNoMenu)
{
  std::string text = "File: f,  Node: Top\n\n* Intro::\n";
  NODE node = node_of(text);
  EXPECT_EQ(kivo_menu_of_node(&node).data(), nullptr);
  std::string empty_menu = "File: f,  Node: Top\n\n* Menu:\nnothing\n";
  NODE bare = node_of(empty_menu);
  EXPECT_EQ(kivo_menu_of_node(&bare).data(), nullptr);
}

TEST(Menus, TheMenuStopsAtTheEndOfTheNode)
{
  std::string text = "Node: A\n* Menu:\n* One::\n\x1f\nNode: B\n* Menu:\n* Two::\n";
  NODE node = node_of(text);
  // The string runs on into a second node with a menu of its own; nodelen alone keeps "Two" out.
  node.nodelen = static_cast<long>(text.find('\x1f'));
  const reference_list menu = kivo_menu_of_node(&node);
  EXPECT_EQ(entries_of(menu), (std::vector<Entry>{{"One", none, "One", 0}}));
}

TEST(CrossReferences, LabelsAndTargetsOverLines)
{
  // Label and node name may run over a line end, which becomes one blank. "*Note nothing here" has
  // no colon before its sentence ends, so it is dropped and the search goes on to "Far". Before a
  // double colon the name is kept whole: "(other)Top" is not split into file and node.
  std::string text =
      "Node: X\n"
      "See *Note Intro::, and *note Some\n"
      "label: (guide)Deep\n"
      "   node. Also *Note nothing here\n"
      "at all.\n"
      "Then *Note Far: Other.  (line 0x10) and *Note (other)Top::.\n";
  NODE node = node_of(text);
  const reference_list xrefs = kivo_xrefs_of_node(&node);
  EXPECT_EQ(entries_of(xrefs), (std::vector<Entry>{{"Intro", none, "Intro", 0},
                                                   {"Some label", "guide", "Deep node", 0},
                                                   {"Far", none, "Other", 16},
                                                   {"(other)Top", none, "(other)Top", 0}}));
  ASSERT_NE(xrefs.data(), nullptr);
  const long some = static_cast<long>(text.find("Some"));
  // Both offsets count from the start of the node text here, unlike a menu entry's start. The
  // range runs from the label to just behind its colon, across the newline.
  EXPECT_EQ(xrefs[1]->start, some);
  EXPECT_EQ(xrefs[1]->end, static_cast<long>(text.find("label:") + 6));
}

// The same "*Note Intro::" gives a reference in an ordinary node; the flag alone turns that off.
TEST(CrossReferences, ManualPagesUseTheirOwnSection)
{
  std::string text = "Node: ls(1)\n*Note Intro::\n";
  NODE node = node_of(text, NF_MANPAGE);
  EXPECT_EQ(kivo_xrefs_of_node(&node).data(), nullptr);
}

// The model only borrows the strings, and the const_cast is there because the fields are not
// const. What is returned is a copy with a label of its own. The numbers 1, 2 and 3 differ so that
// mixed-up fields would show.
REFERENCE *make_entry(const char *label, const char *filename, const char *nodename)
{
  REFERENCE model;
  model.label = const_cast<char *>(label);
  model.filename = const_cast<char *>(filename);
  model.nodename = const_cast<char *>(nodename);
  model.start = 1;
  model.end = 2;
  model.line_number = 3;
  return kivo_copy_reference(&model);
}

// Hands the entries over to the list; the tests do not free them themselves.
reference_list list_of(std::vector<REFERENCE *> entries)
{
  reference_list list;
  for (REFERENCE *entry : entries)
    list.push_back(entry);
  return list;
}

TEST(ReferenceArrays, CopyConcatenateLookUpAndFree)
{
  REFERENCE *intro = make_entry("Intro", nullptr, "Intro");
  EXPECT_EQ(intro->filename, nullptr);
  EXPECT_EQ(intro->line_number, 3);
  REFERENCE *copy = kivo_copy_reference(intro);
  // A different address means that the label was duplicated, not shared.
  EXPECT_NE(copy->label, intro->label);
  EXPECT_STREQ(copy->nodename, "Intro");
  EXPECT_EQ(copy->start, 1);
  EXPECT_EQ(copy->end, 2);

  // Joined with an empty list, a list comes back as it is.
  reference_list first = list_of({intro, copy});
  // Remembered to show that joining with an empty list on either side hands the same array on
  // instead of building a new one.
  REFERENCE **first_storage = first.data();
  first = kivo_concatenate_references(std::move(first), reference_list());
  EXPECT_EQ(first.data(), first_storage);
  REFERENCE *other = make_entry("Other", "file", "Top");
  reference_list second = list_of({other});
  REFERENCE **second_storage = second.data();
  second = kivo_concatenate_references(reference_list(), std::move(second));
  EXPECT_EQ(second.data(), second_storage);
  // Both lists are moved from, so they must not be used for their entries after this. The joined
  // list holds the same pointers in order, first list first, not copies of the entries.
  const reference_list both = kivo_concatenate_references(std::move(first), std::move(second));
  ASSERT_NE(both.data(), nullptr);
  EXPECT_EQ(both[0], intro);
  EXPECT_EQ(both[1], copy);
  EXPECT_EQ(both[2], other);
  // The null pointer that loops over data() rely on stands right behind the last entry.
  EXPECT_EQ(both.data()[3], nullptr);

  EXPECT_EQ(kivo_get_labeled_reference("Other", both), other);
  // Labels are looked up with case, unlike the header labels and the menu line. No match and an
  // empty list both give null.
  EXPECT_EQ(kivo_get_labeled_reference("intro", both), nullptr);
  EXPECT_EQ(kivo_get_labeled_reference("Intro", reference_list()), nullptr);
}

TEST(ReferenceArrays, ManyEntriesGrowTheArray)
{
  std::string text = "Node: Big\n* Menu:\n";
  for (int i = 0; i < 120; i++)
    text += "* Entry " + std::to_string(i) + "::\n";
  NODE node = node_of(text);
  const reference_list menu = kivo_menu_of_node(&node);
  std::vector<Entry> entries = entries_of(menu);
  // ASSERT, since the next line indexes entry 119, which exists only if all 120 were found.
  ASSERT_EQ(entries.size(), 120u);
  EXPECT_EQ(entries[119].label, "Entry 119");
}

struct WhitespaceCase {
  const char *text;
  const char *canonical;
};

void PrintTo(const WhitespaceCase &c, std::ostream *os)
{
  *os << testing::PrintToString(std::string(c.text));
}

class Canonical : public testing::TestWithParam<WhitespaceCase> {};

TEST_P(Canonical, CollapsesBlanksTabsAndNewlines)
{
  // A copy, because the function works in place and the case points to literals. The string keeps
  // its old size, so the result is read through c_str() up to the new NUL.
  std::string text = GetParam().text;
  canonicalize_whitespace(text.data());
  EXPECT_STREQ(text.c_str(), GetParam().canonical);
}

// Runs of blanks, tabs and newlines become one blank and vanish at both ends. A carriage return or
// form feed counts as text: "a\r\nb" keeps its CR and turns just the newline into a blank.
INSTANTIATE_TEST_SUITE_P(Texts, Canonical,
                         testing::Values(WhitespaceCase{"  a \t\n b  ", "a b"},
                                         WhitespaceCase{"a\r\nb", "a\r b"},
                                         WhitespaceCase{"\f a", "\f a"},
                                         WhitespaceCase{"plain", "plain"},
                                         WhitespaceCase{"one two three", "one two three"},
                                         WhitespaceCase{"one two  three", "one two three"},
                                         WhitespaceCase{"one two\tthree", "one two three"},
                                         WhitespaceCase{"one two ", "one two"},
                                         WhitespaceCase{"one two \n", "one two"},
                                         WhitespaceCase{" \n\t ", ""},
                                         WhitespaceCase{"", ""}));

// There is nothing to compare: the test passes if the call returns.
TEST(Canonical, NullIsAccepted)
{
  canonicalize_whitespace(nullptr);
}

}  // namespace
