// Fuzz target: the key-binding compiler on arbitrary source. No section
// grows past its capacity, and a source that compiles writes a key file
// whose section lengths are the sections' own.
#include <cstdio>
#include <cstdlib>

#include "fuzz-target.h"
#include "i18n.h"
#include "key.h"
#include "kivokey-compile.h"

namespace {

// The written file: head magic, version and NUL, then code, two length
// bytes and data for each non-empty section, then the tail magic.
void check_written(const unsigned char *file, size_t size, const sect sections[])
{
  static constexpr unsigned char codes[KEYFILE_SECTION_COUNT] = {
      KEYFILE_SECT_KIVO, KEYFILE_SECT_EA, KEYFILE_SECT_VAR};
  size_t at = sizeof KEYFILE_HEAD_MAGIC + sizeof SUITE_VERSION;
  for (int i = 0; i < KEYFILE_SECTION_COUNT; i++) {
    if (sections[i].cur == 0)
      continue;
    if (at + 3 > size || file[at] != codes[i] ||
        keyfile_length_decode(file[at + 1], file[at + 2]) != static_cast<int>(sections[i].cur))
      abort();
    at += 3 + sections[i].cur;
  }
  if (at + sizeof KEYFILE_TAIL_MAGIC != size)
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  program_name = "kivokey";
  FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "r");
  if (!in)
    abort();
  sect sections[KEYFILE_SECTION_COUNT];
  int ok = compile(in, "fuzz", sections);
  fclose(in);
  for (const sect &s : sections)
    if (s.cur > KEYFILE_SECT_CAPACITY)
      abort();
  if (!ok)
    return 0;

  char *file = nullptr;
  size_t file_size = 0;
  FILE *out = open_memstream(&file, &file_size);
  if (!out || write_kivokey_file(out, sections) != 1)
    abort();
  fclose(out);
  check_written(reinterpret_cast<unsigned char *>(file), file_size, sections);
  free(file);
  return 0;
}
