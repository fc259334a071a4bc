#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "doc.h"
#include "i18n.h"
#include "session-dump.h"
#include "session-error.h"
#include "window.h"

namespace {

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
    char dir[] = "/tmp/kivo-print-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    node_.filename = const_cast<char *>("/docs/guide.kivo");
    node_.nodename = const_cast<char *>("Two");
    node_.contents = text_;
    node_.nodelen = 23;  // the header line and the body, not what follows
  }
  void TearDown() override
  {
    unsetenv("KIVO_PRINT_COMMAND");
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  // Prints the node with KIVO_PRINT_COMMAND set to COMMAND; returns what
  // went to standard error.
  std::string print(const std::string &command)
  {
    setenv("KIVO_PRINT_COMMAND", command.c_str(), 1);
    testing::internal::CaptureStderr();
    print_node(&node_);
    return testing::internal::GetCapturedStderr();
  }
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

TEST_F(PrintNode, ACommandThatReadsNothingDoesNotEndTheReader)
{
  std::string big(1 << 20, 'x');  // far more than a pipe holds
  node_.contents = big.data();
  node_.nodelen = static_cast<long>(big.size());
  EXPECT_EQ(print("true"), "kivo: Printing node (guide.kivo)Two...\nkivo: Done.\n");
}

TEST_F(PrintNode, AFileThatCannotBeMadeIsReported)
{
  std::string err = print(">" + dir_ + "/no/such/dir");
  EXPECT_EQ(err, "kivo: Cannot open pipe to `" + dir_ + "/no/such/dir'.\n");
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
