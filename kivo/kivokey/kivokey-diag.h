// kivokey's diagnostics on standard error, each one line beginning with
// program_name and ": ". Formats are untranslated; they are looked up in the
// message catalogue here.
#pragma once

#include <cstdarg>

// The message, then " - " and the system's text for ERROR_CODE unless it is 0.
void error_message(int error_code, const char *format, ...) __attribute__((format(printf, 2, 3)));

// A syntax error in the source: "\"FILENAME\", line LINENUM: " and the message.
void syntax_error(const char *filename, unsigned linenum, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
void vsyntax_error(const char *filename, unsigned linenum, const char *format, va_list args);

// "Try --help for more information."
void suggest_help();
