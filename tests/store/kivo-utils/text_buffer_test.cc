/*
 * Exercises the two ways a text_buffer grows, and the helper that returns the last component of a
 * path. Plain adders enlarge the buffer to just what is needed, whereas the formatted adder
 * doubles the size and keeps a terminator that off does not count.
 */
#include <gtest/gtest.h>

#include <string>

#include "kivo-utils.h"

TEST(TextBuffer, PlainAddersGrowToTheExactSize)
{
  text_buffer buf;
  text_buffer_init(&buf);
  text_buffer_add_char(&buf, 'x');
  EXPECT_EQ(buf.size, 512u);
  EXPECT_EQ(buf.off, 1u);
  std::string more(600, 'y');
  // One byte is in use, so 601 are needed; that exceeds 512 and becomes the new size.
  EXPECT_EQ(text_buffer_add_string(&buf, more.data(), more.size()), 600u);
  EXPECT_EQ(buf.size, 601u);
  EXPECT_EQ(text_buffer_fill(&buf, 'z', 3), 3u);
  EXPECT_EQ(buf.size, 604u);
  EXPECT_EQ(std::string(buf.base, buf.off), "x" + more + "zzz");
  text_buffer_free(&buf);
}

TEST(TextBuffer, FormattedAdderDoublesAndTerminates)
{
  text_buffer buf;
  text_buffer_init(&buf);
  std::string long_text(1000, 'a');
  EXPECT_EQ(text_buffer_printf(&buf, "%s", long_text.c_str()), 1000u);
  EXPECT_EQ(buf.size, 1024u);
  EXPECT_EQ(buf.off, 1000u);
  EXPECT_EQ(buf.base[1000], '\0');
  EXPECT_EQ(text_buffer_printf(&buf, "-%d", 42), 3u);
  EXPECT_EQ(std::string(buf.base), long_text + "-42");
  text_buffer_free(&buf);

  text_buffer preset;
  text_buffer_init(&preset);
  // A size set before the first allocation is the starting point for doubling: 19 characters and
  // the terminator need 20 bytes, so 16 becomes 32.
  preset.size = 16;
  text_buffer_printf(&preset, "%s", "0123456789abcdefXYZ");
  EXPECT_EQ(preset.size, 32u);
  text_buffer_free(&preset);
}

TEST(FileNames, NonDirectory)
{
  EXPECT_STREQ(filename_non_directory("/usr/share/kivo/dir"), "dir");
  const char *bare = "dir";
  EXPECT_EQ(filename_non_directory(bare), bare);
  EXPECT_STREQ(filename_non_directory("/usr/share/"), "");
}
