// Replacing a file whole: modes, links, files that cannot be replaced,
// compressors, and failures that must leave the old file as it was.
#include "replace-file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "kivo-fixture.h"
#include "scratch-dir.h"

namespace {

// Fixture whose tests name files relative to the scratch directory. The listing from entries() is
// compared whole, so a temporary file left behind by a replacement fails a test just as a missing
// file does.
class ReplaceFile : public ScratchDir {
protected:
  std::set<std::string> entries() const
  {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
      names.insert(entry.path().filename());
    return names;
  }

  // The mode is set by chmod after the write, so it is exact whatever the umask is.
  void create(const std::string &name, const std::string &text, mode_t mode) const
  {
    write(name, text);
    chmod(path(name).c_str(), mode);
  }

  static mode_t mode_of(const std::string &file)
  {
    struct stat st;
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, so a regular file's 0100640 compares equal to 0640.
    return st.st_mode & 07777;
  }

  replace_status replace(const std::string &name, const std::string &text,
                         const char *compressor = nullptr)
  {
    return replace_file(path(name).c_str(), text, compressor, &error_number);
  }

  // Starts at a value that is no errno, so a test expecting 0 shows that the call stored it.
  int error_number = -1;
};

TEST_F(ReplaceFile, ReplacesTheOldFileKeepingItsMode)
{
  create("keys.kivo", "old", 0640);
  EXPECT_EQ(replace("keys.kivo", "new contents"), replace_ok);
  EXPECT_EQ(fixture::read_file(path("keys.kivo")), "new contents");
  EXPECT_EQ(mode_of(path("keys.kivo")), 0640u);
  EXPECT_EQ(entries(), std::set<std::string>{"keys.kivo"});
}

TEST_F(ReplaceFile, NewFileTakesTheUmask)
{
  // The umask belongs to the whole process, so it is put back straight after the call. A new file
  // gets 0666 without the bits of 027, which is 0640.
  mode_t old_mask = umask(027);
  EXPECT_EQ(replace("new.kivo", "new"), replace_ok);
  umask(old_mask);
  EXPECT_EQ(fixture::read_file(path("new.kivo")), "new");
  EXPECT_EQ(mode_of(path("new.kivo")), 0640u);
}

TEST_F(ReplaceFile, WritesTheFileASymbolicLinkNames)
{
  create("real.kivo", "old", 0600);
  // Both targets are relative, so they are resolved in the scratch directory that holds the links,
  // not in the current directory.
  ASSERT_EQ(symlink("real.kivo", path("link.kivo").c_str()), 0);
  ASSERT_EQ(symlink("made.kivo", path("dangling.kivo").c_str()), 0);
  EXPECT_EQ(replace("link.kivo", "through the link"), replace_ok);
  EXPECT_EQ(replace("dangling.kivo", "made anew"), replace_ok);

  struct stat st;
  ASSERT_EQ(lstat(path("link.kivo").c_str(), &st), 0);
  // Renaming a new file over the link's own name would have left a regular file here and the old
  // text in real.kivo.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(fixture::read_file(path("real.kivo")), "through the link");
  EXPECT_EQ(mode_of(path("real.kivo")), 0600u);
  EXPECT_EQ(fixture::read_file(path("made.kivo")), "made anew");
  EXPECT_EQ(entries(),
            (std::set<std::string>{"real.kivo", "link.kivo", "dangling.kivo", "made.kivo"}));
}

// Every link must see the new contents, so the file is rewritten in place;
// shorter contents leave nothing of the old behind.
TEST_F(ReplaceFile, FileWithOtherLinksIsRewrittenInPlace)
{
  create("dir", "the old contents, longer than the new", 0640);
  ASSERT_EQ(link(path("dir").c_str(), path("other").c_str()), 0);
  struct stat before;
  ASSERT_EQ(stat(path("dir").c_str(), &before), 0);
  EXPECT_EQ(replace("dir", "new contents"), replace_ok);
  struct stat after;
  ASSERT_EQ(stat(path("dir").c_str(), &after), 0);
  // The same inode proves the rewrite in place. A rename would give "dir" a new inode and leave
  // "other" with the old text.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(fixture::read_file(path("other")), "new contents");
  EXPECT_EQ(entries(), (std::set<std::string>{"dir", "other"}));
}

TEST_F(ReplaceFile, CreatingKeepsAFileAlreadyThere)
{
  create("dir", "made by another run", 0644);
  // An existing file counts as success, yet the template is not written over it.
  EXPECT_EQ(create_file(path("dir").c_str(), "template", nullptr, &error_number), replace_ok);
  EXPECT_EQ(fixture::read_file(path("dir")), "made by another run");
  mode_t old_mask = umask(022);
  EXPECT_EQ(create_file(path("new").c_str(), "template", nullptr, &error_number), replace_ok);
  umask(old_mask);
  EXPECT_EQ(fixture::read_file(path("new")), "template");
  EXPECT_EQ(mode_of(path("new")), 0644u);
  EXPECT_EQ(entries(), (std::set<std::string>{"dir", "new"}));
}

// A device is written as it is, and stays the device.
TEST_F(ReplaceFile, DeviceIsWrittenInPlace)
{
  int err = 0;
  EXPECT_EQ(replace_file("/dev/null", "anything", nullptr, &err), replace_ok);
  // Writes to /dev/full fail with ENOSPC, so this reaches the write failure without filling a
  // disk.
  EXPECT_EQ(replace_file("/dev/full", "anything", nullptr, &err), replace_write_failed);
  EXPECT_EQ(err, ENOSPC);
  struct stat st;
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(ReplaceFile, WritesThroughTheCompressor)
{
  create("dir.gz", "old", 0644);
  ASSERT_EQ(replace("dir.gz", "compressed contents\n", "gzip"), replace_ok);
  // A new file is made through it too.
  ASSERT_EQ(create_file(path("new.gz").c_str(), "new contents\n", "gzip", &error_number),
            replace_ok);
  for (const char *name : {"dir.gz", "new.gz"}) {
    // The shell's redirections open the files, so gzip never judges their names; they also make
    // "plain", which is why the listing below includes it.
    std::string command = "gzip -cd < '" + path(name) + "' > '" + path("plain") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << name;
    EXPECT_EQ(fixture::read_file(path("plain")),
              name[0] == 'd' ? "compressed contents\n" : "new contents\n");
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"dir.gz", "new.gz", "plain"}));
}

