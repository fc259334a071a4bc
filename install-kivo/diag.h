// Diagnostics of install-kivo, linked by ombrel too: "PROGRAM: MESSAGE" on
// standard error, with program_name as the prefix. Formats arrive translated.
#pragma once

#include <cstdarg>
#include <cstddef>

void vdiag(const char *format, const char *kind, va_list args);
void error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));

// New strings, owned by the caller.
char *concat(const char *s1, const char *s2, const char *s3);
char *copy_string(const char *string, size_t size);
