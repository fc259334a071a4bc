// Searching within one node: the header line kept out of text searches, the
// node name step, the direction and incremental-search ends of matches, the
// cuts of a reference's label, and the file behind a window.
#include <gtest/gtest.h>

#include <string>

#include "fresh-viewer.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-node-search.h"
#include "windows-fixture.h"

namespace {

// Holds both "Overview" and "things", so a search that strayed into the header would match there
// and give a wrong offset. The node's name begins at offset 18.
const std::string header = "File: doc,  Node: Overview of things,  Up: (dir)\n";

// A node whose body starts after its header line.
class node_with_body : public test_node {
public:
  // The node's text is the header followed by BODY, and body_start is the offset of the first byte
  // after the header's newline. Offsets from offset_of() and nodelen count from the start of the
  // header, not from the body.
  explicit node_with_body(const std::string &body, std::string name = "Overview of things")
      : test_node(header + body, std::move(name))
  {
    get()->body_start = static_cast<long>(header.size());
  }
};

class NodeSearch : public testing::Test {
protected:
  fresh_viewer viewer;
};

TEST_F(NodeSearch, FindsTextForwardAndBackwardButNeverInTheHeaderLine)
{
  node_with_body node("\nA Node: line, then things.\nMore things here.\n");
  NODE *n = node.get();
  // The full stop matters: the header has "things," with a comma, so this text is first met in the
  // body. "things here" likewise occurs just once.
  const long first_things = node.offset_of("things.");
  const long last_things = node.offset_of("things here");
  // A start of 0 lies before the body and is moved up to it, while a negative start or one past
  // nodelen gives -1. Backward searches start from nodelen.
  const struct {
    const char *what;
    const char *string;
    long start;
    int dir;
    long expected;
  } cases[] = {
      {"from 0, moved past the header", "things", 0, 1, first_things},
      {"after the first", "things", first_things + 1, 1, last_things},
      {"backward from the end", "things", n->nodelen, -1, last_things},
      {"backward stops at the body", "Overview", n->nodelen, -1, -1},
      {"forward never sees the header", "Overview", 0, 1, -1},
      {"folding case", "MORE THINGS", 0, 1, node.offset_of("More things")},
      {"a negative start", "things", -1, 1, -1},
      {"a start past the end", "things", n->nodelen + 10, 1, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(kivo_search_in_node(c.string, n, c.start, nullptr, c.dir, 0, 0), c.expected)
        << c.what;
  EXPECT_EQ(kivo_search_in_node("MORE", n, 0, nullptr, 1, 1, 0), -1) << "case-sensitive";
}

TEST_F(NodeSearch, AStringInTheNodeNameIsFoundWhereTheHeaderHasIt)
{
  // The body has "of the" but not "of thing", so a match can come from the node's name alone.
  node_with_body node("\nNothing of the sort below.\n");
  long offset = -1;
  EXPECT_EQ(kivo_search_in_node_internal("of thing", node.get(), 0, nullptr, 1, 0, 1, 0, &offset,
                                         nullptr),
            search_success);
  // The offset is that of the name as written in the header, 27 here, although text searches leave
  // the header out.
  EXPECT_EQ(offset, node.offset_of("of things,"));
  // The same search without the node name step, which is the seventh argument, finds nothing.
  EXPECT_EQ(kivo_search_in_node_internal("of thing", node.get(), 0, nullptr, 1, 0, 0, 0, &offset,
                                         nullptr),
            search_not_found);

  SEARCH_BINDING match;
  // The eighth argument makes the string a regular expression; the dot stands for the "e" of
  // "Overview".
  EXPECT_EQ(kivo_search_in_node_internal("Ov.rview", node.get(), 0, nullptr, 1, 0, 1, 1, &offset,
                                         &match),
            search_success);
  EXPECT_EQ(offset, node.offset_of("Overview"));
  EXPECT_EQ(match.buffer, node.get()->contents);
  EXPECT_EQ(match.start, offset);
  // The end is one past the last matched byte: "Overview" has eight letters, so the match runs
  // from 18 to 26.
  EXPECT_EQ(match.end, offset + 8);
}

TEST_F(NodeSearch, DuringAnIncrementalSearchAMatchReportsItsEnd)
{
  node_with_body node("\nfind me here\n");
  const long at = node.offset_of("me here");
  isearch_is_active = 1;
  // Going forward, the result is the offset just after the two-letter match. Going backward it is
  // the start, as it is in both directions outside an incremental search.
  EXPECT_EQ(kivo_search_in_node("me", node.get(), 0, nullptr, 1, 0, 0), at + 2);
  EXPECT_EQ(kivo_search_in_node("me", node.get(), node.get()->nodelen, nullptr, -1, 0, 0), at);
  isearch_is_active = 0;
  EXPECT_EQ(kivo_search_in_node("me", node.get(), 0, nullptr, 1, 0, 0), at);
  EXPECT_EQ(kivo_search_in_node("me", node.get(), node.get()->nodelen, nullptr, -1, 0, 0), at);
}

TEST_F(NodeSearch, AnInvalidExpressionFails)
{
  node_with_body node("\ntext\n");
  long offset = -1;
  // The bracket is left open, so the expression does not compile. That is reported as
  // search_failure, apart from search_not_found for a valid pattern without a match.
  EXPECT_EQ(kivo_search_in_node_internal("a[", node.get(), 0, nullptr, 1, 0, 0, 1, &offset,
                                         nullptr),
            search_failure);
}

TEST_F(NodeSearch, AMatchMovesTheWindowThere)
{
  // Declared before the nodes, so it is destroyed after them.
  screen_session session(80, 24);
  node_with_body other("\n" + numbered_lines(100));
  node_with_body shown("\nshort\n");
  WINDOW *window = windows;
  window_set_node_of_window(window, shown.get());
  EXPECT_EQ(kivo_search_in_node("line 80", other.get(), 0, window, 1, 0, 0),
            other.offset_of("line 80"));
  EXPECT_EQ(window->node, other.get());
  EXPECT_EQ(window->point, other.offset_of("line 80"));
  EXPECT_LE(window->pagetop, 82);
  EXPECT_GT(window->pagetop + window->height, 82);
}

TEST_F(NodeSearch, AReferenceIsFoundByItsLongestLeadingWords)
{
  // "axb" would match the pattern "a.b" first.
  node_with_body node("\nAn Overview of it, axb.\nThen Foo bar here; operator[] and a.b too.\n");
  // This is the newline that opens the body, so the search starts at the body's first byte.
  const long start = node.offset_of("\nAn");
  // Words are dropped from the end of a label until the rest is found: "Overview of the thing" is
  // not in the text, but "Overview of" is. Case is ignored, a tab matches a blank, and "[" and "."
  // stand for themselves.
  const struct {
    const char *label;
    long expected;
  } cases[] = {
      {"Overview of the thing", node.offset_of("Overview of it")},
      {"Foo bar, baz", node.offset_of("Foo bar here")},
      {"Foo\tbar", node.offset_of("Foo bar here")},
      {"THEN FOO", node.offset_of("Then Foo")},
      {"operator[", node.offset_of("operator[]")},
      {"a.b", node.offset_of("a.b too")},
      {"Nowhere at all", -1},
      {"", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(kivo_target_search_node(node.get(), c.label, start), c.expected) << c.label;
  // The header line is never a target: "things" is written only there.
  EXPECT_EQ(kivo_target_search_node(node.get(), "things, all", 0), -1);
}

class FileOfWindow : public ScratchDir {
protected:
  fresh_viewer viewer;
};

TEST_F(FileOfWindow, IsTheMainFileOfASplitDocumentAndNoneWithoutANode)
{
  fixture::Node top, second;
  top.name = "Top";
  second.name = "Second";
  fixture::Split split = fixture::split_document("split", "Preamble\n", {{top}, {second}});
  // The subfiles go beside the main file under the names it refers to them by, and have to be
  // there before the node is looked up.
  for (size_t k = 0; k < split.subfiles.size(); k++)
    write(split.subfile_names[k], split.subfiles[k]);
  const std::string main = write("split", split.main);

  WINDOW window;
  EXPECT_EQ(file_buffer_of_window(&window), nullptr);
  NODE *node = kivo_get_node(main.c_str(), "Second", PN_DEFAULT);
  ASSERT_NE(node, nullptr);
  // Makes sure that the node came from a subfile. Otherwise the comparison with the main file's
  // path below would prove nothing about split documents.
  ASSERT_NE(node->parent, nullptr);
  window.node = node;
  FILE_BUFFER *file_buffer = file_buffer_of_window(&window);
  ASSERT_NE(file_buffer, nullptr);
  EXPECT_EQ(std::string(file_buffer->fullpath), main);
  // Cleared first, so that the window does not point at a node already released.
  window.node = nullptr;
  release_node(node);
}

}  // namespace
