/*
 * Sends printf-style messages to vreport_on_stderr and builds new strings in xmalloc memory.
 * error, warning and fatal differ only in the kind they hand to vdiag and in that fatal ends the
 * program with status 1.
 */
#include "diag.h"

#include <cstdlib>
#include <cstring>

#include "report.h"
#include "xalloc.h"

void vdiag(const char *format, const char *kind, va_list args)
{
  vreport_on_stderr(kind, format, args);
}

void error(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vdiag(format, nullptr, args);
  va_end(args);
}

void warning(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vdiag(format, "warning", args);
  va_end(args);
}

void fatal(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vdiag(format, nullptr, args);
  va_end(args);
  exit(1);
}

char *concat(const char *s1, const char *s2, const char *s3)
{
  size_t n1 = strlen(s1), n2 = strlen(s2), n3 = strlen(s3);
  char *result = static_cast<char *>(xmalloc(n1 + n2 + n3 + 1));
  memcpy(result, s1, n1);
  memcpy(result + n1, s2, n2);
  // Copying n3 + 1 bytes brings the NUL of s3 along.
  memcpy(result + n1 + n2, s3, n3 + 1);
  return result;
}

char *copy_string(const char *string, size_t size)
{
  char *result = static_cast<char *>(xmalloc(size + 1));
  // memcpy must not be given a null pointer even for zero bytes, so an empty copy skips it.
  if (size)
    memcpy(result, string, size);
  result[size] = '\0';
  return result;
}
