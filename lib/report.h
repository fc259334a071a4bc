// The one-line report every program writes on standard error.
#pragma once

#include <cstdarg>

// Writes "PROGRAM: MESSAGE", or "PROGRAM: KIND: MESSAGE" when KIND is not
// null, and a newline on standard error, flushed so that it comes out before
// anything the program writes next. PROGRAM is program_name (the package's
// name while no program has set it).
void vreport_on_stderr(const char *kind, const char *format, va_list args);
void report_on_stderr(const char *kind, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

// While one lives, reports to standard error are gathered and written in
// large pieces, unless standard error is a terminal, where each one still
// shows at once: a batch dump reports every node it writes. What is gathered
// goes out when the last one ends, and at the latest when the program exits.
class batched_reports {
 public:
  batched_reports();
  ~batched_reports();
  batched_reports(const batched_reports &) = delete;
  batched_reports &operator=(const batched_reports &) = delete;
};
