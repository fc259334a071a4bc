#include "report.h"

#include <cstdio>

#include "i18n.h"

void vreport_on_stderr(const char *kind, const char *format, va_list args)
{
  fprintf(stderr, "%s: ", program_name ? program_name : PACKAGE);
  if (kind)
    fprintf(stderr, "%s: ", kind);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  fflush(stderr);
}

void report_on_stderr(const char *kind, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vreport_on_stderr(kind, format, args);
  va_end(args);
}
