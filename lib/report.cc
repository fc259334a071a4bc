#include "report.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Most reports name one thing ("Writing node %s..."): a format whose only
// directive is one plain %s is put together without printf. False, with
// nothing appended, for any other format.
bool append_with_one_string(std::string &out, const char *format, va_list args)
{
  const char *directive = strchr(format, '%');
  if (!directive || directive[1] != 's' || strchr(directive + 2, '%'))
    return false;
  va_list copy;
  va_copy(copy, args);
  const char *text = va_arg(copy, const char *);
  va_end(copy);
  if (!text)
    return false;
  out.append(format, static_cast<size_t>(directive - format)).append(text).append(directive + 2);
  return true;
}

// Appends the formatted message to OUT: formatted once into a small buffer,
// and a second time only when it is longer than that.
void append_formatted(std::string &out, const char *format, va_list args)
{
  if (append_with_one_string(out, format, args))
    return;
  char small[256];
  va_list first;
  va_copy(first, args);
  const int length = vsnprintf(small, sizeof small, format, first);
  va_end(first);
  if (length <= 0)
    return;
  if (static_cast<size_t>(length) < sizeof small) {
    out.append(small, static_cast<size_t>(length));
    return;
  }
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(length) + 1);
  vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, args);
  out.pop_back();
}

void append_report(std::string &out, const char *kind, const char *format, va_list args)
{
  out += program_name ? program_name : PACKAGE;
  out += ": ";
  if (kind) {
    out += kind;
    out += ": ";
  }
  append_formatted(out, format, args);
  out += '\n';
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
