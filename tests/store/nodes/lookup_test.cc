/*
 * Writes small documents to a scratch folder, looks nodes up by file and name, and compares the
 * result with positions known from the layout. Most tests build nodes, lay them out, add a tag
 * table, sometimes with altered positions, and read the file back through kivo_get_node. Loaded
 * files are cached between lookups, so a test that rewrites a file exercises the cache as well.
 * Nodes point into buffer text and are held in NodePtr, which releases them. Some settings are
 * process-wide variables that a test sets before its lookup.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fresh-store.h"
#include "kivo-fixture.h"
#include "kivo-utils.h"
#include "nodes-hooks.h"
#include "nodes.h"
#include "scratch-dir.h"

namespace {

using fixture::Node;

struct FreeNode {
  void operator()(NODE *node) const { release_node(node); }
};
using NodePtr = std::unique_ptr<NODE, FreeNode>;

NodePtr get(const std::string &file, const char *node)
{
  return NodePtr(kivo_get_node(file.c_str(), node, PN_DEFAULT));
}

// The length has to come from nodelen: contents points into the file's text, which goes on after
// the node.
std::string text_of(const NODE *node)
{
  return std::string(node->contents, static_cast<size_t>(node->nodelen));
}

// No manual page stands in for a missing document unless a test asks for one.
class Lookup : public ScratchDir {
protected:
  // The base's SetUp is replaced by this one and has to be called by name. Nothing is written at
  // the formatter's path, so a lookup that falls through to manual pages finds none.
  void SetUp() override
  {
    ScratchDir::SetUp();
    setenv("KIVO_MAN_COMMAND", path("no-formatter").c_str(), 1);
  }

  fresh_store store;
};

// Three nodes with the middle one's tag-table position moved by a skew.
struct Skewed {
  fixture::Layout layout;
  std::string text;
};

// The text is made after the layout is stored, with one skew for each entry. A skew of 300 records
// Target 300 bytes after its real separator.
Skewed skewed_document(long skew)
{
  std::vector<Node> nodes = fixture::numbered_nodes(3, 3000);
  nodes[1].name = "Target";
  Skewed doc{fixture::lay_out("Preamble\n", nodes), ""};
  doc.text = fixture::document(doc.layout, {0, skew, 0});
  return doc;
}

struct CorrectionCase {
  const char *label;
  long skew;  // recorded position minus the separator's
  bool strict;
  bool found;
  bool stale;
  friend void PrintTo(const CorrectionCase &c, std::ostream *out) { *out << c.label; }
};

class Correction : public ScratchDir, public testing::WithParamInterface<CorrectionCase> {
  fresh_store store;
};

TEST_P(Correction, FindsTheNodeWithinTheWindow)
{
  const CorrectionCase &c = GetParam();
  Skewed doc = skewed_document(c.skew);
  std::string file = write("guide", doc.text);
  strict_node_location_p = c.strict;
  NodePtr node = get(file, "Target");
  // Reset right after the lookup, because a failing ASSERT would leave the variable set for other
  // tests.
  strict_node_location_p = 0;
  ASSERT_EQ(node != nullptr, c.found);
  if (!node)
    return;
  // A node begins at its header line, not at the separator that its tag records.
  EXPECT_EQ(node->contents - kivo_find_file(file.c_str())->contents, doc.layout.headers[1]);
  // The end is the next node's separator, which is not part of the text.
  EXPECT_EQ(node->nodelen, doc.layout.separators[2] - doc.layout.headers[1]);
  EXPECT_EQ((node->flags & NF_TAGS_STALE) != 0, c.stale);
  EXPECT_TRUE(node->flags & NF_TAG_TABLE);
  EXPECT_STREQ(node->nodename, "Target");
}

// The window is not symmetric: a position may lie 1000 bytes after the separator but 998 before
// it. In strict mode a single byte either way is too much.
INSTANTIATE_TEST_SUITE_P(
    Cases, Correction,
    testing::Values(CorrectionCase{"exact", 0, false, true, false},
                    CorrectionCase{"after_by_1000", 1000, false, true, true},
                    CorrectionCase{"after_by_1001", 1001, false, false, false},
                    CorrectionCase{"before_by_998", -998, false, true, true},
                    CorrectionCase{"before_by_999", -999, false, false, false},
                    CorrectionCase{"strict_exact", 0, true, true, false},
                    CorrectionCase{"strict_after_by_1", 1, true, false, false},
                    CorrectionCase{"strict_before_by_1", -1, true, false, false}),
    [](const testing::TestParamInfo<CorrectionCase> &tested) { return std::string(tested.param.label); });

TEST_F(Lookup, SecondLookupTrustsTheVerifiedTag)
{
  Skewed doc = skewed_document(300);
  std::string file = write("guide", doc.text);
  NodePtr first = get(file, "Target");
  ASSERT_TRUE(first);
  TAG *tag = kivo_find_file(file.c_str())->tags[1];
  // The first lookup moved the tag from 300 bytes too far to the real separator and stored the
  // measured length, so the second has nothing to search for.
  EXPECT_EQ(tag->nodestart, doc.layout.separators[1]);
  EXPECT_EQ(tag->nodelen, first->nodelen);
  NodePtr second = get(file, "Target");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->contents, first->contents);
  EXPECT_EQ(second->nodelen, first->nodelen);
  EXPECT_EQ(second->body_start, first->body_start);
}

TEST_F(Lookup, BodyStartsAfterTheHeaderAndOneEmptyLine)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  nodes[0].body = "\n\nBody one.\n";
  nodes[1].body = "Body two.\n";
  std::string file = write("guide", fixture::document(fixture::lay_out("", nodes)));
  NodePtr one = get(file, "N1");
  NodePtr two = get(file, "N2");
  ASSERT_TRUE(one && two);
  // Of the two newlines that open this body one is skipped and one kept. The second body has no
  // empty line, so nothing of it is lost.
  EXPECT_EQ(text_of(one.get()).substr(static_cast<size_t>(one->body_start)), "\nBody one.\n");
  EXPECT_EQ(text_of(two.get()).substr(static_cast<size_t>(two->body_start)), "Body two.\n");
}

TEST_F(Lookup, ScannedFileGivesNodesWithoutCorrection)
{
  std::vector<Node> nodes = fixture::numbered_nodes(3);
  // Form feeds on both sides of the separator byte belong to the separator, so the node still
  // starts at its header.
  nodes[2].separator = "\f\x1f\f\n";
  fixture::Layout layout = fixture::lay_out("Preamble\n", nodes);
  std::string file = write("plain", layout.text);
  NodePtr node = get(file, "N3");
  ASSERT_TRUE(node);
  EXPECT_EQ(text_of(node.get()), layout.text.substr(static_cast<size_t>(layout.headers[2])));
  // Zero flags: without a tag table the position comes from the scan, so it is neither marked as
  // from a table nor stale.
  EXPECT_EQ(node->flags, 0);
}

std::string with_crlf(const std::string &text)
{
  std::string crlf;
  for (char c : text)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

TEST_F(Lookup, CarriageReturnsAreCorrectedFor)
{
  // The reader turns each "\r\n" into "\n", so recorded positions are too large by the number of
  // lines before them. The preamble's one line already puts the first node a byte off, hence
  // NF_TAGS_STALE on all of them.
  std::vector<Node> nodes = fixture::numbered_nodes(4, 100);
  std::string text = with_crlf(fixture::lay_out("Preamble\n", nodes).text);
  // Positions counted in the file as written, carriage returns included.
  std::vector<fixture::Entry> entries;
  size_t at = 0;
  for (const Node &node : nodes) {
    at = text.find('\x1f', at);
    // The increment moves the next search past this separator, which would otherwise be found
    // again.
    entries.push_back({false, node.name, static_cast<long>(at++)});
  }
  std::string file = write("dos", text + with_crlf(fixture::tag_table(entries)));
  for (const Node &wanted : nodes) {
    NodePtr node = get(file, wanted.name.c_str());
    ASSERT_TRUE(node) << wanted.name;
    // "File: doc,  Node: " is 18 characters long.
    EXPECT_EQ(text_of(node.get()).substr(0, 18 + wanted.name.size()),
              "File: doc,  Node: " + wanted.name);
    // Reading one byte past the node is valid, since the text goes on there: with the next
    // separator or, after the last node, the one that opens the tag table.
    EXPECT_EQ(node->contents[node->nodelen], '\x1f');
    EXPECT_EQ(text_of(node.get()).find('\r'), std::string::npos);
    EXPECT_TRUE(node->flags & NF_TAGS_STALE);
  }
}

// Two nodes of several hundred kilobytes each, more than the pieces a file
// is read in, the first cut short by a form feed far into its text.
struct LargeNodesCase {
  const char *label;
  bool tag_table;
  bool crlf;
  friend void PrintTo(const LargeNodesCase &c, std::ostream *out) { *out << c.label; }
};

class LargeNodes : public Lookup, public testing::WithParamInterface<LargeNodesCase> {};

TEST_P(LargeNodes, EndAtTheirFirstFormFeedOrSeparator)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  for (Node &node : nodes) {
    node.body = "\n";
    for (int n = 0; node.body.size() < 700000; n++)
      node.body += "Line " + std::to_string(n) + " of " + node.name + ".\n";
  }
  // The body holds at least 700000 bytes by now, so the index is in range. The change must come
  // before lay_out, which copies the bodies into its text.
  nodes[0].body[600001] = '\f';
  fixture::Layout layout = fixture::lay_out("Preamble\n", nodes);
  // Positions as the text reads once its line ends are converted.
  std::string text = GetParam().crlf ? with_crlf(layout.text) : layout.text;
  if (GetParam().tag_table)
    text += fixture::tag_table(layout.entries);
  std::string file = write("large", text);

  // An ASSERT inside the lambda returns from the lambda alone, so the lines after a failed call
  // still run.
  auto expect_text = [&](const char *name, size_t begin, size_t end) {
    NodePtr node = get(file, name);
    ASSERT_TRUE(node) << name;
    EXPECT_EQ(node->contents - kivo_find_file(file.c_str())->contents, static_cast<long>(begin));
    EXPECT_EQ(node->nodelen, static_cast<long>(end - begin)) << name;
  };
  const size_t first = static_cast<size_t>(layout.headers[0]);
  const size_t second = static_cast<size_t>(layout.headers[1]);
  expect_text("N1", first, layout.text.find('\f', first));
  // Measured in the text read again after it was collected.
  collect_file_buffer_text(kivo_find_file(file.c_str()));
  // The last node ends where the laid-out text does, whether a tag table follows or the file stops
  // there.
  expect_text("N2", second, layout.text.size());
}

INSTANTIATE_TEST_SUITE_P(Reads, LargeNodes,
                         testing::Values(LargeNodesCase{"tag_table", true, false},
                                         LargeNodesCase{"scanned", false, false},
                                         LargeNodesCase{"crlf_line_ends", true, true}),
                         [](const testing::TestParamInfo<LargeNodesCase> &tested) {
                           return std::string(tested.param.label);
                         });

TEST_F(Lookup, AnchorGivesItsNodeWithTheOffset)
{
  std::vector<Node> nodes = fixture::numbered_nodes(3);
  std::string header = fixture::header_line("doc", "N2");
  // 50 bytes after the separator: the two separator bytes, the header line, the rest in the body.
  nodes[1].anchors.push_back({"Mark", 50 - 2 - header.size()});
  nodes[1].anchors.push_back({"Beyond", 0});
  fixture::Layout layout = fixture::lay_out("", nodes);
  // A skew is given for each entry, anchors included. The order is N1, N2, Mark, Beyond, N3, which
  // makes Beyond number 3.
  std::vector<long> skew(layout.entries.size(), 0);
  // "Beyond" recorded inside the next node, past the end of its own.
  skew[3] = layout.separators[2] + 10 - layout.entries[3].position;
  std::string file = write("guide", fixture::document(layout, skew));

  NodePtr mark = get(file, "Mark");
  ASSERT_TRUE(mark);
  EXPECT_STREQ(mark->nodename, "N2");
  // Recorded 50 bytes after the separator; display_pos counts from the header, two bytes later, so
  // it is 48.
  EXPECT_EQ(mark->display_pos, 48u);
  EXPECT_TRUE(mark->flags & NF_ANCHOR);

  NodePtr beyond = get(file, "Beyond");
  ASSERT_TRUE(beyond);
  // A position past the node is pulled back to its last byte, so display_pos stays a valid index
  // into the text.
  EXPECT_EQ(beyond->display_pos, static_cast<unsigned long>(beyond->nodelen - 1));
}

// A header line that starts with another separator byte ends its node at
// once; the anchor after it belongs to that node.
TEST_F(Lookup, NodeCutOffAtItsHeaderIsNotFound)
{
  const std::string top = "\x1f\nFile: doc,  Node: Top\n\nTop text.\n";
  const std::string cut = "\x1f\n\x1fNode: Cut\n\nText.\n";
  const std::string text = top + cut;
  // Mark is recorded three bytes before the end of the text, inside the last line that follows
  // Cut's header.
  std::vector<fixture::Entry> entries = {{false, "Top", 0},
                                         {false, "Cut", static_cast<long>(top.size())},
                                         {true, "Mark", static_cast<long>(text.size() - 3)}};
  std::string file = write("guide", text + fixture::tag_table(entries));
  // Looked up twice because the first attempt may change the tag, and the answer must be the same
  // from a tag already visited.
  for (int lookup = 0; lookup < 2; lookup++) {
    SCOPED_TRACE(lookup);
    EXPECT_FALSE(get(file, "Cut"));
    EXPECT_FALSE(get(file, "Mark"));
  }
  EXPECT_TRUE(get(file, "Top"));
}

TEST_F(Lookup, AnchorBelongsToTheNodeBeforeItWhateverItsName)
{
  // An earlier anchor shares the name of the node that holds "Spot".
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  // Now the name N2 first occurs as an anchor in N1. Going from Spot to its node by name would end
  // up in N1, so the node has to be found by its place in the table.
  nodes[0].anchors.push_back({"N2", 5});
  nodes[1].anchors.push_back({"Spot", 5});
  std::string file = write("guide", fixture::document(fixture::lay_out("", nodes)));
  NodePtr spot = get(file, "Spot");
  ASSERT_TRUE(spot);
  EXPECT_STREQ(spot->nodename, "N2");
  // "File: doc,  " takes 12 characters, so this is the header that opens the node's text and not a
  // later mention.
  EXPECT_EQ(text_of(spot.get()).find("Node: N2"), 12u);
}

TEST_F(Lookup, SplitDocumentNodesAndAnchorsComeFromTheirSubfiles)
{
  // The anchor in the second subfile sits at the same subfile offset as the
  // separator of N3 in the first: only its file tells them apart.
  std::vector<std::vector<Node>> groups = {fixture::numbered_nodes(3, 300, 1),
                                           fixture::numbered_nodes(1, 2000, 4)};
  const std::string preamble = "Preamble of the guide.\n";
  // The document is split twice: this first pass tells where N3's separator falls in its subfile,
  // and the second places the anchor at that same offset.
  fixture::Split probe = fixture::split_document("guide", preamble, groups);
  long n3 = probe.local[2];
  // Where N4's body starts in its subfile: after the preamble, the two separator bytes and the
  // header line. The anchor's place in the body is n3 less this.
  long n4_body = static_cast<long>(preamble.size() + 2 + fixture::header_line("guide", "N4").size());
  groups[1][0].anchors.push_back({"Spot", static_cast<size_t>(n3 - n4_body)});
  fixture::Split split = fixture::split_document("guide", preamble, groups);
  // Guards the set-up: if the two offsets differed, the lookup of Spot below would prove nothing.
  ASSERT_EQ(split.local.back(), n3);
  std::string main = write("guide", split.main);
  for (size_t k = 0; k < split.subfiles.size(); k++)
    write(split.subfile_names[k], split.subfiles[k]);

  for (const fixture::Entry &entry : split.entries) {
    if (entry.anchor)
      continue;
    NodePtr node = get(main, entry.name.c_str());
    ASSERT_TRUE(node) << entry.name;
    EXPECT_STREQ(node->nodename, entry.name.c_str());
    EXPECT_STREQ(node->parent, main.c_str());
    // The mask includes NF_TAGS_STALE, so equality also shows that no position needed correcting.
    EXPECT_EQ(node->flags & (NF_TAG_TABLE | NF_INDIRECT | NF_TAGS_STALE), NF_TAG_TABLE | NF_INDIRECT);
  }
  NodePtr spot = get(main, "Spot");
  ASSERT_TRUE(spot);
  EXPECT_STREQ(spot->nodename, "N4");
  EXPECT_STREQ(spot->filename, path("guide-2").c_str());
  EXPECT_EQ(spot->contents + spot->display_pos, kivo_find_file(path("guide-2").c_str())->contents + n3);
}

TEST_F(Lookup, SubfileNamedOutsideTheDocumentsFolderIsNotRead)
{
  std::vector<std::vector<Node>> groups = {fixture::numbered_nodes(2, 300, 1),
                                           fixture::numbered_nodes(1, 300, 3)};
  fixture::Split split = fixture::split_document("guide", "Preamble.\n", groups);
  ASSERT_EQ(split.subfile_names[0], "guide-1");
  std::string main = split.main;
  // Replaces the nine characters "\nguide-1:" and leaves the rest of the main file alone.
  main.replace(main.find("\nguide-1:"), 9, "\n../outside/guide-1:");
  std::string main_path = write("docs/guide", main);
  // The file does exist where the altered name points, so N1 and N2 are missing because of where
  // it lies, not because it cannot be found.
  write("outside/guide-1", split.subfiles[0]);
  write("docs/guide-2", split.subfiles[1]);

  for (const char *name : {"N1", "N2"})
    EXPECT_FALSE(get(main_path, name)) << name;
  // One refused subfile does not spoil the document: nodes in the others are still found.
  NodePtr last = get(main_path, "N3");
  ASSERT_TRUE(last);
  EXPECT_STREQ(last->filename, path("docs/guide-2").c_str());
}

TEST_F(Lookup, TopIsFoundInAnyOfThreeSpellings)
{
  for (const char *top : {"top", "TOP"}) {
    std::vector<Node> nodes = fixture::numbered_nodes(2);
    nodes[0].name = top;
    nodes[1].name = "other";
    std::string file = write(std::string("doc-") + top, fixture::document(fixture::lay_out("", nodes)));
    // A null name asks for the top node as well.
    for (const char *asked : {static_cast<const char *>(nullptr), "Top", "tOP"}) {
      NodePtr node = get(file, asked);
      ASSERT_TRUE(node) << top;
      EXPECT_STREQ(node->nodename, top);
    }
    // The tolerance for letter case is for Top alone; the node "other" is not found as "Other".
    EXPECT_FALSE(get(file, "Other"));
  }
}

TEST_F(Lookup, StarIsTheWholeFile)
{
  std::string text = "First line\nsecond\n\x1f\nFile: a,  Node: Top\n";
  std::string file = write("whole", text);
  NodePtr node = get(file, "*");
  ASSERT_TRUE(node);
  EXPECT_EQ(text_of(node.get()), text);
  EXPECT_STREQ(node->nodename, "*");
  // The body starts after the first line: "First line" and its newline make 11 bytes. The
  // separator in the text has no effect here.
  EXPECT_EQ(node->body_start, 11);
}

TEST_F(Lookup, FilePartOfTheNameWins)
{
  std::string file = write("guide", fixture::document(fixture::lay_out("", fixture::numbered_nodes(2))));
  NodePtr node = get("elsewhere", ("(" + file + ")N2").c_str());
  ASSERT_TRUE(node);
  EXPECT_STREQ(node->nodename, "N2");
}

TEST_F(Lookup, MissingFileLeavesAMessage)
{
  std::string file = path("nothere");
  EXPECT_FALSE(get(file, "Top"));
  ASSERT_TRUE(kivo_recent_file_error);
  EXPECT_EQ(std::string(kivo_recent_file_error), file + ": " + strerror(ENOENT));
  EXPECT_FALSE(get(file, nullptr));
  // This lookup fails without a message and also clears the one left by the call before it.
  EXPECT_FALSE(get("*manpages*", nullptr));
  EXPECT_EQ(kivo_recent_file_error, nullptr);
}

TEST_F(Lookup, ManualPageStandsInForAMissingDocument)
{
  std::string formatter = write("formatter", "#!/bin/sh\necho \"Manual of $2 ($1)\"\n");
  ASSERT_EQ(chmod(formatter.c_str(), 0755), 0);
  setenv("KIVO_MAN_COMMAND", formatter.c_str(), 1);
  NodePtr page = get(path("nosuchdoc"), nullptr);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->flags & NF_MANPAGE);
  // The script prints its second argument, then its first. The whole path arrives as the page
  // name, and -a shows that no section was given.
  EXPECT_NE(text_of(page.get()).find("Manual of " + path("nosuchdoc") + " (-a)"), std::string::npos)
      << text_of(page.get());
  EXPECT_EQ(kivo_recent_file_error, nullptr);
}

// A file part that names no document is read whole as a manual-page name,
// and one that begins with '(' names a document in its turn. In the names,
// '@' stands for the path of a document with the nodes Top and One.
struct NestedCase {
  const char *asked;
  const char *found;   // null: no node
  const char *failed;  // the name the message gives, when there is no node
};

void PrintTo(const NestedCase &c, std::ostream *os)
{
  *os << c.asked;
}

std::string with_path(std::string text, const std::string &path)
{
  // The search goes on after the inserted path, so an '@' within the path itself is not replaced
  // again.
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + path.size()))
    text.replace(at, 1, path);
  return text;
}

class NestedLookup : public Lookup, public testing::WithParamInterface<NestedCase> {};

TEST_P(NestedLookup, TriesEachFilePartInwards)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  nodes[0].name = "Top";
  nodes[1].name = "One";
  std::string guide = write("guide", fixture::document(fixture::lay_out("", nodes)));
  const NestedCase &c = GetParam();
  NodePtr node = get("elsewhere", with_path(c.asked, guide).c_str());
  if (c.found) {
    ASSERT_TRUE(node);
    EXPECT_STREQ(node->nodename, c.found);
    EXPECT_EQ(std::string(node->filename), guide);
    return;
  }
  EXPECT_FALSE(node);
  ASSERT_TRUE(kivo_recent_file_error);
  // The message names the outermost file part, not the innermost document that was tried last.
  EXPECT_EQ(std::string(kivo_recent_file_error), with_path(c.failed, guide) + ": " + strerror(ENOENT));
}

// In "((@)One)Top" the file part is "(@)One", which names document and node by itself, so the
// outer Top is never used. In "((@))One" the file part "(@)" names no node, which gives the
// document's Top. When the inner node is missing, as with Three, the outer name is not tried
// instead.
INSTANTIATE_TEST_SUITE_P(
    Names, NestedLookup,
    testing::Values(NestedCase{"((@))One", "Top", nullptr}, NestedCase{"((@)One)Top", "One", nullptr},
                    NestedCase{" ( (@)  One ) Top", "One", nullptr},
                    NestedCase{"(((@)))Top", "Top", nullptr}, NestedCase{"((@", "Top", nullptr},
                    NestedCase{"((@)Three)Top", nullptr, "(@)Three"},
                    NestedCase{"(((@-not)))Top", nullptr, "((@-not))"}));

TEST_F(Lookup, DeeplyNestedFilePartsAreFollowedInOnePass)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  nodes[0].name = "Top";
  std::string guide = write("guide", fixture::document(fixture::lay_out("", nodes)));
  const size_t depth = 30000;
  // N2 follows the outermost parentheses, so it belongs to the outermost level and plays no part
  // once an inner level supplies the document.
  auto nested = [&](const std::string &inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')') + "N2";
  };
  // The innermost level names the document alone: its Top.
  NodePtr node = get("elsewhere", nested(guide).c_str());
  ASSERT_TRUE(node);
  EXPECT_STREQ(node->nodename, "Top");

  // The outermost file part is far too long to name any file.
  std::string missing = path("nothere");
  EXPECT_FALSE(get("elsewhere", nested(missing).c_str()));
  ASSERT_TRUE(kivo_recent_file_error);
  // The outermost file part has lost one pair of parentheses, hence depth - 1. Its length gives
  // ENAMETOOLONG where the shorter names above gave ENOENT.
  EXPECT_EQ(std::string(kivo_recent_file_error), std::string(depth - 1, '(') + missing +
                                                     std::string(depth - 1, ')') + ": " +
                                                     strerror(ENAMETOOLONG));
}

TEST_F(Lookup, InnermostNameOfNestedFilePartsIsAManualPage)
{
  std::string formatter = write("formatter", "#!/bin/sh\necho \"Manual of $2 ($1)\"\n");
  ASSERT_EQ(chmod(formatter.c_str(), 0755), 0);
  setenv("KIVO_MAN_COMMAND", formatter.c_str(), 1);
  // The blanks around the inner parts are dropped before the name reaches the formatter, which
  // gets plain "nosuchdoc".
  NodePtr page = get("elsewhere", "(( (nosuchdoc) ))Top");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->flags & NF_MANPAGE);
  EXPECT_NE(text_of(page.get()).find("Manual of nosuchdoc (-a)"), std::string::npos)
      << text_of(page.get());
}

TEST_F(Lookup, NameIsRetriedWithItsLastComponentLowered)
{
  write("guide.kivo", fixture::document(fixture::lay_out("", fixture::numbered_nodes(1))));
  std::string asked = path("Guide");
  NodePtr node = get(asked, "N1");
  ASSERT_TRUE(node);
  FILE_BUFFER *fb = kivo_find_file(asked.c_str());
  ASSERT_TRUE(fb);
  // The buffer keeps the name as asked in filename, while fullpath holds the file that was found,
  // in lower case and with its extension.
  EXPECT_EQ(std::string(fb->filename), asked);
  EXPECT_EQ(std::string(fb->fullpath), path("guide.kivo"));
}

TEST_F(Lookup, ChangedFileIsReadAgainWhileOldNodesStayReadable)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  std::string file = write("guide", fixture::document(fixture::lay_out("", nodes)));
  NodePtr old = get(file, "N1");
  ASSERT_TRUE(old);
  // Copied before the file changes, so the later comparison does not depend on the node's own
  // memory.
  const std::string old_text = text_of(old.get());

  nodes[0].body = "\nRewritten, and longer than before.\n";
  write("guide", fixture::document(fixture::lay_out("", nodes)));
  NodePtr fresh = get(file, "N1");
  ASSERT_TRUE(fresh);
  EXPECT_NE(text_of(fresh.get()).find("Rewritten"), std::string::npos);
  EXPECT_EQ(text_of(old.get()), old_text);
  EXPECT_STREQ(old->nodename, "N1");
  EXPECT_STREQ(old->filename, file.c_str());

  // Same size, later modification time.
  nodes[0].body = "\nRewritten, and longer than b4fore.\n";
  write("guide", fixture::document(fixture::lay_out("", nodes)));
  // "b4fore" is as long as "before", so the size gives nothing away. A time 100 seconds ahead
  // differs from the stored one even where file times are coarse.
  struct timespec later[2] = {{time(nullptr) + 100, 0}, {time(nullptr) + 100, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
  NodePtr again = get(file, "N1");
  ASSERT_TRUE(again);
  EXPECT_NE(text_of(again.get()).find("b4fore"), std::string::npos);
  EXPECT_NE(text_of(fresh.get()).find("before"), std::string::npos);
}

TEST_F(Lookup, FileCheckScopeReadsOneVersionOfTheFile)
{
  std::vector<Node> nodes = fixture::numbered_nodes(2);
  std::string file = write("guide", fixture::document(fixture::lay_out("", nodes)));
  nodes[0].body = "\nRewritten, and longer than before.\n";
  {
    file_check_scope outer;
    ASSERT_TRUE(get(file, "N1"));
    // The new text differs in size, so a lookup outside a scope would notice it at once.
    write("guide", fixture::document(fixture::lay_out("", nodes)));
    {
      file_check_scope inner;
      NodePtr same = get(file, "N1");
      ASSERT_TRUE(same);
      EXPECT_EQ(text_of(same.get()).find("Rewritten"), std::string::npos);
    }
    // The end of the inner scope must not end the outer one: the file is still not compared again.
    NodePtr still = get(file, "N1");
    ASSERT_TRUE(still);
    EXPECT_EQ(text_of(still.get()).find("Rewritten"), std::string::npos);
  }
  // Out of the scope, and in the next one, the file is compared again.
  file_check_scope next;
  NodePtr fresh = get(file, "N1");
  ASSERT_TRUE(fresh);
  EXPECT_NE(text_of(fresh.get()).find("Rewritten"), std::string::npos);
}

TEST_F(Lookup, SubfileRewrittenShorterGivesTheNodeOfItsNewText)
{
  const std::string preamble = "Preamble of the guide.\n";
  std::vector<std::vector<Node>> groups = {fixture::numbered_nodes(2, 100, 1),
                                           fixture::numbered_nodes(1, 3000, 3)};
  fixture::Split split = fixture::split_document("guide", preamble, groups);
  std::string main = write("guide", split.main);
  for (size_t k = 0; k < split.subfiles.size(); k++)
    write(split.subfile_names[k], split.subfiles[k]);
  NodePtr before = get(main, "N3");
  ASSERT_TRUE(before);

  // Only the subfile changes; the main file and its tag table stay as they were.
  groups[1] = fixture::numbered_nodes(1, 10, 3);
  std::string shorter = fixture::split_document("guide", preamble, groups).subfiles[1];
  std::string subfile = write(split.subfile_names[1], shorter);
  struct timespec later[2] = {{time(nullptr) + 100, 0}, {time(nullptr) + 100, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, subfile.c_str(), later, 0), 0);

  NodePtr after = get(main, "N3");
  ASSERT_TRUE(after);
  // The subfile starts with the preamble and two separator bytes, then N3's header, and the node
  // runs from there to the end.
  EXPECT_EQ(text_of(after.get()), shorter.substr(preamble.size() + 2));
}

TEST_F(Lookup, RebuiltTagsLeaveOldNodeNamesReadable)
{
  std::string file = write("guide", fixture::document(fixture::lay_out("", fixture::numbered_nodes(2))));
  NodePtr old = get(file, "N2");
  ASSERT_TRUE(old);
  // Rebuilding replaces the tags, yet the old node's name must stay readable until the node is
  // released.
  build_tags_and_nodes(kivo_find_file(file.c_str()));
  EXPECT_STREQ(old->nodename, "N2");
}

TEST_F(Lookup, CollectedTextIsReadAgain)
{
  std::string file = write("guide", fixture::document(fixture::lay_out("", fixture::numbered_nodes(2))));
  FILE_BUFFER *fb = kivo_find_file(file.c_str());
  ASSERT_TRUE(fb && fb->contents);
  // Drops the text but keeps the buffer and its tags; the next lookup has to load the text again
  // before it can use a position.
  collect_file_buffer_text(fb);
  NodePtr node = get(file, "N2");
  ASSERT_TRUE(node);
  EXPECT_EQ(std::string(node->contents, 14), "File: doc,  No");
}

TEST_F(Lookup, CacheKeepsOneBufferPerFile)
{
  std::string file = write("solo", fixture::document(fixture::lay_out("", fixture::numbered_nodes(1))));
  FILE_BUFFER *fb = kivo_find_file(file.c_str());
  ASSERT_TRUE(fb);
  EXPECT_EQ(kivo_find_file(file.c_str()), fb);
  EXPECT_EQ(kivo_find_file("solo"), fb);  // by the last component of its path
  // Loading directly bypasses the cache and gives a buffer of the caller's own, which is why it is
  // freed at the end of the test.
  FILE_BUFFER *loaded = kivo_load_file(file.c_str());
  ASSERT_TRUE(loaded);
  EXPECT_NE(loaded, fb);
  EXPECT_TRUE(loaded->tags.data());
  int cached = 0;
  // The cached list ends with a null entry, and its data is not null here, since fb is in it.
  for (FILE_BUFFER **entry = kivo_loaded_files.data(); *entry; entry++)
    cached += *entry == loaded;
  EXPECT_EQ(cached, 0);
  free_file_buffer(loaded);
}

}  // namespace
