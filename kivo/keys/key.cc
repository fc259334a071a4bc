/*
 * Serializes the compiled key file through stdio; the && chains fix the byte order on disk and
 * stop at the first failure. Success means that the stream took the bytes, so a late error shows
 * only when FP is flushed or closed.
 */
#include "key.h"

#include <cstring>

namespace {

bool put_bytes(const void *bytes, size_t count, FILE *fp)
{
  return fwrite(bytes, 1, count, fp) == count;
}

// A key section whose only byte is a zero stop flag changes nothing.
void empty_if_unused(sect *s)
{
  if (s->cur == 1 && s->data[0] == 0)
    s->cur = 0;
}

}  // namespace

int putint(int i, FILE *fp)
{
  // A length of 300 is stored as 44, then 4: 300 % 64 = 44 and 300 / 64 = 4.
  const unsigned char bytes[2] = {keyfile_length_low(static_cast<unsigned>(i)),
                                  keyfile_length_high(static_cast<unsigned>(i))};
  return put_bytes(bytes, sizeof bytes, fp);
}

int putsect(const sect *s, int code, FILE *fp)
{
  if (s->cur == 0)
    return 1;
  return putc(code, fp) != EOF && putint(static_cast<int>(s->cur), fp) &&
         put_bytes(s->data, s->cur, fp);
}

int write_kivokey_file(FILE *fp, sect sections[KEYFILE_SECTION_COUNT])
{
  sect &kivo = sections[static_cast<int>(sect_e::kivo)];
  sect &ea = sections[static_cast<int>(sect_e::ea)];
  // Variable data has no stop flag, so this section is not trimmed.
  const sect &var = sections[static_cast<int>(sect_e::var)];
  empty_if_unused(&kivo);
  empty_if_unused(&ea);
  return put_bytes(KEYFILE_HEAD_MAGIC, sizeof KEYFILE_HEAD_MAGIC, fp) &&
         put_bytes(SUITE_VERSION, strlen(SUITE_VERSION) + 1, fp) &&
         putsect(&kivo, KEYFILE_SECT_KIVO, fp) && putsect(&ea, KEYFILE_SECT_EA, fp) &&
         putsect(&var, KEYFILE_SECT_VAR, fp) &&
         put_bytes(KEYFILE_TAIL_MAGIC, sizeof KEYFILE_TAIL_MAGIC, fp);
}
