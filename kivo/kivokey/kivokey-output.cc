/*
 * Builds the whole compiled file in memory and only then hands the bytes to replace_file(), so a
 * failure while they are being made does not touch the output file. Each failed outcome becomes
 * one message and a 0.
 */
#include "kivokey-output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "i18n.h"  // N_
#include "kivokey-diag.h"
#include "replace-file.h"

namespace {

// The compiled file's bytes; false with errno when they cannot be built.
bool compiled_bytes(sect sections[KEYFILE_SECTION_COUNT], std::string &bytes)
{
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  if (!stream)
    return false;
  bool written = write_kivokey_file(stream, sections) != 0;
  // Saved because fclose() may change errno; when only the close fails, its own value is kept.
  int write_errno = errno;
  // The buffer and size are final only after fclose(), and the buffer must be freed on failure
  // too.
  bool closed = fclose(stream) == 0;
  if (!written)
    errno = write_errno;
  if (written && closed)
    bytes.assign(buffer, size);
  free(buffer);
  return written && closed;
}

}  // namespace

int write_output_file(const char *output_filename, sect sections[KEYFILE_SECTION_COUNT])
{
  std::string bytes;
  if (!compiled_bytes(sections, bytes)) {
    error_message(errno, N_("error writing to `%s'"), output_filename);
    return 0;
  }
  int error_number = 0;
  switch (replace_file(output_filename, bytes, nullptr, &error_number)) {
  case replace_ok:
    return 1;
  case replace_write_failed:
    error_message(error_number, N_("error writing to `%s'"), output_filename);
    return 0;
  case replace_close_failed:
    error_message(error_number, N_("error closing output file `%s'"), output_filename);
    return 0;
  default:
    error_message(error_number, N_("cannot create output file `%s'"), output_filename);
    return 0;
  }
}
