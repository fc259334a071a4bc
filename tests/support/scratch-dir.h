// A fresh directory for the files of one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "kivo-fixture.h"

class ScratchDir : public testing::Test {
protected:
  void SetUp() override
  {
    std::string pattern = std::string(KIVO_TEST_BINDIR) + "/kivo-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
  }
  void TearDown() override
  {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string path(const std::string &name) const { return dir + "/" + name; }
  std::string write(const std::string &name, const std::string &text) const
  {
    std::string where = path(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(where).parent_path(), ignored);
    EXPECT_TRUE(fixture::write_file(where, text)) << where;
    return where;
  }

  std::string dir;
};
