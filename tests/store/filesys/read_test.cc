// Reading document files: plain, through each real decompressor, with odd
// file names, a missing decompressor, and CR LF line ends.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "filesys.h"
#include "fresh-store.h"
#include "nodes-hooks.h"
#include "temp-dir.h"

namespace {

// Some hundreds of kilobytes: more than a pipe holds and more than one
// growth step of the text.
std::string large_document()
{
  // The numbers are scrambled so that a lost, repeated or swapped block changes the text: 7919 and
  // 10007 are primes, so the line numbers do not repeat within 10007 nodes, far more than 300000
  // bytes need. Node 1 gets 7919, node 2 gets 15838 - 10007 = 5831.
  std::string text;
  for (int i = 0; text.size() < 300000; i++)
    text += "\x1f\nFile: big,  Node: N" + std::to_string(i) + ",  Up: Top\n\nLine " +
            std::to_string(i * 7919 % 10007) + " of the text.\n";
  return text;
}

// Owns the text and gives it to free(), so a copy of this struct would free it twice; pass it by
// reference. contents() goes by size, which keeps NUL bytes, and needs a text that is not null:
// check that first.
struct read_result {
  char *text = nullptr;
  size_t size = 0;
  // Neither 0 nor 1, so a reader that leaves it unset is noticed.
  int is_compressed = -1;
  ~read_result() { free(text); }
  std::string contents() const { return std::string(text, size); }
};

// The result of stat is not checked, so that a missing file still reaches the reader, which has to
// report the error itself. Use a fresh result for each call: the old text pointer is overwritten
// without being freed.
void read_file(const std::string &path, read_result &result)
{
  struct stat st = {};
  stat(path.c_str(), &st);
  result.text = filesys_read_kivo_file(path.c_str(), &result.size, &st, &result.is_compressed);
}

// Every child has been waited for.
void expect_no_children()
{
  // With WNOHANG, waitpid gives 0 while a child still runs and a process id for one that ended
  // without being waited for. Only -1 with ECHILD means that there are none left.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// Runs COMPRESSOR on PLAIN into PLAIN + SUFFIX.
std::string compress(const std::string &compressor, const std::string &plain,
                     const std::string &suffix)
{
  std::string out = plain + suffix;
  // The single quotes hold as long as the path has no single quote in it. The compressor stands
  // unquoted so that it can bring options along, as "xz --format=lzma" does.
  std::string command = compressor + " -c < '" + plain + "' > '" + out + "'";
  // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
  EXPECT_EQ(system(command.c_str()), 0) << command;
  return out;
}

struct compressed_case {
  const char *compressor;
  const char *suffix;
  friend void PrintTo(const compressed_case &c, std::ostream *out)
  {
    *out << c.compressor << " " << c.suffix;
  }
};

class ReadCompressed : public testing::TestWithParam<compressed_case> {};

TEST_P(ReadCompressed, GivesTheWholeText)
{
  temp_dir dir;
  const std::string text = large_document();
  std::string plain = dir.write("big", text);
  std::string packed = compress(GetParam().compressor, plain, GetParam().suffix);

  read_result result;
  read_file(packed, result);
  ASSERT_NE(result.text, nullptr) << strerror(filesys_error_number);
  EXPECT_EQ(result.is_compressed, 1);
  EXPECT_EQ(result.size, text.size());
  // Compared inside EXPECT_TRUE so that a failure does not print both large texts.
  EXPECT_TRUE(result.contents() == text);
  // The closing NUL is not counted in the size.
  EXPECT_EQ(result.text[result.size], '\0');
  expect_no_children();
}

// The test name is the suffix without its dot, since gtest takes only letters, digits and
// underscores there. The suffix also tells the two gzip cases apart, as names must be unique.
INSTANTIATE_TEST_SUITE_P(Decompressors, ReadCompressed,
                         testing::Values(compressed_case{"gzip", ".gz"},
                                         compressed_case{"gzip", ".z"},
                                         compressed_case{"xz", ".xz"},
                                         compressed_case{"bzip2", ".bz2"},
                                         compressed_case{"xz --format=lzma", ".lzma"},
                                         compressed_case{"lzip", ".lz"}),
                         [](const auto &tested) { return std::string(tested.param.suffix + 1); });

TEST(ReadFile, NameWithShellMetacharactersIsOnlyAName)
{
  temp_dir dir;
  std::string packed = compress("gzip", dir.write("doc", "Text.\n"), ".gz");
  // The file is packed under a plain name and then renamed, because the quotes in this name would
  // break the shell command in compress().
  const std::string odd = dir / "a b 'c' \"d\"; touch made $(touch made2) `touch made3`.gz";
  ASSERT_EQ(rename(packed.c_str(), odd.c_str()), 0);

  // Relative names in the file name would land in the current directory.
  std::string cwd(4096, '\0');
  ASSERT_NE(getcwd(cwd.data(), cwd.size()), nullptr);
  // Should a shell run part of the name, its files land in the temporary directory, where the
  // access checks below look for them.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  read_result result;
  read_file(odd, result);
  // Go back before the result is checked: a failing ASSERT leaves the test at once, and later
  // tests would run in the wrong directory.
  ASSERT_EQ(chdir(cwd.c_str()), 0);

  ASSERT_NE(result.text, nullptr);
  EXPECT_EQ(result.contents(), "Text.\n");
  for (const char *made : {"made", "made2", "made3"})
    EXPECT_NE(access((dir / made).c_str(), F_OK), 0) << made;
  expect_no_children();
}

TEST(ReadFile, MissingDecompressorGivesAnEmptyText)
{
  temp_dir dir;
  // The suffix .Y stands for the program "unyabba", as the table of the Decompressor test shows.
  std::string packed = dir.write("doc.Y", "compressed bytes");
  // No program of that name can be on this PATH.
  std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);
  read_result result;
  read_file(packed, result);
  // Restored ahead of the assertions, so that a failure can't leave later tests without their
  // programs.
  setenv("PATH", saved_path.c_str(), 1);

  // Unlike a missing file, a missing program is no failure to the caller: the text is there, but
  // empty.
  ASSERT_NE(result.text, nullptr);
  EXPECT_EQ(result.size, 0u);
  EXPECT_EQ(result.is_compressed, 1);
  EXPECT_EQ(result.text[0], '\0');
  expect_no_children();
}

TEST(ReadFile, MissingFileFailsWithTheSystemError)
{
  temp_dir dir;
  // One name takes the plain path, the other the path through a decompressor; both must give the
  // same error.
  for (const char *name : {"none", "none.gz"}) {
    read_result result;
    read_file(dir / name, result);
    EXPECT_EQ(result.text, nullptr) << name;
    EXPECT_EQ(filesys_error_number, ENOENT) << name;
  }
  expect_no_children();
}

// A FIFO without a writer would hold a waiting open for ever: the alarm ends
// the test instead.
TEST(ReadFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
  temp_dir dir;
  struct not_regular {
    std::string name;
    int error;
  };
  // Each kind comes with and without .gz, because the check has to come before a decompressor is
  // started as well as before a plain read.
  const not_regular cases[] = {{"fifo", FILESYS_NOT_REGULAR}, {"fifo.gz", FILESYS_NOT_REGULAR},
                               {"folder", EISDIR}, {"folder.gz", EISDIR}};
  for (const not_regular &c : cases) {
    const std::string path = dir / c.name;
    ASSERT_EQ(c.name.starts_with("fifo") ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700),
              0);
    alarm(10);
    read_result result;
    read_file(path, result);
    // Cancels the pending alarm, which would otherwise end the whole test program during a later
    // test.
    alarm(0);
    EXPECT_EQ(result.text, nullptr) << c.name;
    EXPECT_EQ(filesys_error_number, c.error) << c.name;
  }
  EXPECT_STREQ(filesys_error_string("fifo", FILESYS_NOT_REGULAR), "fifo: Not a regular file");
  expect_no_children();
}

