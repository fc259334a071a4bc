/*
 * Runs print_node on a small hand-made node and compares two results: the text that reached a
 * scratch file and the messages left on standard error. The command travels through the
 * KIVO_PRINT_COMMAND variable, which print() sets just before the call and TearDown removes, so no
 * test inherits another's command. Commands starting with > name a file to write; the others are
 * run by the shell with the node on their standard input. The last test goes through the command
 * table instead of calling print_node itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "doc.h"
#include "i18n.h"
#include "session-dump.h"
#include "session-error.h"
#include "temp-dir.h"
#include "window.h"

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so a check
// against "" would not prove that the file exists.
std::string slurp(const std::string &path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrintNode : public testing::Test {
 protected:
  void SetUp() override
  {
    program_name = "kivo";
    ASSERT_FALSE(scratch_.path().empty());
    dir_ = scratch_.path();
    node_.filename = const_cast<char *>("/docs/guide.kivo");
    // 9 characters of header, 2 newlines and the 12 of "Chapter two." make 23, so the expected
    // output ends without a newline.
    node_.nodename = const_cast<char *>("Two");
    node_.contents = text_;
    node_.nodelen = 23;  // the header line and the body, not what follows
  }
  void TearDown() override
  {
    unsetenv("KIVO_PRINT_COMMAND");
  }
  // Prints the node with KIVO_PRINT_COMMAND set to COMMAND; returns what
  // went to standard error.
  std::string print(const std::string &command)
  {
    setenv("KIVO_PRINT_COMMAND", command.c_str(), 1);
    // Each capture has to be ended before another starts, so the pair stays inside this one call.
    testing::internal::CaptureStderr();
    print_node(&node_);
    return testing::internal::GetCapturedStderr();
  }
  temp_dir scratch_;
  std::string dir_;
  char text_[40] = "Node: Two\n\nChapter two.\n\x1fNode: Three";
  NODE node_;
};

TEST_F(PrintNode, AGreaterThanSignNamesAFile)
{
  std::string err = print(">" + dir_ + "/printed");
  EXPECT_EQ(slurp(dir_ + "/printed"), "Node: Two\n\nChapter two.");
  EXPECT_EQ(err, "kivo: Printing node (guide.kivo)Two...\nkivo: Done.\n");
}

TEST_F(PrintNode, AnyOtherCommandReadsTheTextThroughAPipe)
{
  std::string err = print("tr a-z A-Z > " + dir_ + "/printed");
  EXPECT_EQ(slurp(dir_ + "/printed"), "NODE: TWO\n\nCHAPTER TWO.");
  EXPECT_EQ(err, "kivo: Printing node (guide.kivo)Two...\nkivo: Done.\n");
}

TEST_F(PrintNode, ACommandThatStopsReadingIsReportedAndTheReaderGoesOn)
{
  std::string big(1 << 20, 'x');  // far more than a pipe holds
  // The node only borrows the string's buffer, so big has to outlive each print below.
  node_.contents = big.data();
  node_.nodelen = static_cast<long>(big.size());
  const struct {
    std::string command, read;
  } commands[] = {{"true", ""}, {"head -c 10 > " + dir_ + "/printed", std::string(10, 'x')}};
  for (const auto &c : commands) {
    EXPECT_EQ(print(c.command), "kivo: Printing node (guide.kivo)Two...\nkivo: The print command `" +
                                    c.command + "' stopped reading the node.\n");
    // The first command writes no file, so there is nothing to compare for it.
    if (!c.read.empty()) {
      EXPECT_EQ(slurp(dir_ + "/printed"), c.read);
    }
  }
}

// Both commands drain their input first, so what is reported is the exit status and not a reader
// that stopped early.
TEST_F(PrintNode, ACommandThatFailsIsReportedWithTheFirstLineItWrote)
{
  const struct {
    const char *command, *report;
  } commands[] = {
      {"cat >/dev/null; echo 'no printer' >&2; echo second line >&2; exit 2",
       "failed: no printer"},
      {"cat >/dev/null; exit 1", "failed."},
  };
  for (const auto &c : commands) {
    EXPECT_EQ(print(c.command), std::string("kivo: Printing node (guide.kivo)Two...\n") +
                                    "kivo: The print command `" + c.command + "' " + c.report +
                                    "\n");
  }
  // The shell's own words say the command is not there.
  std::string missing = print("no-such-print-command");
  const std::string reported = "kivo: Printing node (guide.kivo)Two...\n"
                               "kivo: The print command `no-such-print-command' failed: ";
  EXPECT_EQ(missing.compare(0, reported.size(), reported), 0) << missing;
  // The search starts after the reader's own prefix, which already quotes the command; a match has
  // to come from the shell's wording, which differs between shells.
  EXPECT_NE(missing.find("no-such-print-command", reported.size()), std::string::npos) << missing;
}

TEST_F(PrintNode, WhatTheCommandWritesIsNotShown)
{
  std::string err = print("cat > " + dir_ + "/printed; echo chatter; echo more >&2");
  EXPECT_EQ(slurp(dir_ + "/printed"), "Node: Two\n\nChapter two.");
  EXPECT_EQ(err, "kivo: Printing node (guide.kivo)Two...\nkivo: Done.\n");
}

TEST_F(PrintNode, AFileThatCannotBeMadeIsReported)
{
  std::string err = print(">" + dir_ + "/no/such/dir");
  EXPECT_EQ(err, "kivo: Cannot open pipe to `" + dir_ + "/no/such/dir'.\n");
}

TEST_F(PrintNode, AFileThatCannotBeWrittenIsReportedInsteadOfDone)
{
  // Opening /dev/full succeeds and writing to it fails with ENOSPC, so the "Printing node" line
  // still comes first.
  std::string err = print(">/dev/full");
  EXPECT_EQ(err, "kivo: Printing node (guide.kivo)Two...\n"
                 "kivo: Could not write output file `/dev/full': " + std::string(strerror(ENOSPC)) + "\n");
}

TEST_F(PrintNode, TheCommandPrintsTheWindowsNode)
{
  setenv("KIVO_PRINT_COMMAND", (">" + dir_ + "/printed").c_str(), 1);
  WINDOW window;
  window.node = &node_;
  testing::internal::CaptureStderr();
  function_doc_array[kivo_command_code("print-node")].func(&window, 1, 'p');
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(slurp(dir_ + "/printed"), "Node: Two\n\nChapter two.");
}

}  // namespace
