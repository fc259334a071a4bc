#include "report.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "i18n.h"

namespace {

int batch_depth = 0;
bool batching = false;
std::string *gathered = nullptr;  // never destroyed: written out at exit

void write_gathered()
{
  if (gathered && !gathered->empty()) {
    fwrite(gathered->data(), 1, gathered->size(), stderr);
    fflush(stderr);
    gathered->clear();
  }
}

}  // namespace

batched_reports::batched_reports()
{
  if (batch_depth++ > 0)
    return;
  batching = !isatty(fileno(stderr));
  if (batching && !gathered) {
    gathered = new std::string;
    atexit(write_gathered);
  }
}

batched_reports::~batched_reports()
{
  if (--batch_depth > 0)
    return;
  write_gathered();
  batching = false;
}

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
  if (batching) {
    *gathered += line;
    if (gathered->size() >= 1 << 16)
      write_gathered();
    return;
  }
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
