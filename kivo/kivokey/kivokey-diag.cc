/*
 * Prints each diagnostic piece by piece on stderr, with syntax_error() only packing its arguments
 * for vsyntax_error(), which writes the prefix, position and message.
 */
#include "kivokey-diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "i18n.h"

void error_message(int error_code, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  fprintf(stderr, "%s: ", program_name);
  vfprintf(stderr, _(format), args);
  if (error_code)
    fprintf(stderr, " - %s", strerror(error_code));
  fputc('\n', stderr);
  va_end(args);
}

void syntax_error(const char *filename, unsigned linenum, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vsyntax_error(filename, linenum, format, args);
  va_end(args);
}

// Takes a va_list so that compiler::fail() can pass on its own arguments; va_end() stays with the
// caller.
void vsyntax_error(const char *filename, unsigned linenum, const char *format, va_list args)
{
  fprintf(stderr, "%s: ", program_name);
  fprintf(stderr, _("\"%s\", line %u: "), filename, linenum);
  vfprintf(stderr, _(format), args);
  fputc('\n', stderr);
}

void suggest_help()
{
  fputs(_("Try --help for more information.\n"), stderr);
}
