/*
 * Checks how the directory files found along a search path are merged into one Top node. Each test
 * writes files to a scratch directory, adds their directories to the path and asks for the node,
 * which sets off the merge. The merge happens once and its result stays in the store, so files and
 * path must be in place before the first request. The tests then look at the node's text and at
 * the flags and size of the stored file buffer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dir.h"
#include "fresh-store.h"
#include "scratch-dir.h"
#include "filesys.h"
#include "kivo-utils.h"
#include "nodes.h"

namespace {

// Builds a directory file with a preamble, the \x1f separator line and a single Top node whose
// menu ends with the given entries.
std::string dir_file(const std::string &entries)
{
  return "This is the directory file.\n\x1f\nFile: dir,  Node: Top,  Up: (dir)\n\n"
         "The top of the tree.\n\n* Menu:\n\n" +
         entries;
}

// The text of the merged directory's Top node.
std::string merged_top()
{
  // The smart pointer hands the node to release_node on every way out, including the early return.
  std::unique_ptr<NODE, decltype(&release_node)> node(kivo_get_node(nullptr, nullptr, PN_DEFAULT), release_node);
  if (!node)
    return "(no node)";
  // The text is cut by nodelen, not at a NUL, so exactly the node's own bytes are returned.
  return std::string(node->contents, static_cast<size_t>(node->nodelen));
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
size_t count(const std::string &text, const std::string &part)
{
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    n++;
  return n;
}

// The directory merges once per run: each case starts from a fresh store.
class DirMerge : public ScratchDir {
protected:
  // Takes one or more directories joined by colons, in the order they are to be searched.
  void use_path(const std::string &elements)
  {
    kivo_add_path(elements.c_str(), PATH_APPEND);
  }

  fresh_store store;
};

TEST_F(DirMerge, AppendsEachFurtherFileAfterAnEmptyLine)
{
  write("a/dir", dir_file("Section\n* Alpha: (alpha).     The alpha.\n"));
  // Its later nodes and tag table stay out of the merged menu.
  write("b/dir", dir_file("* Beta: (beta).       The beta.\n\n") +
                     "\x1f\nFile: dir,  Node: Other\n\n* Stray: (stray).\n"
                     "\x1f\nTag Table:\nNode: Top\x7f" "28\n\x1f\nEnd Tag Table\n");
  // A localdir beside dir is merged as well, and its menu is found although "menu" is in lower
  // case.
  write("b/localdir", "\x1f\nFile: localdir,  Node: Top\n\n* menu:\n* Gamma: (gamma).\n");
  use_path(path("a") + ":" + path("b"));

  std::string top = merged_top();
  EXPECT_NE(top.find("* Alpha: (alpha).     The alpha.\n\n* Beta: (beta).       The beta.\n\n"
                     "* Gamma: (gamma).\n"),
            std::string::npos)
      << top;
  EXPECT_EQ(top.find("Stray"), std::string::npos) << top;
  EXPECT_EQ(top.find("Tag Table"), std::string::npos) << top;

  FILE_BUFFER *fb = kivo_find_file("dir");
  ASSERT_TRUE(fb);
  // The merged text exists only in memory, since no single file on disk holds it, so the buffer is
  // marked to be kept. The size recorded in its file status must follow the merged length too.
  EXPECT_TRUE(fb->flags & NF_KEEP_CONTENTS);
  EXPECT_EQ(static_cast<size_t>(fb->file_stat.st_size), fb->filesize);
}

TEST_F(DirMerge, SameFileThroughTwoElementsOrALinkIsMergedOnce)
{
  write("a/dir", dir_file("* Alpha: (alpha).\n"));
  write("b/dir", dir_file("* Beta: (beta).\n"));
  ASSERT_EQ(mkdir(path("c").c_str(), 0755), 0);
  // The link in c leads to the file in b, so five path elements name only two distinct files.
  ASSERT_EQ(symlink(path("b/dir").c_str(), path("c/dir").c_str()), 0);
  use_path(path("a") + ":" + path("b") + ":" + path("a") + ":" + path("c") + ":" + path("b/"));

  std::string top = merged_top();
  EXPECT_EQ(count(top, "* Alpha"), 1u) << top;
  EXPECT_EQ(count(top, "* Beta"), 1u) << top;
  // A second request merges nothing again, and a rewritten file is not read again.
  write("a/dir", dir_file("* Changed: (changed).\n"));
  // The rewritten file would show "Changed" if it were read again; an equal text shows that the
  // first merge is reused.
  EXPECT_EQ(merged_top(), top);
}

TEST_F(DirMerge, FirstFileMayBeCompressedLaterOnesMustBeNamedExactly)
{
  write("a/dir", dir_file("* Alpha: (alpha).\n"));
  // gzip replaces dir with dir.gz, so only the compressed name is left to find. The -n option
  // leaves the name and time out of the output.
  ASSERT_EQ(system(("gzip -n " + path("a/dir")).c_str()), 0);
  write("b/dir", dir_file("* Beta: (beta).\n"));
  write("c/dir", dir_file("* Gamma: (gamma).\n"));
  ASSERT_EQ(system(("gzip -n " + path("c/dir")).c_str()), 0);
  use_path(path("a") + ":" + path("b") + ":" + path("c"));

  std::string top = merged_top();
  EXPECT_NE(top.find("* Alpha: (alpha).\n\n* Beta: (beta).\n"), std::string::npos) << top;
  // c holds only dir.gz. A compressed file is accepted as the first directory file, as in a, but
  // not as a later one.
  EXPECT_EQ(top.find("Gamma"), std::string::npos) << top;
  FILE_BUFFER *fb = kivo_find_file("dir");
  ASSERT_TRUE(fb);
  EXPECT_TRUE(fb->flags & NF_COMPRESSED);
}

// Found under the suffix "/index", the directory file's own path does not
// end in a directory-file name; its merged text must still be kept.
TEST_F(DirMerge, MainFileFoundAsDirIndexKeepsItsMergedMenu)
{
  write("a/dir/index", dir_file("* Alpha: (alpha).\n"));
  write("b/dir", dir_file("* Beta: (beta).\n"));
  use_path(path("a") + ":" + path("b"));

  const std::string expected = "* Menu:\n\n* Alpha: (alpha).\n\n* Beta: (beta).\n\n";
  // The second visit takes the node from the store again; it must neither lose the added entries
  // nor add them twice.
  for (int visit = 0; visit < 2; visit++) {
    std::string top = merged_top();
    ASSERT_NE(top.find("* Menu:"), std::string::npos) << top;
    EXPECT_EQ(top.substr(top.find("* Menu:")), expected) << "visit " << visit;
  }
  FILE_BUFFER *fb = kivo_find_file("dir");
  ASSERT_TRUE(fb);
  EXPECT_EQ(fb->fullpath, path("a/dir/index"));
  EXPECT_TRUE(fb->flags & NF_KEEP_CONTENTS);
}

TEST_F(DirMerge, MainFileWithoutMenuGetsOneAtTheEndOfItsFirstNode)
{
  // Neither node has a menu, so the merge has to make one, and it must go before the separator
  // that starts the second node.
  write("a/dir", "Preamble\n\x1f\nFile: dir,  Node: Top\n\nWelcome.\n"
                 "\x1f\nFile: dir,  Node: Second\n\nMore.\n");
  write("b/dir", dir_file("* Beta: (beta).\n"));
  use_path(path("a") + ":" + path("b"));

  EXPECT_EQ(merged_top(), "File: dir,  Node: Top\n\nWelcome.\n\n* Menu:\n\n* Beta: (beta).\n");
  // The added menu moves the second node further along in the buffer, so this checks that its
  // recorded position moved as well.
  std::unique_ptr<NODE, decltype(&release_node)> second(kivo_get_node("dir", "Second", PN_DEFAULT), release_node);
  ASSERT_TRUE(second);
  EXPECT_EQ(std::string(second->contents, static_cast<size_t>(second->nodelen)),
            "File: dir,  Node: Second\n\nMore.\n");
}

TEST_F(DirMerge, FilesWithoutMenusAddNothing)
{
  write("a/dir", dir_file("* Alpha: (alpha).\n"));
  write("b/dir", "\x1f\nFile: dir,  Node: Top\n\nNo menu here.\n");
  use_path(path("a") + ":" + path("b"));
  // Text equal to the first file's own menu shows that not even an empty line was added for the
  // file without one.
  EXPECT_EQ(merged_top().substr(merged_top().find("* Menu:")), "* Menu:\n\n* Alpha: (alpha).\n");
}

TEST_F(DirMerge, NodeTakenBeforeTheMergeStaysReadable)
{
  std::string main = write("a/dir", dir_file("* Alpha: (alpha).\n"));
  write("b/dir", dir_file("* Beta: (beta).\n"));
  use_path(path("a") + ":" + path("b"));
  // Asked for by its full path, the file is no directory name and is not merged yet.
  std::unique_ptr<NODE, decltype(&release_node)> early(kivo_get_node(main.c_str(), "Top", PN_DEFAULT), release_node);
  ASSERT_TRUE(early);
  // A copy of the text before the merge, to compare with what the node still points to afterwards.
  const std::string before(early->contents, static_cast<size_t>(early->nodelen));
  EXPECT_NE(merged_top().find("Beta"), std::string::npos);
  // The merge gives the buffer new text, so this read relies on the old text staying allocated
  // while an earlier node refers to it.
  EXPECT_EQ(std::string(early->contents, static_cast<size_t>(early->nodelen)), before);
}

TEST(DirFileList, SkipsKnownFilesButNotInodeZero)
{
  fresh_store store;
  struct stat one = {};
  one.st_dev = 7;
  one.st_ino = 42;
  // The first call reports the file as new and remembers it by device and inode; the second finds
  // it known and returns 0.
  EXPECT_EQ(new_dir_file_p(&one), 1);
  EXPECT_EQ(new_dir_file_p(&one), 0);
  struct stat zero = {};
  zero.st_dev = 7;
  // Inode 0 is not taken as an identity, so such files count as new every time and different ones
  // are not mistaken for each other.
  EXPECT_EQ(new_dir_file_p(&zero), 1);
  EXPECT_EQ(new_dir_file_p(&zero), 1);
}

}  // namespace
