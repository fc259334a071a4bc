/*
 * Builds each report as one string and hands it to stderr in a single fwrite. While a batch is
 * open and stderr is not a terminal, reports collect in one shared string instead, which is
 * written at 64 KiB, when the outermost batch ends, or at exit. The state is plain globals without
 * locking.
 */
#include "report.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "i18n.h"
#include "string-printf.h"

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

void append_report(std::string &out, const char *kind, const char *format, va_list args)
{
  out += program_name ? program_name : PACKAGE;
  out += ": ";
  if (kind) {
    out += kind;
    out += ": ";
  }
  vappend_printf(out, format, args);
  out += '\n';
}

}  // namespace

batched_reports::batched_reports()
{
  // Only the outermost object decides about batching; nested ones just count.
  if (batch_depth++ > 0)
    return;
  batching = !isatty(fileno(stderr));
  if (batching && !gathered) {
    gathered = new std::string;
    // The string outlives its batch, so a later one finds it and the handler is registered only
    // once.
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
  if (batching) {
    append_report(*gathered, kind, format, args);
    if (gathered->size() >= 1 << 16)
      write_gathered();
    return;
  }
  // The line goes out in one write, where the unbuffered stream would make
  // one of every piece.
  std::string line;
  append_report(line, kind, format, args);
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
