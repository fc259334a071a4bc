// The dir-file model: menu-line order, placing entries and sections, deleting.
#include "dirfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output.h"
#include "settings.h"

namespace {

// The tests compare the result with 1 and 0 by EXPECT_EQ, so the model has to return exactly
// these, not just any nonzero value.
int lessp(const char *a, const char *b)
{
  return menu_line_lessp(a, static_cast<int>(strlen(a)), b, static_cast<int>(strlen(b)));
}
int equal(const char *a, const char *b)
{
  return menu_line_equal(a, static_cast<int>(strlen(a)), b, static_cast<int>(strlen(b)));
}

TEST(MenuLine, Order)
{
  struct {
    const char *a, *b;
    int less;
  } cases[] = {
      {"* Alpha: (a).", "* Beta: (b).", 1},
      {"* Beta: (b).", "* Alpha: (a).", 0},
      {"* Foo: (foo).", "* Foobar: (foobar).", 1},  // a name ending first sorts first
      {"* Foobar: (x).", "* Foo: (foo).", 0},
      {"* Zeta: (z).", "* alpha: (a).", 1},  // bytes, not letters: upper case first
      {"* \xc3\xa9: (e).", "* a: (a).", 1},  // bytes from 0x80 up are negative
      {"* Foo: (a).", "* Foo: (b).", 1},     // same name: what follows decides
      {"* Foo", "* Foo: (foo).", 0},        // equal over the shorter line
  };
  for (const auto &c : cases)
    EXPECT_EQ(lessp(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// The name up to the colon decides, case included, and the text after it does not count. "Foo"
// does not equal "Foobar", but a line that ends before its colon equals one that merely goes on.
TEST(MenuLine, Equality)
{
  EXPECT_EQ(equal("* Foo: (foo).  One.", "* Foo: (other).   Two."), 1);
  EXPECT_EQ(equal("* Foo: (foo).", "* foo: (foo)."), 0);
  EXPECT_EQ(equal("* Foo: (foo).", "* Foobar: (foo)."), 0);
  EXPECT_EQ(equal("* Foo", "* Foo: (foo)."), 1);
}

// A dir file whose Top menu holds two sections.
const char dir_text[] =
    "Intro\n"
    "\x1f\n"
    "File: dir,\tNode: Top,\tThis is the top\n"
    "\n"
    "* Menu:\n"
    "\n"
    "Development\n"
    "* Alpha: (alpha).   The first.\n"
    "* Gamma: (gamma).   The third,\n"
    "                      continued.\n"
    "\n"
    "Text\n"
    "* Ed: (ed).         An editor.\n";

// One run over a dir text. The line table is made from the buffer of data, so the text is a member
// and stays as long as the lines are used. Call section() before entry(): an entry takes the
// section list as it stands at that moment, and would hold null if there were none.
struct merge_run {
  std::string data;
  std::vector<line_data> lines;
  int nlines = 0;
  node_list nodes;
  section_list sections;
  entry_list entries;

  explicit merge_run(std::string text) : data(std::move(text))
  {
    lines = findlines(data.data(), data.size(), &nlines);
    nodes = parse_dir_file(lines.data(), nlines);
  }
  void section(const char *name) { push_section(sections, name, 1); }
  // Puts the entry in front, so the list runs in the reverse order of the calls.
  void entry(const char *text)
  {
    auto e = std::make_unique<spec_entry>();
    e->text = text;
    e->entry_sections = sections.get();
    e->next = std::move(entries);
    entries = std::move(e);
  }
  std::string merged()
  {
    // Existing sections are filled first, then missing ones are added; the text is put together
    // only after both.
    merge_entries(lines.data(), nodes, sections, entries);
    add_new_sections(lines.data(), nodes, sections);
    return dirfile_contents(nlines, lines.data(), entries);
  }
  std::string deleted(const char *name)
  {
    // Sections are looked at only when an item was marked. The keep-old setting is read here, so a
    // test has to set it before the call.
    if (mark_entry_for_deletion(lines.data(), nlines, name) && !keep_old_flag)
      remove_empty_sections(lines.data(), nodes);
    return dirfile_contents(nlines, lines.data(), entries);
  }
};

// The settings as the options leave them by default, for the length of a
// test that changes some of them.
struct default_settings {
  // Resetting at both ends keeps a changed flag from reaching the next test, even when an
  // assertion leaves early. Declare the object before setting any flag, since the constructor
  // would undo it.
  default_settings() { reset_settings(); }
  ~default_settings() { reset_settings(); }
  default_settings(const default_settings &) = delete;
  default_settings &operator=(const default_settings &) = delete;
};

// dir_text with LINE inserted before the first line that starts with BEFORE.
std::string with_line(const char *before, const char *line)
{
  std::string text = dir_text;
  // "\nText" finds the empty line above the title, so LINE lands at the end of the Development
  // section. LINE brings its own newline.
  text.insert(text.find(before), line);
  return text;
}

// The bytes order as B (0x42), G (0x47), Z (0x5A), b (0x62), so beta-lower comes after Zeta. Zeta
// also has to go below the continuation line of Gamma, not between the two.
TEST(Merge, EntriesPlacedByteWiseWithinTheSection)
{
  merge_run run(dir_text);
  run.section("Development");
  run.entry("* Zeta: (zeta).  Last.\n");
  run.entry("* Beta: (beta).  Second.\n");
  run.entry("* beta-lower: (bl).  After every capital.\n");
  std::string expected = dir_text;
  expected.insert(expected.find("* Gamma"), "* Beta: (beta).  Second.\n");
  expected.insert(expected.find("\nText"), "* Zeta: (zeta).  Last.\n* beta-lower: (bl).  After every capital.\n");
  EXPECT_EQ(run.merged(), expected);
}

// The names are equal although the file parts differ. The replaced range runs from the item line
// through "continued." and stops at the empty line, which stays.
TEST(Merge, EqualEntryReplacesTheItemAndItsContinuationLines)
{
  merge_run run(dir_text);
  run.section("Development");
  run.entry("* Gamma: (gamma2).  New text.\n");
  std::string expected = dir_text;
  size_t from = expected.find("* Gamma"), to = expected.find("\nText");
  expected.replace(from, to - from, "* Gamma: (gamma2).  New text.\n");
  EXPECT_EQ(run.merged(), expected);
}

// Development already has a Gamma and is left alone. Text has none, so the entry is added there,
// after Ed.
TEST(Merge, KeepOldKeepsTheItemAndSkipsOnlyThatSection)
{
  default_settings settings;
  keep_old_flag = 1;
  merge_run run(dir_text);
  run.section("Development");
  run.section("Text");
  run.entry("* Gamma: (gamma2).  New text.\n");
  std::string expected = dir_text;
  expected += "* Gamma: (gamma2).  New text.\n";
  EXPECT_EQ(run.merged(), expected);
}

// The trailing blank makes "Text " another title than "Text", so a section of its own is created.
TEST(Merge, TitlesMatchExactly)
{
  merge_run run(dir_text);
  run.section("Text ");
  run.entry("* New: (new).  Goes to a new section.\n");
  std::string out = run.merged();
  EXPECT_NE(out.find("\nText \n* New"), std::string::npos) << out;
}

// The lower-case titles show that case is ignored: by bytes, "gardening" and "archive" would both
// sort after "Text". The places searched for begin with the newline of the empty line, so the new
// section brings one empty line and the next title keeps its own.
TEST(NewSections, PlacedCaseInsensitivelyAmongTheTopSections)
{
  struct {
    const char *section, *before;
  } cases[] = {
      {"gardening", "\nText\n"}, // between: after the previous section's last line
      {"Zebra", nullptr},        // after the last: at the end of the node
      {"archive", "\nDevelopment\n"},  // before the first: above its empty line
  };
  for (const auto &c : cases) {
    merge_run run(dir_text);
    run.section(c.section);
    run.entry("* New: (new).  Text.\n");
    std::string added = "\n" + std::string(c.section) + "\n* New: (new).  Text.\n";
    std::string expected = dir_text;
    if (c.before)
      expected.insert(expected.find(c.before), added);
    else
      expected += added;
    EXPECT_EQ(run.merged(), expected) << c.section;
  }
}

// Erasing one newline removes the empty line between "* Menu:" and the first title.
TEST(NewSections, NeverAboveTheMenu)
{
  // A title right after "* Menu:": the new section goes before that title.
  std::string text = dir_text;
  text.erase(text.find("\nDevelopment"), 1);
  merge_run run(text);
  run.section("Archive");
  run.entry("* New: (new).  Text.\n");
  std::string expected = text;
  expected.insert(expected.find("Development"), "\nArchive\n* New: (new).  Text.\n");
  EXPECT_EQ(run.merged(), expected);
}

// In alphabetical order Archive would come before Development, so its place at the end shows that
// the flag works. The title is pushed twice but written once.
TEST(NewSections, AppendedWhenAskedAndOnlyOnce)
{
  default_settings settings;
  order_new_sections_alphabetically_flag = 0;
  merge_run run(dir_text);
  run.section("Archive");
  run.section("Archive");
  run.entry("* New: (new).  Text.\n");
  EXPECT_EQ(run.merged(), std::string(dir_text) + "\nArchive\n* New: (new).  Text.\n");
}

// The node name is matched with its case: "top" is not "Top". Without that node the entry goes
// nowhere and the text comes out unchanged.
TEST(NewSections, NoneWithoutATopNode)
{
  std::string text = dir_text;
  text.replace(text.find("Node: Top"), 9, "Node: top");
  merge_run run(text);
  run.section("Archive");
  run.entry("* New: (new).  Text.\n");
  EXPECT_EQ(run.merged(), text);
}

// Both titles sort after Text and land at the end, Yard first although it was pushed second. Each
// entry holds both sections, so both items appear twice.
TEST(NewSections, TwoBeforeOneInByteOrderEntriesIgnoringCase)
{
  merge_run run(dir_text);
  run.section("Zoo");
  run.section("Yard");
  run.entry("* beta: (b).  B.\n");
  run.entry("* Alpha: (a).  A.\n");
  EXPECT_EQ(run.merged(), std::string(dir_text)
                              + "\nYard\n* Alpha: (a).  A.\n* beta: (b).  B.\n"
                              + "\nZoo\n* Alpha: (a).  A.\n* beta: (b).  B.\n");
}

// One leading directory and the known suffixes are passed over, but "a/b/foo" has one directory
// too many. A plain "foo" fails because the closing parenthesis is never reached.
TEST(Delete, NameForms)
{
  struct {
    const char *item;
    int names_foo;
  } cases[] = {
      {"foo)", 1}, {"FOO.kivo)", 1}, {"foo.kiv)", 1}, {"foo.gz)", 1}, {"foo.kivo.gz)", 1},
      {"share/foo)", 1}, {"foo-1)", 0}, {"foobar)", 0}, {"a/b/foo)", 0}, {"foo", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(menu_item_equal(c.item, ')', "foo"), c.names_foo) << c.item;
  // Created after the loop, which needs the default settings; from here on neither directory nor
  // suffix is passed over.
  default_settings settings;
  remove_exactly = 1;
  EXPECT_EQ(menu_item_equal("share/foo)", ')', "foo"), 0);
  EXPECT_EQ(menu_item_equal("share/foo.kivo)", ')', "share/foo.kivo"), 1);
}

// "Ed manual" matches by its file part, not its name. It sits in Development, which keeps its
// title because other items remain, while Text loses its only item and goes.
TEST(Delete, ItemsInSeveralSectionsAndEmptiedSections)
{
  std::string text = with_line("\nText", "* Ed manual: (ed)Manual.  Also ed.\n");
  merge_run run(text);
  std::string expected = dir_text;
  size_t from = expected.find("\nText"), to = expected.size();
  // Starting one past the match keeps the empty line that stood above the title.
  expected.erase(from + 1, to - from - 1);  // "Text" and its only item go
  EXPECT_EQ(run.deleted("ed"), expected);
}

// The expected text ends with the line "Text", now without items.
TEST(Delete, KeepOldKeepsTheEmptiedTitle)
{
  default_settings settings;
  keep_old_flag = 1;
  merge_run run(dir_text);
  std::string expected = dir_text;
  expected.erase(expected.find("* Ed"));
  EXPECT_EQ(run.deleted("ed"), expected);
}

TEST(Delete, ItemsWithoutFilePartOrColon)
{
  // "* ed::" names ed itself; an item line without ':' is left alone, and
  // the search for ':' does not run into the next line.
  std::string text = with_line("\nText", "* ed::  Plain.\n* (ed) no colon\n  ed: (ed).\n");
  merge_run run(text);
  std::string expected = dir_text;
  // Of the three inserted lines only "* ed::" is deleted; the indented one belongs to the item
  // without a colon and stays with it.
  expected.insert(expected.find("\nText"), "* (ed) no colon\n  ed: (ed).\n");
  expected.erase(expected.find("* Ed"));
  expected.erase(expected.find("Text\n"));
  EXPECT_EQ(run.deleted("ed"), expected);
}

}  // namespace
