#include "report.h"

#include <cstdio>
#include <string>

#include "i18n.h"

void vreport_on_stderr(const char *kind, const char *format, va_list args)
{
  // The line goes out in one write, where the unbuffered stream would make
  // one of every piece: a dump reports each node it writes.
  std::string line = std::string(program_name ? program_name : PACKAGE) + ": ";
  if (kind)
    line = line + kind + ": ";
  va_list measured;
  va_copy(measured, args);
  const int length = vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length > 0) {
    const size_t start = line.size();
    line.resize(start + static_cast<size_t>(length) + 1);
    vsnprintf(line.data() + start, static_cast<size_t>(length) + 1, format, args);
    line.pop_back();
  }
  line += '\n';
  fwrite(line.data(), 1, line.size(), stderr);
  fflush(stderr);
}

void report_on_stderr(const char *kind, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vreport_on_stderr(kind, format, args);
  va_end(args);
}
