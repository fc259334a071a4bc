/*
 * Builds small documents in memory and checks which tags the library makes of them, either read
 * from a tag table near the document's end or, without one, gathered by scanning the text for
 * separators. Each test wraps its text in a Buffer, whose constructor builds the tags, and then
 * compares names, positions, lengths and file names with hand-worked values or with the layout the
 * fixture recorded while generating the text. Split documents add a step: a table of subfiles
 * turns a tag's position in the whole document into a file and a position in it. The last tests
 * look up nodes by name, through the tag list and directly in text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kivo-fixture.h"
#include "kivo-utils.h"
#include "nodes.h"
#include "search.h"
#include "xalloc.h"

namespace {

using fixture::Entry;
using fixture::Node;

// A buffer holding TEXT as if read from /docs/FULLPATH.
struct Buffer {
  FILE_BUFFER *fb = make_file_buffer();
  explicit Buffer(const std::string &text, const char *fullpath = "/docs/guide")
  {
    // The paths and the text have to be in place before build_tags_and_nodes() runs at the end:
    // tags take fullpath as their filename, and subfile names are resolved against its folder.
    fb->fullpath = xstrdup(fullpath);
    fb->filename = xstrdup(fullpath);
    // The copy takes the terminating NUL along, while filesize counts the text without it.
    fb->contents = static_cast<char *>(xmemdup(text.c_str(), text.size() + 1));
    fb->filesize = text.size();
    build_tags_and_nodes(fb);
  }
  ~Buffer() { free_file_buffer(fb); }
  // Copies the TAG structures but not the strings they point to, so the list is good only while
  // the Buffer lives and its tags are not rebuilt.
  std::vector<TAG> tags() const
  {
    std::vector<TAG> list;
    // A null entry ends the list, and data() itself is null when a document gave no tags; both
    // yield an empty vector.
    for (TAG **tag = fb->tags.data(); tag && *tag; tag++)
      list.push_back(**tag);
    return list;
  }
};

// LENGTHS runs parallel to ENTRIES and is for scanned documents, where node lengths are measured.
// Left empty, it says the tags came from a tag table, whose nodes still carry TAG_LEN_UNVERIFIED;
// the check thus also tells which of the two ways was taken.
void expect_tags(const Buffer &buffer, const std::vector<Entry> &entries,
                 const std::vector<long> &lengths = {})
{
  std::vector<TAG> tags = buffer.tags();
  // Equal sizes keep the indexing below in range. A failure here leaves this function only, and
  // the calling test goes on.
  ASSERT_EQ(tags.size(), entries.size());
  for (size_t i = 0; i < tags.size(); i++) {
    SCOPED_TRACE(entries[i].name);
    EXPECT_STREQ(tags[i].nodename, entries[i].name.c_str());
    EXPECT_EQ(tags[i].nodestart, entries[i].position);
    EXPECT_STREQ(tags[i].filename, buffer.fb->fullpath);
    if (entries[i].anchor)
      EXPECT_EQ(tags[i].nodelen, TAG_LEN_ANCHOR);
    else if (lengths.empty())
      EXPECT_EQ(tags[i].nodelen, TAG_LEN_UNVERIFIED);
    else
      EXPECT_EQ(tags[i].nodelen, lengths[i]);
  }
}

// The anchor on the middle node gives the table an entry of the other kind beside its plain nodes.
std::vector<Node> nodes_with_anchor()
{
  std::vector<Node> nodes = fixture::numbered_nodes(3);
  nodes[1].anchors.push_back({"Mark", 30});
  return nodes;
}

struct MarkerCase {
  const char *label;
  fixture::Markers markers;
  // googletest finds this by argument-dependent lookup and prints the label in place of the
  // structure's raw bytes.
  friend void PrintTo(const MarkerCase &c, std::ostream *out) { *out << c.label; }
};

class TagTableMarkers : public testing::TestWithParam<MarkerCase> {};

TEST_P(TagTableMarkers, GiveTheNodesAndAnchorsAtTheirPositions)
{
  fixture::Layout layout = fixture::lay_out("Preamble.\n", nodes_with_anchor());
  Buffer buffer(fixture::document(layout, {}, GetParam().markers));
  // Masking both flags checks two things at once: a table was found, and it was not taken for that
  // of a split document.
  EXPECT_EQ(buffer.fb->flags & (NF_TAG_TABLE | NF_INDIRECT), NF_TAG_TABLE);
  expect_tags(buffer, layout.entries);
}

// The lambda at the end makes the labels part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagTableMarkers,
    testing::Values(MarkerCase{"as_written", {}},
                    MarkerCase{"lower_case",
                               {"tag table:", "(indirect)", "end tag table", "node:", "ref:",
                                "indirect:"}},
                    MarkerCase{"mixed_case",
                               {"TAG table:", "(INDIRECT)", "END tag TABLE", "NODE:", "REF:",
                                "INDIRECT:"}}),
    [](const testing::TestParamInfo<MarkerCase> &tested) { return std::string(tested.param.label); });

TEST(TagTable, EntryLineGivesNameAndPosition)
{
  // The literal is broken after \x7f because a hex escape takes in every hex digit that follows,
  // here those of 123. The whole text is 80 bytes, so position 123 lies past its end: the table's
  // number is taken as it stands. The blank before 45 is passed over.
  Buffer buffer("\x1f\nFile: a,  Node: Top\n\n\x1f\nTag Table:\nNode: Top\x7f" "123\n"
                "Ref: Spot\x7f 45\n\x1f\nEnd Tag Table\n");
  expect_tags(buffer, {{false, "Top", 123}, {true, "Spot", 45}});
}

TEST(TagTable, TooFarFromTheEndIsScannedInstead)
{
  fixture::Layout layout = fixture::lay_out("", fixture::numbered_nodes(2));
  // The closing marker with its newlines takes 15 bytes, so its match starts 1015 bytes before the
  // end, beyond the 1000 that are looked at.
  std::string text = fixture::document(layout) + std::string(1000, '\n');
  Buffer buffer(text);
  EXPECT_FALSE(buffer.fb->flags & NF_TAG_TABLE);
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].nodestart, layout.separators[0]);
  EXPECT_EQ(tags[1].nodestart, layout.separators[1]);
  // A measured length, unlike TAG_LEN_UNVERIFIED, shows that the node was scanned.
  EXPECT_GT(tags[0].nodelen, 0);
}

TEST(TagTable, EndWithinTheLastThousandBytesIsFound)
{
  fixture::Layout layout = fixture::lay_out("", fixture::numbered_nodes(2));
  // The "\nEnd Tag Table" match then starts exactly 1000 bytes before the end.
  std::string text = fixture::document(layout) + std::string(1000 - 15, '\n');
  Buffer buffer(text);
  EXPECT_TRUE(buffer.fb->flags & NF_TAG_TABLE);
  expect_tags(buffer, layout.entries);
}

TEST(TagTable, NameEndsAtTheDelOfItsOwnLine)
{
  // The first entry has no DEL: it is skipped without taking the next line into its name.
  Buffer buffer("\x1f\nFile: a,  Node: Top\n\n\x1f\nTag Table:\nNode: Foo\nNode: Bar\x7f" "10\n"
                "\x1f\nEnd Tag Table\n");
  // Were the DEL looked for beyond the line's end, the first name would come out as "Foo\nNode:
  // Bar".
  expect_tags(buffer, {{false, "Bar", 10}});
}

TEST(TagTable, LineWithoutLabelEndsTheTable)
{
  // Entry B is well formed but comes after the stray line, so it is not read. Compare the test
  // above, where a line that has its label but lacks the DEL costs only itself.
  Buffer buffer("\x1f\nFile: a,  Node: Top\n\n\x1f\nTag Table:\nNode: A\x7f" "1\nstray\n"
                "Node: B\x7f" "2\n\x1f\nEnd Tag Table\n");
  expect_tags(buffer, {{false, "A", 1}});
}

TEST(TagTable, RebuildingReplacesTheTags)
{
  fixture::Layout layout = fixture::lay_out("", fixture::numbered_nodes(2));
  Buffer buffer(fixture::document(layout));
  // The constructor has already built the tags once; a second build that appended would leave four
  // tags instead of two.
  build_tags_and_nodes(buffer.fb);
  expect_tags(buffer, layout.entries);
}

// The arithmetic of the split-document table: subfiles from 100 and 900, a
// main-file preamble of 40 bytes.
std::string indirect_main(long position)
{
  // 39 letters and a newline make the 40 bytes that the expected positions below add to each
  // offset within a subfile.
  std::string preamble(39, 'p');
  preamble += '\n';
  return preamble + "\x1f\nIndirect:\nguide-1: 100\nguide-2: 900\n\x1f\nTag Table:\n(Indirect)\n"
                    "Node: Top\x7f" "100\nNode: Far\x7f" "950\nNode: Last\x7f" +
         std::to_string(position) + "\n\x1f\nEnd Tag Table\n";
}

TEST(IndirectTable, MovesPositionsIntoTheirSubfiles)
{
  Buffer buffer(indirect_main(1900), "/docs/guide.kivo");
  EXPECT_EQ(buffer.fb->flags & (NF_TAG_TABLE | NF_INDIRECT), NF_TAG_TABLE | NF_INDIRECT);
  ASSERT_TRUE(buffer.fb->subfiles);
  // Subfile names replace the last component of the main file's path, extension included.
  EXPECT_STREQ(buffer.fb->subfiles[0], "/docs/guide-1");
  EXPECT_STREQ(buffer.fb->subfiles[1], "/docs/guide-2");
  EXPECT_EQ(buffer.fb->subfiles[2], nullptr);
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 3u);
  // Compares addresses, not text: the tag shares the string held in the subfile list.
  EXPECT_EQ(tags[0].filename, buffer.fb->subfiles[0]);
  // A position becomes its distance from the subfile's start plus the preamble: 100 - 100 + 40 =
  // 40, then 950 - 900 + 40 = 90, and 1900 - 900 + 40 = 1040.
  EXPECT_EQ(tags[0].nodestart, 40);
  EXPECT_EQ(tags[1].filename, buffer.fb->subfiles[1]);
  EXPECT_EQ(tags[1].nodestart, 90);
  EXPECT_EQ(tags[2].nodestart, 1040);
}

// A subfile lives in its document's folder: a name that may lead out of it
// keeps its place in the table, so that the other subfiles' positions hold,
// but no path, and its nodes are dropped.
TEST(IndirectTable, SubfileNamedOutsideTheFolderIsRefused)
{
  // Two dots count only as a whole path component, so "..guide-1" and "guide..1" are ordinary
  // names. "parts/../guide-1" is refused although it would end up back in the folder: the name is
  // judged by its components, not by where it leads.
  const struct {
    const char *name;
    const char *path;  // null: refused
  } cases[] = {
      {"guide-1", "/docs/guide-1"},
      {"parts/guide-1", "/docs/parts/guide-1"},
      {"..guide-1", "/docs/..guide-1"},
      {"guide..1", "/docs/guide..1"},
      {"../outside/guide-1", nullptr},
      {"parts/../../guide-1", nullptr},
      {"parts/../guide-1", nullptr},
      {"parts/..", nullptr},
      {"..", nullptr},
      {"/etc/guide-1", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = indirect_main(1900);
    // Replaces the first match, which is the entry in the subfile table. A name of another length
    // moves nothing that counts, as the preamble ends before it.
    text.replace(text.find("guide-1"), 7, c.name);
    Buffer buffer(text, "/docs/guide.kivo");
    EXPECT_TRUE(buffer.fb->flags & NF_INDIRECT);
    std::vector<std::string> paths;
    for (char **subfile = buffer.fb->subfiles; *subfile; subfile++)
      paths.emplace_back(*subfile);
    std::vector<TAG> tags = buffer.tags();
    std::vector<std::string> names;
    for (const TAG &tag : tags)
      names.emplace_back(tag.nodename);
    if (c.path) {
      EXPECT_EQ(paths, (std::vector<std::string>{c.path, "/docs/guide-2"}));
      EXPECT_EQ(names, (std::vector<std::string>{"Top", "Far", "Last"}));
    } else {
      // Only Top, at 100, lies in the refused subfile. Far and Last start from 900 and stay.
      EXPECT_EQ(paths, std::vector<std::string>{"/docs/guide-2"});
      EXPECT_EQ(names, (std::vector<std::string>{"Far", "Last"}));
    }
    // The loop variable must be a reference, since its address tells whether this is the first
    // tag. That is Top, the one tag in the tested subfile, when the name is accepted.
    for (const TAG &tag : tags)
      EXPECT_STREQ(tag.filename, c.path && &tag == &tags[0] ? c.path : "/docs/guide-2");
  }
}

TEST(IndirectTable, TagBeforeTheFirstSubfileDropsEveryTag)
{
  // Also after a tag of a refused subfile, dropped on its own.
  for (const char *first_subfile : {"guide-1", "../guide-1"}) {
    SCOPED_TRACE(first_subfile);
    // 99 lies before the first subfile's start at 100, so no subfile holds it. This one tag voids
    // the whole table, including Top and Far, which would fit.
    std::string text = indirect_main(99);
    text.replace(text.find("guide-1"), 7, first_subfile);
    Buffer buffer(text);
    EXPECT_TRUE(buffer.fb->flags & NF_TAG_TABLE);
    EXPECT_FALSE(buffer.fb->flags & NF_INDIRECT);
    EXPECT_EQ(buffer.fb->tags.data(), nullptr);
    EXPECT_EQ(buffer.fb->subfiles, nullptr);
  }
}

// A subfile starting at byte 0 behind a preamble of 2 bytes: a position near
// the largest long moves past it once the preamble is added.
TEST(IndirectTable, PositionThatDoesNotFitIsSkipped)
{
  constexpr long largest = std::numeric_limits<long>::max();
  // With 2 bytes added, Edge lands exactly on the largest long, Past goes over it by one and Huge
  // by two, while Small becomes 7. Huge comes first and Small last to show that a skipped entry
  // does not end the reading.
  const struct {
    const char *name;
    long position;
  } entries[] = {{"Huge", largest}, {"Edge", largest - 2}, {"Past", largest - 1}, {"Small", 5}};
  std::string table;
  for (const auto &entry : entries)
    table += std::string("Node: ") + entry.name + "\x7f" + std::to_string(entry.position) + "\n";
  Buffer buffer("P\n\x1f\nIndirect:\nd-1: 0\n\x1f\nTag Table:\n(Indirect)\n" + table +
                "\x1f\nEnd Tag Table\n", "/docs/d");
  EXPECT_TRUE(buffer.fb->flags & NF_INDIRECT);
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_STREQ(tags[0].nodename, "Edge");
  EXPECT_EQ(tags[0].nodestart, largest);
  EXPECT_STREQ(tags[1].nodename, "Small");
  EXPECT_EQ(tags[1].nodestart, 7);
  EXPECT_EQ(tags[1].filename, buffer.fb->subfiles[0]);
}

// Subfiles listed out of order: a tag goes to the subfile before the first
// one in the list that starts past it.
TEST(IndirectTable, SubfilesOutOfOrderAreTakenInTheirListOrder)
{
  Buffer buffer("P\n\x1f\nIndirect:\nd-1: 100\nd-2: 900\nd-3: 500\nd-4: 950\n\x1f\n"
                "Tag Table:\n(Indirect)\nNode: A\x7f" "150\nNode: B\x7f" "600\nNode: C\x7f"
                "920\nNode: D\x7f" "960\n\x1f\nEnd Tag Table\n",
                "/docs/d");
  ASSERT_TRUE(buffer.fb->flags & NF_INDIRECT);
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 4u);
  // For A (150) and B (600) the first later start is 900, so both go to d-1. C (920) passes 900
  // and 500 and stops at 950, which gives d-3: 920 - 500 + 2 = 422. D (960) passes them all and
  // takes the last. Nothing can reach d-2, because a position of 900 or more is also past 500.
  const struct {
    int subfile;
    long nodestart;
  } expected[] = {{0, 50 + 2}, {0, 500 + 2}, {2, 420 + 2}, {3, 10 + 2}};
  for (size_t i = 0; i < tags.size(); i++) {
    SCOPED_TRACE(tags[i].nodename);
    EXPECT_EQ(tags[i].filename, buffer.fb->subfiles[expected[i].subfile]);
    EXPECT_EQ(tags[i].nodestart, expected[i].nodestart);
  }
}

TEST(IndirectTable, WithoutSubfileTableGivesNoTags)
{
  for (const char *subfiles : {"", "\x1f\nIndirect:\n\n"}) {
    SCOPED_TRACE(subfiles);
    Buffer buffer(std::string("Preamble\n") + subfiles +
                  "\x1f\nTag Table:\n(Indirect)\nNode: Top\x7f" "300\n\x1f\nEnd Tag Table\n");
    // The table still counts as found, though none of its entries can be placed in a file.
    EXPECT_TRUE(buffer.fb->flags & NF_TAG_TABLE);
    EXPECT_EQ(buffer.fb->tags.data(), nullptr);
  }
}

TEST(IndirectTable, GeneratedDocumentPointsAtEachSeparator)
{
  std::vector<std::vector<Node>> groups = {fixture::numbered_nodes(3, 300, 1),
                                           fixture::numbered_nodes(4, 500, 4)};
  groups[1][2].anchors.push_back({"Spot", 77});
  fixture::Split split = fixture::split_document("guide", "Preamble of the guide.\n", groups);
  Buffer buffer(split.main, "/docs/guide");
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), split.entries.size());
  for (size_t i = 0; i < tags.size(); i++) {
    SCOPED_TRACE(split.entries[i].name);
    EXPECT_STREQ(tags[i].filename, ("/docs/" + split.subfile_names[split.subfile_of[i]]).c_str());
    EXPECT_EQ(tags[i].nodestart, split.local[i]);
    const std::string &subfile = split.subfiles[split.subfile_of[i]];
    // A node's position indexes its separator in the subfile's own text. An anchor points into a
    // node's text, so no separator is expected there.
    if (!split.entries[i].anchor) {
      EXPECT_EQ(subfile[static_cast<size_t>(tags[i].nodestart)], '\x1f');
    }
  }
}

TEST(Scanning, RecognisesEveryFormOfSeparator)
{
  std::vector<Node> nodes = fixture::numbered_nodes(4);
  nodes[0].separator = "\x1f\n";
  nodes[1].separator = "\x1f\f\n";
  nodes[2].separator = "\f\x1f\n";
  nodes[3].separator = "\f\x1f\f\n";
  fixture::Layout layout = fixture::lay_out("Preamble\n", nodes);
  // Takes the bare layout, without the tag table that fixture::document() adds, so that the text
  // has to be scanned.
  Buffer buffer(layout.text);
  EXPECT_FALSE(buffer.fb->flags & NF_TAG_TABLE);
  std::vector<long> lengths;
  for (size_t i = 0; i < nodes.size(); i++) {
    // A scanned length runs from the header, after the separator, to the next separator or to the
    // end of the text, whereas nodestart is the position of the separator itself.
    long end = i + 1 < nodes.size() ? layout.separators[i + 1] : static_cast<long>(layout.text.size());
    lengths.push_back(end - layout.headers[i]);
  }
  expect_tags(buffer, layout.entries, lengths);
}

TEST(Scanning, FormFeedEndsANodeAndOtherHeadersAreSkipped)
{
  // The lone "Tag Table:" has no end marker, so it is no table, just a separator whose header
  // names no node. A "Ref:" header, by contrast, gives an anchor tag.
  std::string text = "\x1f\nFile: a,  Node: Top,  Next: B\n\nabc\fdef\n"
                     "\x1f\nTag Table:\n"
                     "\x1f\nFile: a,  Ref: Spot\n";
  Buffer buffer(text);
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_STREQ(tags[0].nodename, "Top");
  // 34 bytes, counted from the header up to the form feed; "def" is left out.
  EXPECT_EQ(tags[0].nodelen, static_cast<long>(strlen("File: a,  Node: Top,  Next: B\n\nabc")));
  EXPECT_STREQ(tags[1].nodename, "Spot");
  EXPECT_EQ(tags[1].nodelen, TAG_LEN_ANCHOR);
}

TEST(Scanning, NodeCutOffAtItsHeaderIsSkipped)
{
  // In the second and third pieces the byte right after the separator's newline already ends the
  // node, before its label can be read.
  Buffer buffer("\x1f\nFile: a,  Node: Top\n\nText.\n"
                "\x1f\n\x1fNode: Cut\n\nText.\n"
                "\x1f\n\fNode: Fed\n\nText.\n");
  std::vector<TAG> tags = buffer.tags();
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_STREQ(tags[0].nodename, "Top");
}

TEST(TagIndex, FindsTheFirstTagOfANameInAnyOrderOfLookups)
{
  Buffer buffer("\x1f\nFile: a,  Node: Top\n\nText.\n"
                "\x1f\nFile: a,  Node: Again\n\nText.\n"
                "\x1f\nFile: a,  Node: Top\n\nText.\n"
                "\x1f\nFile: a,  Node: Topic\n\nText.\n"
                "\x1f\nFile: a,  Node: Again\n\nText.\n");
  // The list's own pointers, not copies, because the lookups are compared by address.
  TAG **tags = buffer.fb->tags.data();
  ASSERT_EQ(buffer.tags().size(), 5u);
  // In list order, as a dump walks, then backwards and in between.
  const std::vector<std::pair<const char *, TAG *>> lookups = {
      {"Top", tags[0]},   {"Again", tags[1]}, {"Top", tags[0]},  {"Topic", tags[3]},
      {"Again", tags[1]}, {"Topic", tags[3]}, {"Again", tags[1]}, {"Top", tags[0]},
      {"To", nullptr},    {"Again", tags[1]}, {"Top", tags[0]},   {"", nullptr}};
  // Earlier lookups must not sway later ones. The third asks for "Top" just after tags[1] was
  // found; going on from there would reach tags[2], also named Top, yet the first tag is wanted.
  // "To" is a mere prefix and matches nothing.
  for (const auto &[name, tag] : lookups)
    EXPECT_EQ(first_tag_named(buffer.fb, name), tag) << name;
}

TEST(FindNode, NeedsTheWholeNameAfterTheLabel)
{
  // "Topics" comes first to catch a match on a prefix, and the second label is in lower case to
  // show that case does not matter there.
  std::string text = "\x1f\nFile: a,  Node: Topics\n\n\x1f\nFile: a,  node: Top,  Up: (dir)\n";
  SEARCH_BINDING range{text.data(), 0, static_cast<long>(text.size())};
  // The result is the position of the separator, not of the header after it.
  EXPECT_EQ(find_node_in_binding("Top", &range), static_cast<long>(text.find("\x1f\nFile: a,  node")));
  EXPECT_EQ(find_node_in_binding("Topic", &range), -1);
}

TEST(FindNode, HeaderNamesTheNodeAfterItsNodeLabelOnly)
{
  // The last case shows that the header is a single line: a label on the next line does not count.
  // For "Ch. 1" the default measure stops at the period and finds "Ch", while PN_HEADER reads on
  // to the comma.
  struct Case {
    const char *header, *nodename;
    int flag;
    bool names;
  } cases[] = {
      {"File: a,  Node: Top,  Next: B\n", "Top", PN_DEFAULT, true},
      {"File: a,  NODE:\tTop\n", "Top", PN_DEFAULT, true},
      // A period before a blank ends a name unless the header's own measure is asked for.
      {"File: a,  Node: Ch. 1,  Next: B\n", "Ch. 1", PN_HEADER, true},
      {"File: a,  Node: Ch. 1,  Next: B\n", "Ch. 1", PN_DEFAULT, false},
      {"File: a,  Node: Ch. 1,  Next: B\n", "Ch", PN_DEFAULT, true},
      {"File: a,  Node: Topics\n", "Top", PN_HEADER, false},
      {"File: a,  Ref: Spot\n", "Spot", PN_DEFAULT, false},
      {"File: a\nNode: Top\n", "Top", PN_DEFAULT, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(header_names_node(c.header, c.nodename, c.flag), c.names)
        << c.header << " / " << c.nodename << " / mode " << c.flag;
}

}  // namespace
