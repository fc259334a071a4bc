// Reference sections of manual-page nodes, and finding the formatter along
// a path list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "man-fixture.h"

namespace {


// A manual-page node over TEXT.
struct page_node {
  // contents points into the text member, so a page_node must stay where it was built. The node
  // owns nothing: its file name is a literal and must not be freed or written to.
  std::string text;
  NODE node;
  explicit page_node(std::string body) : text(std::move(body))
  {
    node.filename = const_cast<char *>("*manpages*");
    node.contents = text.data();
    node.nodelen = static_cast<long>(text.size());
    node.flags = NF_TAG_TABLE | NF_MANPAGE;
  }
};

std::vector<std::string> labels(const reference_list &references)
{
  std::vector<std::string> result;
  // An empty list has null data, and any other ends with a null entry; the loop condition covers
  // both.
  for (REFERENCE **entry = references.data(); entry && *entry; entry++)
    result.push_back((*entry)->label);
  return result;
}

TEST(ManpageReferences, SectionsAndItems)
{
  using list = std::vector<std::string>;
  struct {
    const char *text;
    list expected;
  } cases[] = {
      {"NAME\n   x\n\nSEE ALSO\n       ls(1), cp(1)\n\nAUTHOR\n   me(1)\n", {"ls(1)", "cp(1)"}},
      // A section runs over indented lines up to the first line that is not.
      {"SEE ALSO\n   a(1),\n\tb(2)\nBUGS\n   c(3)\n", {"a(1)", "b(2)"}},
      // A blank before the ')' makes no reference.
      {"SEE ALSO\n   the manual (see below) and tar(5)\n\n", {"tar(5)"}},
      // The first heading of the table wins wherever it is in the text.
      {"SEE ALSO\n   a(1)\n\nRELATED INFORMATION\n   b(2)\n\n", {"b(2)"}},
      {"SEE\tALSO\n   a(1)\n\n", {"a(1)"}},
      // Headings are matched in their letter case only.
      {"See also\n   a(1)\n\n", {}},
      {"NAME\n   nothing(1)\n", {}},
      // A reference that the section's end cuts short ends there.
      {"SEE ALSO\n   foo(8", {"foo(8"}},
  };
  // The whole list is compared, so a reference outside the section fails a case too, such as me(1)
  // under AUTHOR in the first.
  for (const auto &c : cases) {
    page_node page(c.text);
    EXPECT_EQ(labels(xrefs_of_manpage(&page.node)), c.expected) << c.text;
  }
}

TEST(ManpageReferences, RecordsPointAtTheirText)
{
  page_node page("SEE ALSO\n       ls(1), cp(1)\n\n");
  const reference_list references = xrefs_of_manpage(&page.node);
  ASSERT_NE(references.data(), nullptr);
  for (REFERENCE **entry = references.data(); *entry; entry++) {
    EXPECT_EQ(page.text.substr((*entry)->start, (*entry)->end - (*entry)->start),
              (*entry)->label);
    EXPECT_STREQ((*entry)->nodename, (*entry)->label);
    EXPECT_STREQ((*entry)->filename, "*manpages*");
    EXPECT_EQ((*entry)->line_number, 0);
  }
}

TEST(ManpageReferences, LocateInEitherDirection)
{
  page_node page("SEE ALSO\n       ls(1), cp(1)\n\n");
  const long ls = static_cast<long>(page.text.find("ls(1)"));
  const long cp = static_cast<long>(page.text.find("cp(1)"));
  // The starting position itself does not count: from ls the forward search goes on to cp, and
  // from cp it finds nothing. Without that, repeated searches would stay on one reference.
  EXPECT_EQ(locate_manpage_xref(&page.node, 0, 1), ls);
  EXPECT_EQ(locate_manpage_xref(&page.node, ls, 1), cp);
  EXPECT_EQ(locate_manpage_xref(&page.node, cp, 1), -1);
  EXPECT_EQ(locate_manpage_xref(&page.node, page.node.nodelen, -1), cp);
  // A direction of 0 searches backwards, as -1 does.
  EXPECT_EQ(locate_manpage_xref(&page.node, cp, 0), ls);
  EXPECT_EQ(locate_manpage_xref(&page.node, ls, -1), -1);
  page_node none("NAME\n   x\n");
  EXPECT_EQ(locate_manpage_xref(&none.node, 0, 1), -1);
}

TEST(ManpageReferences, ThoseStrictlyInsideARange)
{
  page_node page("SEE ALSO\n   ls(1), cp(1),\n   mv(1)\n\n");
  const long line = static_cast<long>(page.text.find("   ls"));
  // The line runs from offset 9 to its newline at 25, so mv(1) on the next line lies outside the
  // range.
  const long line_end = static_cast<long>(page.text.find('\n', line));
  // The range is given relative to a buffer that starts at the line.
  SEARCH_BINDING range{page.text.data() + line, 0, line_end - line, 0};
  // In this range ls(1) starts at 3, counted from the line, yet the records are found in the node,
  // whose text starts 9 bytes earlier. The buffer pointer has to be taken into account.
  EXPECT_EQ(labels(manpage_xrefs_in_binding(&page.node, &range)),
            (std::vector<std::string>{"ls(1)", "cp(1)"}));
  // The range starts exactly at ls(1), offset 12, and a reference on the boundary is not inside,
  // so cp(1) at 19 is the one left.
  SEARCH_BINDING from_ls{page.text.data(), static_cast<long>(page.text.find("ls(1)")), line_end, 0};
  EXPECT_EQ(labels(manpage_xrefs_in_binding(&page.node, &from_ls)),
            (std::vector<std::string>{"cp(1)"}));
  SEARCH_BINDING empty{page.text.data(), 0, 3, 0};
  EXPECT_EQ(manpage_xrefs_in_binding(&page.node, &empty).data(), nullptr);
}

TEST(ExecutableFileInPath, FirstExecutableRegularFile)
{
  temp_dir dir;
  const std::string d = dir.path();
  // Each folder ahead of bin fails in its own way: a file without execute permission, a directory
  // named man, and a folder that does not exist. The one after it holds a match that must not win.
  dir.write("plain/man", "#!/bin/sh\n", 0644);
  dir.write("subdir/man/keep", "");
  dir.write("bin/man", "#!/bin/sh\n", 0755);
  dir.write("other/man", "#!/bin/sh\n", 0755);

  char *found = executable_file_in_path("man", (d + "/plain:" + d + "/subdir:" + d + "/none:" +
                                                d + "/bin/:" + d + "/other")
                                                   .c_str());
  ASSERT_NE(found, nullptr);
  // The path element ended in '/', and the result has no second one.
  EXPECT_EQ(std::string(found), d + "/bin/man");
  // The caller owns the returned string and frees it.
  free(found);

  EXPECT_EQ(executable_file_in_path("man", (d + "/plain:" + d + "/subdir").c_str()), nullptr);
  EXPECT_EQ(executable_file_in_path("man", ""), nullptr);
  EXPECT_EQ(executable_file_in_path("man", nullptr), nullptr);
}

TEST(ExecutableFileInPath, LeadingTildeIsTheHomeDirectory)
{
  temp_dir dir;
  dir.write("bin/man", "#!/bin/sh\n", 0755);
  // Copied into a string, since setenv may invalidate the pointer that getenv returned.
  std::string old_home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", dir.path().c_str(), 1);
  char *found = executable_file_in_path("man", "/nonexistent:~/bin");
  // Put back before the assertions, which may leave the test early.
  setenv("HOME", old_home.c_str(), 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found), dir.path() + "/bin/man");
  free(found);
}

TEST(ExecutableFileInPath, EmptyElementIsTheCurrentDirectory)
{
  temp_dir dir;
  dir.write("man", "#!/bin/sh\n", 0755);
  char *previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  char *found = executable_file_in_path("man", "/nonexistent::/also-nonexistent");
  char *leading = executable_file_in_path("man", ":/nonexistent");
  // The working directory belongs to the whole process, so it is restored before an assertion can
  // end the test.
  EXPECT_EQ(chdir(previous), 0);
  free(previous);
  ASSERT_NE(found, nullptr);
  // An empty element adds no "./" in front, wherever in the list it stands.
  EXPECT_STREQ(found, "man");
  EXPECT_STREQ(leading, "man");
  free(found);
  free(leading);
}

}  // namespace
