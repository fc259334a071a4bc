// Entry markers in documents and the entry options.
#include "entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs parse_input over in-memory documents and checks the entries it collects, the sections
// attached to them and the count it returns; the last test builds entries through the add_option
// functions instead. parse() splits the text with findlines, passes the records on and returns
// both lists in one value. New items go to the front of a list, so texts() reverses the entries
// while sections_of() keeps the stored order. Entries point into the section list without owning
// it, so that list must outlive any look at an entry's sections.
struct parsed {
  section_list sections;
  entry_list entries;
  int count = 0;
};

parsed parse(const std::string &doc, section_list sections = nullptr)
{
  parsed p;
  p.sections = std::move(sections);
  int n = 0;
  std::vector<line_data> lines = findlines(doc.data(), doc.size(), &n);
  p.count = parse_input(lines.data(), n, p.sections, p.entries);
  return p;
}

std::vector<std::string> texts(const entry_list &entries)
{
  std::vector<std::string> out;
  for (const spec_entry *e = entries.get(); e; e = e->next.get())
    out.insert(out.begin(), e->text);  // back into document order
  return out;
}

// An entry's sections are a half-open stretch of the shared list, from entry_sections up to but
// not including entry_sections_tail. A null tail means the stretch runs to the end of the list.
std::vector<std::string> sections_of(const spec_entry &entry)
{
  std::vector<std::string> out;
  for (const spec_section *s = entry.entry_sections; s && s != entry.entry_sections_tail;
       s = s->next.get())
    out.push_back(s->name);
  return out;
}

using strings = std::vector<std::string>;

TEST(ParseInput, EachItemWithItsContinuationLinesIsOneEntry)
{
  // Text outside the block is skipped. Inside it, "first line" becomes an entry although it has no
  // "* ", while the indented "  more." joins item A. With no section named, the entry falls under
  // Miscellaneous.
  parsed p = parse("text\nSTART-KIVO-DIR-ENTRY\nfirst line\n* A: (a).  One.\n  more.\n* B: (b).\n"
                   "END-KIVO-DIR-ENTRY\n");
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(texts(p.entries), (strings{"first line\n", "* A: (a).  One.\n  more.\n", "* B: (b).\n"}));
  EXPECT_EQ(sections_of(*p.entries), strings{"Miscellaneous"});
}

TEST(ParseInput, SectionsApplyUntilTheDocumentNamesNewOnes)
{
  parsed p = parse("KIVO-DIR-SECTION One\nKIVO-DIR-SECTION Two\n"
                   "START-KIVO-DIR-ENTRY\n* A: (a).\nEND-KIVO-DIR-ENTRY\n"
                   "START-KIVO-DIR-ENTRY\n* B: (b).\nEND-KIVO-DIR-ENTRY\n"
                   "KIVO-DIR-SECTION Three\n"
                   "START-KIVO-DIR-ENTRY\n* C: (c).\nEND-KIVO-DIR-ENTRY\n"
                   "KIVO-DIR-SECTION \n");
  ASSERT_EQ(p.count, 3);
  // The head of the list is the last entry of the document, so the walk runs c, b, a.
  const spec_entry &c = *p.entries, &b = *c.next, &a = *b.next;
  EXPECT_EQ(sections_of(a), (strings{"Two", "One"}));
  EXPECT_EQ(sections_of(b), (strings{"Two", "One"}));
  EXPECT_EQ(sections_of(c), strings{"Three"});
  EXPECT_EQ(p.sections->name, "");  // named after the last block: in the list, of no entry
}

TEST(ParseInput, SectionLineInsideABlock)
{
  // The section line does two things: it stays in the text of the open entry A and it replaces
  // Old. New applies even to A, which began before that line.
  parsed p = parse("KIVO-DIR-SECTION Old\nSTART-KIVO-DIR-ENTRY\n* A: (a).\n"
                   "KIVO-DIR-SECTION New\n* B: (b).\nEND-KIVO-DIR-ENTRY\n");
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(texts(p.entries), (strings{"* A: (a).\nKIVO-DIR-SECTION New\n", "* B: (b).\n"}));
  EXPECT_EQ(sections_of(*p.entries), strings{"New"});
  EXPECT_EQ(sections_of(*p.entries->next), strings{"New"});
}

TEST(ParseInput, GivenSectionsWinAndEmptyBlocksAreDropped)
{
  section_list given;
  push_section(given, "Given", 1);
  parsed p = parse("KIVO-DIR-SECTION Ignored\nSTART-KIVO-DIR-ENTRY\nEND-KIVO-DIR-ENTRY\n"
                   "START-KIVO-DIR-ENTRY\n* A: (a).\nKIVO-DIR-SECTION Text\nEND-KIVO-DIR-ENTRY\n",
                   std::move(given));
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(texts(p.entries), strings{"* A: (a).\nKIVO-DIR-SECTION Text\n"});
  EXPECT_EQ(sections_of(*p.entries), strings{"Given"});
  // A single section left in the list shows that neither Ignored nor Text was added to it.
  EXPECT_EQ(p.sections->next, nullptr);
}

TEST(ParseInputDeathTest, UnmatchedMarkers)
{
  const char *start_error = "START-KIVO-DIR-ENTRY without matching END-KIVO-DIR-ENTRY";
  EXPECT_EXIT(parse("START-KIVO-DIR-ENTRY\n* A: (a).\n"), testing::ExitedWithCode(1), start_error);
  // A second start marker inside an open block gives the same error as a block that is never
  // closed.
  EXPECT_EXIT(parse("START-KIVO-DIR-ENTRY\nSTART-KIVO-DIR-ENTRY\n"), testing::ExitedWithCode(1),
              start_error);
  EXPECT_EXIT(parse("END-KIVO-DIR-ENTRY\n"), testing::ExitedWithCode(1),
              "END-KIVO-DIR-ENTRY without matching START-KIVO-DIR-ENTRY");
  // Markers count only as whole lines.
  EXPECT_EQ(parse("END-KIVO-DIR-ENTRY \nSTART-KIVO-DIR-ENTRYx\n").count, 0);
}

TEST(EntryOptions, TextsAndFlags)
{
  entry_list entries;
  int count = 0;
  add_option_description(entries, &count, "Nameless.");
  // The entry before already has a description, so this name starts a new entry; the description
  // after it completes foo and leaves the count alone.
  add_option_name(entries, &count, "foo");
  add_option_description(entries, &count, "Does foo.");
  add_option_name(entries, &count, "* Bar: (bar).");
  add_option_entry(entries, &count, "");
  EXPECT_EQ(count, 4);
  EXPECT_EQ(texts(entries), (strings{" Nameless.\n", "* foo: (). Does foo.\n", "* Bar: (bar). ", "\n"}));
  const spec_entry &bar = *entries->next, &foo = *bar.next, &nameless = *foo.next;
  // The flags are summed, so this checks how many are set and not which ones.
  EXPECT_EQ(nameless.missing_name + nameless.missing_basename + nameless.missing_description, 2);
  EXPECT_EQ(foo.missing_basename, 1);
  EXPECT_EQ(foo.missing_description, 0);
  EXPECT_EQ(bar.missing_basename + bar.missing_description, 1);
}

}  // namespace