TEST(ReadFile, PlainFileShorterThanItsStatusFails)
{
  temp_dir dir;
  std::string path = dir.write("doc", "short");
  struct stat st = {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The status now promises 15 bytes where the file has 5, as if the file had shrunk after stat.
  st.st_size += 10;
  size_t size = 99;
  int compressed = -1;
  // Set to a real error first, so that the 0 below proves that the reader cleared it: the read
  // fails without any system error to report.
  filesys_error_number = EINVAL;
  EXPECT_EQ(filesys_read_kivo_file(path.c_str(), &size, &st, &compressed), nullptr);
  EXPECT_EQ(filesys_error_number, 0);
  EXPECT_EQ(compressed, 0);
}

TEST(ReadFile, CrLfPairsBecomeLfAndALoneCrStays)
{
  temp_dir dir;
  // Three pairs shrink 13 bytes to 10. In CR CR LF only the second CR belongs to a pair, so the
  // first one stays.
  const std::string packed_text = "a\r\nb\rc\r\n\r\r\nd\r";
  const std::string expected = "a\nb\rc\n\r\nd\r";
  for (const std::string &path :
       {dir.write("plain", packed_text), compress("gzip", dir.write("packed", packed_text), ".gz")}) {
    read_result result;
    read_file(path, result);
    ASSERT_NE(result.text, nullptr) << path;
    EXPECT_EQ(result.contents(), expected) << path;
    EXPECT_EQ(result.text[result.size], '\0');
  }
}

TEST(ReadFile, ExpandsImageTags)
{
  temp_dir dir;
  // The NUL bytes are added as single characters because a string literal would end at them. The
  // whole tag gives way to its text attribute, "[A]".
  std::string text = std::string("See ") + '\0' + "\b[image src=\"a.png\" text=\"[A]\"" + '\0' +
                     "\b] here.\r\n";
  read_result result;
  read_file(dir.write("doc", text), result);
  ASSERT_NE(result.text, nullptr);
  EXPECT_EQ(result.contents(), "See [A] here.\n");
}

TEST(Decompressor, SuffixFromTheLastDotOfTheWholeName)
{
  // The last dot is sought in the whole path, so "/usr/kivo.d/guide" has the suffix ".d/guide",
  // which is unknown. A dot at the very start does not count: ".gz" gives null but "dir/.gz" gives
  // gzip. Case matters, as .z and .Z name different programs.
  struct {
    const char *name;
    const char *decompressor;
  } cases[] = {
    {"guide.gz", "gzip -d"},       {"guide.GZ", nullptr},
    {"a.tar.gz", "gzip -d"},       {"/usr/kivo.d/guide", nullptr},
    {".gz", nullptr},              {"dir/.gz", "gzip -d"},
    {"guide.lz", "lzip -d"},       {"guide.xz", "unxz"},
    {"guide.bz2", "bunzip2"},      {"guide.z", "gunzip"},
    {"guide.lzma", "unlzma"},      {"guide.Z", "uncompress"},
    {"guide.Y", "unyabba"},        {"guide", nullptr},
    {"guide.gz.kivo", nullptr},
  };
  for (const auto &c : cases) {
    const char *got = filesys_decompressor_for_file(c.name);
    EXPECT_STREQ(got, c.decompressor) << c.name;
    EXPECT_EQ(compressed_filename_p(c.name), c.decompressor != nullptr) << c.name;
  }
}

TEST(ErrorString, FileNameAndReasonInOneReusedBuffer)
{
  EXPECT_EQ(filesys_error_string("doc", 0), nullptr);
  char *first = filesys_error_string("doc", ENOENT);
  // Compared before the next call, which reuses the buffer and may move it to make room for the
  // long name.
  EXPECT_STREQ(first, (std::string("doc: ") + strerror(ENOENT)).c_str());
  std::string long_name(3000, 'x');
  char *second = filesys_error_string(long_name.c_str(), EACCES);
  EXPECT_STREQ(second, (long_name + ": " + strerror(EACCES)).c_str());
  // The same address comes back, so a caller who needs a message beyond the next call has to copy
  // it.
  EXPECT_EQ(filesys_error_string("doc", EISDIR), second);
}

// The hooks take no argument of the test's own, so they record into globals, which the test resets
// before use.
std::string shown_message;
int messages, unmessages;

void record_message(const char *format, va_list args)
{
  char line[4096];
  vsnprintf(line, sizeof line, format, args);
  shown_message = line;
  messages++;
}

void record_unmessage()
{
  unmessages++;
}

TEST(ReadFile, ProgressMessageOnlyOnceTheWindowsExist)
{
  fresh_store store;
  messages = unmessages = 0;
  temp_dir dir;
  std::string packed = compress("gzip", dir.write("doc", "Text.\n"), ".gz");
  message_in_echo_area_hook = record_message;
  unmessage_in_echo_area_hook = record_unmessage;

  read_result before;
  read_file(packed, before);
  EXPECT_EQ(messages + unmessages, 0);

  kivo_windows_initialized_p = 1;
  read_result after;
  read_file(packed, after);
  read_result missing;
  read_file(dir / "missing.gz", missing);

  // Two reads follow the flag, and the failing one also shows its message and takes it away again.
  EXPECT_EQ(messages, 2);
  EXPECT_EQ(unmessages, 2);
  EXPECT_EQ(shown_message, "gzip -d < " + dir.path() + "/missing.gz...");
}

}  // namespace
