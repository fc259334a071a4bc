// Reading plain and compressed files, lines and suffixes.
#include "readfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "i18n.h"
#include "temp-dir.h"

namespace {

// Exercises reading documents from disk and the helpers around it: picking a decompressor from the
// first bytes, splitting data into lines and stripping suffixes from names. The ReadFile fixture
// gives each test a scratch folder holding a file called plain, which shell commands compress with
// the real programs, so gzip, xz, bzip2 and lzma must be installed. Failures that end the run are
// checked in child processes by exit status and message. Those messages begin with program_name,
// which this initializer sets before any test runs.
[[maybe_unused]] const bool named = (program_name = "install-kivo", true);

// Must stay longer than 12 bytes, because readfile reports a file of that size as empty.
const char sample[] = "This is a document\nwith two lines and more than thirteen bytes.\n";

class ReadFile : public testing::Test {
 protected:
  void SetUp() override
  {
    // Stops the test when no scratch folder could be made; with an empty dir, path() would name
    // files in the root folder.
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
    write("plain", sample);
  }

  std::string path(const std::string &name) const { return dir + "/" + name; }
  void write(const std::string &name, const std::string &text) const
  {
    // The temporary stream closes at the end of the statement, so the data is on file before a
    // later shell command reads it.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  // Runs a shell command inside the scratch folder.
  void run(const std::string &command) const
  {
    ASSERT_EQ(std::system(("cd '" + dir + "' && " + command).c_str()), 0) << command;
  }

  temp_dir scratch;
  std::string dir;
};

TEST_F(ReadFile, CompressedDataIsRecognisedByItsFirstBytes)
{
  struct {
    const char *program, *suffix;
  } cases[] = {{"gzip", ".gz"}, {"xz", ".xz"}, {"bzip2", ".bz2"}, {"lzma", ".lzma"}};
  for (const auto &c : cases) {
    std::string name = std::string("doc") + c.suffix;
    run(std::string(c.program) + " -c < plain > " + name);
    std::string opened;
    const char *program = nullptr;
    // Named without its suffix: found with it.
    std::string data = readfile(path("doc").c_str(), nullptr, &opened, &program);
    EXPECT_EQ(data, sample) << c.program;
    EXPECT_EQ(opened, path(name));
    EXPECT_STREQ(program, c.program);
    // Removed each round so that the next search for "doc" can find only the file with its own
    // suffix.
    run("rm " + name);
  }
}

TEST_F(ReadFile, SuffixesDoNotDecide)
{
  run("cp plain text.gz && gzip -c < plain > packed");
  // Starts non-null so that the null check below proves readfile cleared it for plain data.
  const char *program = "unset";
  EXPECT_EQ(readfile(path("text.gz").c_str(), nullptr, nullptr, &program), sample);
  EXPECT_EQ(program, nullptr);
  EXPECT_EQ(readfile(path("packed").c_str(), nullptr, nullptr, &program), sample);
  EXPECT_STREQ(program, "gzip");
}

TEST(CompressionProgram, TableOrder)
{
  auto program = [](std::string head) {
    // The function takes no length, so each sample is padded to the full number of bytes it may
    // look at.
    head.resize(magic_check_bytes, 'x');
    const char *p = compression_program_for(reinterpret_cast<const unsigned char *>(head.data()));
    return std::string(p ? p : "none");
  };
  EXPECT_EQ(program("\x1f\x8b"), "gzip");
  // The literal is split because the 7 would otherwise count as part of the hex escape. The
  // explicit length keeps the zero byte, where a plain C string would end.
  EXPECT_EQ(program(std::string("\xfd" "7zXZ\0", 6)), "xz");
  EXPECT_EQ(program("BZh9"), "bzip2");
  EXPECT_EQ(program("BZ0"), "bzip");
  EXPECT_EQ(program("LZIP\x01"), "lzip");
  EXPECT_EQ(program(std::string("abcdefghi\0\0\0\0", 13)), "lzma");
  EXPECT_EQ(program("abcde" + std::string(8, '\xff')), "lzma");
  EXPECT_EQ(program(std::string("\xffLZMA\0", 6)), "lzma");
  EXPECT_EQ(program("BZip"), "none");
  EXPECT_EQ(program("plain text here"), "none");
}

TEST_F(ReadFile, FailuresEndTheRun)
{
  write("short", "twelve bytes");
  EXPECT_EXIT(readfile(path("short").c_str(), nullptr, nullptr, nullptr), testing::ExitedWithCode(1),
              "^install-kivo: .*/short: empty file\n$");
  EXPECT_EXIT(readfile(path("missing").c_str(), nullptr, nullptr, nullptr),
              testing::ExitedWithCode(1), "^install-kivo: No such file or directory for .*/missing\n$");
}

TEST_F(ReadFile, AFailingDecompressorIsFatal)
{
  // A stub gzip that writes part of the data and fails; and none at all.
  run("gzip -c < plain > doc.gz && mkdir bin && printf '#!/bin/sh\\nhead -c 10 plain\\nexit 1\\n' "
      "> bin/gzip && chmod +x bin/gzip");
  std::string doc = path("doc.gz");
  // The statement runs in a child process, so the changed PATH and working folder do not reach
  // later tests. The stub reads plain by a relative name, hence the chdir, and /usr/bin:/bin stay
  // in PATH so that it can find head.
  EXPECT_EXIT(
      {
        setenv("PATH", (path("bin") + ":/usr/bin:/bin").c_str(), 1);
        if (chdir(dir.c_str()) != 0)
          abort();
        readfile(doc.c_str(), nullptr, nullptr, nullptr);
      },
      testing::ExitedWithCode(1), "gzip -cd failed");
  EXPECT_EXIT(
      {
        setenv("PATH", path("nothing").c_str(), 1);
        readfile(doc.c_str(), nullptr, nullptr, nullptr);
      },
      testing::ExitedWithCode(1), "^install-kivo: No such file or directory for gzip -cd </.*doc.gz\n$");
}

TEST(FindLines, CountsAndEndRecord)
{
  struct {
    std::string data;
    int lines;
  } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\nb\n", 2}, {"\n\n", 2}};
  for (const auto &c : cases) {
    int n = -1;
    std::vector<line_data> lines = findlines(c.data.data(), c.data.size(), &n);
    EXPECT_EQ(n, c.lines) << c.data;
    // One record beyond the count closes the list, marked by a null start, and it is there even
    // for empty data.
    ASSERT_EQ(lines.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(lines.back().start, nullptr);
  }
  int n;
  std::string data = "first\n\nthird";
  std::vector<line_data> lines = findlines(data.data(), data.size(), &n);
  EXPECT_EQ(std::string(lines[2].start, lines[2].size), "third");
  // A size leaves out the newline, so an empty line has size 0 but still a record of its own.
  EXPECT_EQ(lines[1].size, 0);
}

TEST(StripKivoSuffix, OneOfEachKind)
{
  // A compression suffix goes first and then a document suffix, at most one of each: foo.kivo.gz
  // loses both, but foo.gz.kivo loses only .kivo. A name that is nothing but a suffix is kept, and
  // letter case matters.
  struct {
    const char *name, *stripped;
  } cases[] = {{"foo.kivo.gz", "foo"}, {"foo.kiv", "foo"}, {".kivo", ".kivo"},
               {"foo.gz.kivo", "foo.gz"}, {"foo.lzma", "foo"}, {"foo.KIVO", "foo.KIVO"},
               {"dir1/foo.kivo.bz2", "dir1/foo"}};
  for (const auto &c : cases)
    EXPECT_EQ(strip_kivo_suffix(c.name), c.stripped) << c.name;
}

}  // namespace
