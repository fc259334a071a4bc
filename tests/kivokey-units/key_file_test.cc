/*
 * Checks the bytes of whole compiled key files: a head, then a code, two length bytes and the data
 * for each section written, then a tail. Most tests compile a small source and compare the result
 * of file().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compile-source.h"
#include "key.h"

using namespace std::string_literals;

namespace {

// The suffix keeps the closing NUL, making 8 bytes; with the 4 of the tail that is the 12 of an
// empty file.
const std::string head = "\x01Kiv5.1\0"s;
const std::string tail = "Alfn";

TEST(KeyFile, EmptySourceGivesTwelveBytes)
{
  compiled result = compile_source("");
  ASSERT_EQ(result.ok, 1);
  EXPECT_EQ(result.file(), head + tail);
  EXPECT_EQ(result.file().size(), 12u);
}

TEST(KeyFile, StopAloneGivesSixteenBytes)
{
  compiled result = compile_source("#stop\n");
  ASSERT_EQ(result.ok, 1);
  EXPECT_EQ(result.file(), head + "k\x01\x00\x01"s + tail);
}

TEST(KeyFile, SectionsInOrderAndUnusedKeySectionsLeftOut)
{
  compiled result = compile_source("#var\na=b\n#echo-area\n#stop\n");
  ASSERT_EQ(result.ok, 1);
  // Sections follow a fixed order, not the source's, and a key section holding only a clear stop
  // flag is left out.
  EXPECT_EQ(result.file(), head + "e\x01\x00\x01"s + "v\x04\x00" "a\0b\0"s + tail);

  compiled all = compile_source("#var\na=\n#echo-area\n^K echo-area-kill-line\n"
                                "#kivo\n^x\\kr next-line\n");
  ASSERT_EQ(all.ok, 1);
  EXPECT_EQ(all.file(), head + "k\x06\x00\x00\x18\x0b\x01\x00\x00"s +
                            "e\x05\x00\x00\x0b\x28\x00\x5a"s + "v\x03\x00" "a\0\0"s + tail);
}

TEST(KeyFile, LengthEncoding)
{
  // Each length byte carries six bits: 500 = 7 * 64 + 52. A byte of 64 or more is therefore
  // refused.
  EXPECT_EQ(keyfile_length_low(500), 52);
  EXPECT_EQ(keyfile_length_high(500), 7);
  EXPECT_EQ(keyfile_length_low(KEYFILE_LENGTH_MAX), 63);
  EXPECT_EQ(keyfile_length_high(KEYFILE_LENGTH_MAX), 63);
  EXPECT_EQ(keyfile_length_decode(52, 7), 500);
  EXPECT_EQ(keyfile_length_decode(64, 0), -1);
  EXPECT_EQ(keyfile_length_decode(0, 64), -1);
}

TEST(KeyFile, FullSectionIsWrittenWhole)
{
  std::string source;
  // 1 + 123 * 4 + 7 = 500 bytes, the full capacity.
  for (int i = 0; i < 123; i++)
    source += "ab quit\n";
  source += "abcde quit\n";
  compiled result = compile_source(source);
  ASSERT_EQ(result.ok, 1) << result.err;
  std::string file = result.file();
  ASSERT_EQ(file.size(), 12u + 3 + 500);
  EXPECT_EQ(file.substr(8, 3), "k\x34\x07"s);
}

TEST(KeyFile, FailedWriteIsReported)
{
  compiled result = compile_source("x quit\n");
  FILE *full = fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  // Without a buffer the error arises during the write, not at fclose.
  setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(write_kivokey_file(full, result.sections), 0);
  fclose(full);
}

}  // namespace