TEST_F(ReplaceFile, FailedCompressorLeavesTheOldFile)
{
  // The first program starts but exits with failure, which has no errno, hence 0. The second
  // cannot be started at all, and the reason is ENOENT.
  struct {
    const char *compressor;
    replace_status status;
    int error_number;
  } cases[] = {
      {"false", replace_compressor_failed, 0},
      {"no-such-compressor-here", replace_start_failed, ENOENT},
  };
  for (const auto &c : cases) {
    create("dir.gz", "the old file", 0644);
    // The text is longer than the 65536 bytes a Linux pipe holds by default, so it cannot all sit
    // in a pipe that "false" never reads.
    EXPECT_EQ(replace("dir.gz", std::string(100000, 'x'), c.compressor), c.status) << c.compressor;
    EXPECT_EQ(error_number, c.error_number) << c.compressor;
    EXPECT_EQ(fixture::read_file(path("dir.gz")), "the old file") << c.compressor;
    EXPECT_EQ(entries(), std::set<std::string>{"dir.gz"}) << c.compressor;
  }
}

// The write fails part way (the file-size limit is below the file's size).
TEST_F(ReplaceFile, FailedWriteLeavesTheOldFile)
{
  create("dir", "the old file", 0644);
  fflush(nullptr);
  // The limit is set in a child because an unprivileged process cannot raise a lowered hard limit
  // again, and the later tests need to write files.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ would kill the child; with it ignored, a write past the limit
    // fails with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    // The text has 21 bytes, so at most 8 can be written before the failure.
    rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    int err = 0;
    bool failed_so = replace_file(path("dir").c_str(), "more than eight bytes", nullptr, &err)
                         == replace_write_failed
                     && err == EFBIG;
    // A failed expectation in the child would not reach the parent's results, so the exit status
    // carries the answer. _exit also skips the fixture's destructors, which are the parent's to
    // run.
    _exit(failed_so ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fixture::read_file(path("dir")), "the old file");
  EXPECT_EQ(entries(), std::set<std::string>{"dir"});
}

TEST_F(ReplaceFile, MissingDirectoryIsACreateFailure)
{
  EXPECT_EQ(replace("no/such/dir", "text"), replace_create_failed);
  EXPECT_EQ(error_number, ENOENT);
}

}  // namespace
