/*
 * Feeds a source string to compile() through a memory stream, keeping its result, messages and
 * sections, which the accessors then turn into strings that tests can compare.
 */
#include "compile-source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "i18n.h"
#include "kivokey-compile.h"

compiled compile_source(std::string_view source)
{
  program_name = "kivokey";
  compiled result;
  FILE *in = fmemopen(const_cast<char *>(source.data()), source.size(), "r");
  EXPECT_NE(in, nullptr);
  testing::internal::CaptureStderr();
  result.ok = compile(in, "SRC", result.sections);
  result.err = testing::internal::GetCapturedStderr();
  fclose(in);
  return result;
}

std::string compiled::data(sect_e which) const
{
  const sect &s = sections[static_cast<int>(which)];
  // The length is passed because stored sections contain NUL bytes.
  return std::string(reinterpret_cast<const char *>(s.data), s.cur);
}

std::string compiled::file()
{
  char *bytes = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&bytes, &size);
  EXPECT_EQ(write_kivokey_file(out, sections), 1);
  // Closing the stream settles bytes and size, so they are read only afterwards.
  fclose(out);
  std::string text(bytes, size);
  free(bytes);
  return text;
}
