// The collection of document texts that no window needs: which buffers give
// their text up, and that a collected text is read again when needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fresh-viewer.h"
#include "gc.h"
#include "kivo-fixture.h"
#include "nodes-hooks.h"
#include "scratch-dir.h"
#include "session-history.h"
#include "windows-fixture.h"

namespace {

class FileTexts : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
  }

  // A one-file document of two nodes.
  std::string write_doc(const std::string &name)
  {
    fixture::Node top, other;
    top.name = "Top";
    other.name = "Other";
    return write(name, fixture::document(fixture::lay_out("", {top, other}, name)));
  }

  FILE_BUFFER *loaded(const std::string &name)
  {
    FILE_BUFFER *fb = kivo_find_file(path(name).c_str());
    EXPECT_NE(fb, nullptr) << name;
    return fb;
  }

  // The cached buffer of NAME, found without the lookup that would read a
  // collected text again.
  FILE_BUFFER *cached(const std::string &name) const
  {
    for (FILE_BUFFER **fb = kivo_loaded_files.data(); fb && *fb; fb++)
      if (path(name) == (*fb)->fullpath)
        return *fb;
    return nullptr;
  }

  void show(const std::string &name, const char *nodename)
  {
    NODE *node = kivo_get_node(path(name).c_str(), nodename, PN_VERBATIM);
    ASSERT_NE(node, nullptr);
    kivo_set_node_of_window(1, windows, node);
  }

  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(FileTexts, OnlyTextsThatNoWindowOrHistoryShowsAreCollected)
{
  write_doc("shown");
  write_doc("left");
  write_doc("unused");
  show("left", "Top");
  show("shown", "Other");
  FILE_BUFFER *unused = loaded("unused");
  kivo_gc_file_buffers();
  EXPECT_NE(cached("shown")->contents, nullptr);
  // In the history, though no window shows it now.
  EXPECT_NE(cached("left")->contents, nullptr);
  EXPECT_EQ(unused->contents, nullptr);
  // The buffer, its names and its tags stay; the text comes back on use.
  ASSERT_NE(unused->tags.data(), nullptr);
  NODE *node = kivo_get_node(path("unused").c_str(), "Other", PN_VERBATIM);
  ASSERT_NE(node, nullptr);
  EXPECT_NE(unused->contents, nullptr);
  EXPECT_EQ(std::string(node->contents, 5), "File:");
  release_node(node);
}

TEST_F(FileTexts, AKeptBufferIsNeverCollectedAndACompressedOneOnlyWhenAsked)
{
  write_doc("kept");
  write_doc("packed");
  ASSERT_EQ(system(("gzip -f '" + path("packed") + "'").c_str()), 0);
  FILE_BUFFER *kept = loaded("kept");
  kept->flags |= NF_KEEP_CONTENTS;
  FILE_BUFFER *packed = loaded("packed");
  ASSERT_TRUE(packed->flags & NF_COMPRESSED);

  kivo_gc_file_buffers();
  EXPECT_NE(kept->contents, nullptr);
  EXPECT_NE(packed->contents, nullptr);

  gc_compressed_files = 1;
  kivo_gc_file_buffers();
  EXPECT_NE(kept->contents, nullptr);
  EXPECT_EQ(packed->contents, nullptr);
}

TEST_F(FileTexts, TheSubfileAWindowShowsStaysWhileTheOthersGo)
{
  fixture::Node top, second;
  top.name = "Top";
  second.name = "Second";
  fixture::Split split = fixture::split_document("book", "", {{top}, {second}});
  write("book", split.main);
  write("book-1", split.subfiles[0]);
  write("book-2", split.subfiles[1]);
  release_node(kivo_get_node(path("book").c_str(), "Top", PN_VERBATIM));
  show("book", "Second");
  kivo_gc_file_buffers();
  ASSERT_NE(cached("book-1"), nullptr);
  EXPECT_EQ(cached("book-1")->contents, nullptr);
  EXPECT_NE(cached("book-2")->contents, nullptr);
  // No node's text lies in the main file.
  EXPECT_EQ(cached("book")->contents, nullptr);
  // Read again for the next lookup.
  NODE *again = kivo_get_node(path("book").c_str(), "Top", PN_VERBATIM);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(std::string(again->nodename), "Top");
  release_node(again);
}

}  // namespace
