// A fresh directory for the files of one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "temp-dir.h"

class ScratchDir : public testing::Test {
protected:
  void SetUp() override
  {
    // The member scratch is made with the fixture, before SetUp() runs. If that failed its path is
    // empty, and the fatal assertion keeps the test body from running without a directory.
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
  }
  std::string path(const std::string &name) const { return scratch / name; }
  std::string write(const std::string &name, const std::string &text) const
  {
    std::string where = scratch.write(name, text);
    EXPECT_FALSE(where.empty()) << name;
    return where;
  }

  temp_dir scratch{KIVO_TEST_BINDIR};
  std::string dir;
};
