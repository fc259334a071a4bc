/*
 * Checks that write_output_file replaces a key file whole or not at all, and leaves no other file
 * in the directory. The failing write runs in a child process, so that its file-size limit and
 * redirected standard error do not affect the test program.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>

#include "i18n.h"
#include "kivo-fixture.h"
#include "kivokey-output.h"
#include "temp-dir.h"

using namespace std::string_literals;

namespace {

// What write_output_file writes for a source holding only "#stop".
const std::string stop_file = "\x01Kiv5.1\0k\x01\x00\x01" "Alfn"s;

class OutputFile : public testing::Test {
protected:
  temp_dir scratch;
  std::string dir;
  sect sections[KEYFILE_SECTION_COUNT];

  void SetUp() override
  {
    program_name = "kivokey";
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
    // The same state as after compiling "#stop": the first section's flag is set, while the second
    // has only its flag byte and does not appear in stop_file.
    sections[0].cur = 1;
    sections[0].data[0] = 1;
    sections[1].cur = 1;
  }

  std::string path(const std::string &name) const { return dir + "/" + name; }

  std::set<std::string> entries() const
  {
    std::set<std::string> names;
    DIR *d = opendir(dir.c_str());
    while (dirent *e = readdir(d))
      if (e->d_name != "."s && e->d_name != ".."s)
        names.insert(e->d_name);
    closedir(d);
    return names;
  }

  void create(const std::string &name, const std::string &text, mode_t mode)
  {
    std::ofstream(path(name), std::ios::binary) << text;
    chmod(path(name).c_str(), mode);
  }

  static mode_t mode_of(const std::string &file)
  {
    struct stat st;
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

TEST_F(OutputFile, ReplacesTheOldFileKeepingItsMode)
{
  // A mode other than the common 0644 shows that it was carried over.
  create("keys.kivo", "old", 0640);
  EXPECT_EQ(write_output_file(path("keys.kivo").c_str(), sections), 1);
  EXPECT_EQ(fixture::read_file(path("keys.kivo")), stop_file);
  EXPECT_EQ(mode_of(path("keys.kivo")), 0640u);
  EXPECT_EQ(entries(), std::set<std::string>{"keys.kivo"});
}

// The write fails part way (the file-size limit is below the file's size):
// the failure is reported and the old file stays whole.
TEST_F(OutputFile, FailedWriteLeavesTheOldFile)
{
  create("keys.kivo", "the old compiled file", 0644);
  int err_pipe[2];
  ASSERT_EQ(pipe(err_pipe), 0);
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(err_pipe[1], STDERR_FILENO);
    // By default this signal would kill the child; ignored, it lets the write fail with an error
    // that can be reported.
    signal(SIGXFSZ, SIG_IGN);
    // Eight bytes is half of the 16-byte file.
    rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The exit status carries the return value, 0 for failure, and _exit skips the test program's
    // own cleanup.
    _exit(write_output_file(path("keys.kivo").c_str(), sections));
  }
  // The read loop below sees the end of the pipe only once every write end is closed, this one
  // included.
  close(err_pipe[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;)
    err.append(buffer, static_cast<size_t>(n));
  close(err_pipe[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(err, "kivokey: error writing to `" + path("keys.kivo") + "' - File too large\n");
  EXPECT_EQ(fixture::read_file(path("keys.kivo")), "the old compiled file");
  EXPECT_EQ(entries(), std::set<std::string>{"keys.kivo"});
}

}  // namespace
