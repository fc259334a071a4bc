// What nodes borrow outlives the buffer's own use of it exactly as long as a
// node that may point into it is held, and no longer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "fresh-store.h"
#include "kivo-fixture.h"
#include "kivo-utils.h"
#include "nodes-storage.h"
#include "nodes.h"
#include "scratch-dir.h"
#include "xalloc.h"

namespace {

// Lets tests give a node back at a chosen moment with reset(). A lookup that finds nothing yields
// an empty pointer, for which unique_ptr never calls this.
struct ReleaseNode {
  void operator()(NODE *node) const { release_node(node); }
};
using NodePtr = std::unique_ptr<NODE, ReleaseNode>;

std::string text_of(const NODE *node)
{
  // The length comes from nodelen, not from a terminator. The result is a copy, so it can still be
  // compared after the node's storage changes.
  return std::string(node->contents, static_cast<size_t>(node->nodelen));
}

char *copy_of_text(const FILE_BUFFER *fb)
{
  // One byte more than filesize takes the closing NUL along. The same text at a new address lets a
  // test tell old storage from new by pointer alone.
  return static_cast<char *>(xmemdup(fb->contents, fb->filesize + 1));
}

// A buffer of three scanned nodes, not in the cache.
struct Buffer {
  // Tests declare the Buffer before their NodePtrs, so the nodes, destroyed in reverse order, are
  // released before the buffer is freed.
  FILE_BUFFER *fb = make_file_buffer();
  Buffer()
  {
    std::string text = fixture::document(fixture::lay_out("", fixture::numbered_nodes(3)));
    fb->filename = xstrdup("/docs/held");
    fb->fullpath = xstrdup("/docs/held");
    fb->contents = static_cast<char *>(xmemdup(text.c_str(), text.size() + 1));
    fb->filesize = text.size();
    // Scans the text, so contents and filesize must be set by now.
    build_tags_and_nodes(fb);
  }
  ~Buffer() { free_file_buffer(fb); }
  Buffer(const Buffer &) = delete;
  Buffer &operator=(const Buffer &) = delete;

  NodePtr node(const char *name) { return NodePtr(kivo_get_node_of_file_buffer(name, fb)); }
  // A new buffer's storage is null, which counts as nothing retired.
  size_t retired() const { return fb->storage ? fb->storage->retired.size() : 0; }
};

TEST(Storage, NamesOfRebuiltTagsWaitForTheNodesThatBorrowThem)
{
  Buffer buffer;
  NodePtr node = buffer.node("N2");
  ASSERT_TRUE(node);
  build_tags_and_nodes(buffer.fb);
  // One block for each of the three old tags: holding N2 alone keeps the names of N1 and N3
  // waiting too.
  EXPECT_EQ(buffer.retired(), 3u);
  EXPECT_STREQ(node->nodename, "N2");
  node.reset();
  EXPECT_EQ(buffer.retired(), 0u);
}

TEST(Storage, WhatNoNodeHoldsIsFreedAtOnce)
{
  Buffer buffer;
  NodePtr released = buffer.node("N1");
  released.reset();
  build_tags_and_nodes(buffer.fb);
  replace_file_buffer_text(buffer.fb, copy_of_text(buffer.fb), buffer.fb->filesize);
  EXPECT_EQ(buffer.retired(), 0u);
}

TEST(Storage, ANodeTakenAfterwardsDoesNotKeepWhatWasRetiredBefore)
{
  Buffer buffer;
  NodePtr old = buffer.node("N3");
  // Copied before the replacement, as the later checks need text that does not depend on the
  // buffer.
  const std::string old_text = text_of(old.get());
  replace_file_buffer_text(buffer.fb, copy_of_text(buffer.fb), buffer.fb->filesize);
  NodePtr fresh = buffer.node("N3");
  ASSERT_TRUE(old && fresh);
  // Both blocks are alive here, so differing addresses show that the fresh node reads the new
  // text.
  EXPECT_NE(fresh->contents, old->contents);
  EXPECT_EQ(text_of(old.get()), old_text);
  // Just the old text waits. The fresh node was taken after its retirement, so releasing the old
  // node frees it while the fresh one is still held.
  EXPECT_EQ(buffer.retired(), 1u);
  old.reset();
  EXPECT_EQ(buffer.retired(), 0u);
  EXPECT_EQ(text_of(fresh.get()), old_text);
}

// Holds taken and released around retirements in either order: a block goes
// once no hold older than its retirement is left.
struct EpochCase {
  const char *label;
  bool release_newer_first;
  // Counts of blocks still waiting after the first and the second release.
  std::vector<size_t> retired_after_each_release;
};

class Epochs : public testing::TestWithParam<EpochCase> {};

TEST_P(Epochs, ABlockGoesWithTheLastHoldThatMaySeeIt)
{
  Buffer buffer;
  // The older hold precedes both retirements, the newer only the second. Releasing the older first
  // frees the first block and leaves 1, then 0. Releasing the newer first frees nothing, as the
  // older may see both: 2, then 0.
  storage_hold older = hold_file_buffer(buffer.fb);
  retire_storage(buffer.fb, xstrdup("seen by the older hold"));
  storage_hold newer = hold_file_buffer(buffer.fb);
  retire_storage(buffer.fb, xstrdup("seen by both"));
  std::vector<size_t> retired;
  release_hold(GetParam().release_newer_first ? newer : older);
  retired.push_back(buffer.retired());
  release_hold(GetParam().release_newer_first ? older : newer);
  retired.push_back(buffer.retired());
  EXPECT_EQ(retired, GetParam().retired_after_each_release);
}

INSTANTIATE_TEST_SUITE_P(Orders, Epochs,
                         testing::Values(EpochCase{"older_first", false, {1, 0}},
                                         EpochCase{"newer_first", true, {2, 0}}),
                         [](const testing::TestParamInfo<EpochCase> &tested) {
                           return std::string(tested.param.label);
                         });

// Files on disk, rewritten while nodes of them are held.
class DroppedFiles : public ScratchDir {
protected:
  fresh_store store;

  // Rewrites FILE with TEXT and a modification time that cannot be the old one.
  void rewrite(const std::string &file, const std::string &text)
  {
    // write() takes a name relative to the scratch directory, so the directory and its slash are
    // cut off.
    write(file.substr(dir.size() + 1), text);
    // Access and modification times both go 100 seconds ahead, so a rewrite moments after the
    // first write still shows a different time.
    struct timespec later[2] = {{time(nullptr) + 100, 0}, {time(nullptr) + 100, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
  }
};

TEST_F(DroppedFiles, ANodeOfADroppedBufferReadsItsOldTextUntilReleased)
{
  std::vector<fixture::Node> nodes = fixture::numbered_nodes(2);
  std::string file = write("guide", fixture::document(fixture::lay_out("", nodes)));
  NodePtr old(kivo_get_node(file.c_str(), "N2", PN_DEFAULT));
  ASSERT_TRUE(old);
  const std::string old_text = text_of(old.get());

  nodes[1].body = "A body rewritten on disk.\n";
  rewrite(file, fixture::document(fixture::lay_out("", nodes)));
  // This lookup notices the changed file and loads it anew while the old node is still held.
  NodePtr fresh(kivo_get_node(file.c_str(), "N2", PN_DEFAULT));
  ASSERT_TRUE(fresh);
  EXPECT_NE(text_of(fresh.get()).find("rewritten"), std::string::npos);
  EXPECT_EQ(text_of(old.get()), old_text);
  EXPECT_STREQ(old->nodename, "N2");
  EXPECT_EQ(std::string(old->filename), file);
}

TEST_F(DroppedFiles, ANodeOfASplitDocumentKeepsBothItsBuffers)
{
  fixture::Split split = fixture::split_document(
      "manual", "Preamble.\n", {fixture::numbered_nodes(2), fixture::numbered_nodes(2, 200, 3)});
  std::string main = write("manual", split.main);
  std::vector<std::string> subfiles;
  for (size_t k = 0; k < split.subfiles.size(); k++)
    subfiles.push_back(write(split.subfile_names[k], split.subfiles[k]));
  // N4 lies in the second subfile, so the node borrows from that subfile's buffer and has the main
  // file as parent.
  NodePtr old(kivo_get_node(main.c_str(), "N4", PN_DEFAULT));
  ASSERT_TRUE(old);
  const std::string old_text = text_of(old.get());

  // The text stays the same; the new modification times alone make both files count as changed.
  rewrite(subfiles[1], split.subfiles[1]);
  rewrite(main, split.main);
  NodePtr fresh(kivo_get_node(main.c_str(), "N4", PN_DEFAULT));
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->contents, old->contents);
  EXPECT_EQ(text_of(old.get()), old_text);
  EXPECT_EQ(std::string(old->filename), subfiles[1]);
  EXPECT_EQ(std::string(old->parent), main);
  EXPECT_STREQ(old->nodename, "N4");
}

TEST_F(DroppedFiles, AWalkKeepsTheTagsOfABufferDroppedUnderIt)
{
  std::string file = write("guide", fixture::document(fixture::lay_out("", fixture::numbered_nodes(3))));
  FILE_BUFFER *fb = kivo_find_file(file.c_str());
  ASSERT_TRUE(fb);
  // The first lookup in the loop drops this buffer; without the hold, the tag array being walked
  // could be freed under it.
  file_buffer_hold walking(fb);
  rewrite(file, fixture::document(fixture::lay_out("", fixture::numbered_nodes(4))));
  std::vector<std::string> names;
  // The array ends with a null pointer, and is itself null when there are no tags.
  for (TAG **tag = fb->tags.data(); tag && *tag; tag++) {
    NodePtr node(kivo_get_node(file.c_str(), (*tag)->nodename, PN_DEFAULT));
    ASSERT_TRUE(node);
    names.push_back((*tag)->nodename);
  }
  // The held buffer's address cannot be reused, so a different pointer means a new buffer. The
  // names stop at N3 although the file now has four nodes, so the walk stayed on the old tags.
  EXPECT_NE(kivo_find_file(file.c_str()), fb);
  EXPECT_EQ(names, (std::vector<std::string>{"N1", "N2", "N3"}));
}

}  // namespace
