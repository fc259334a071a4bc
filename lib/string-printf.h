// A formatted text as a string of its own length.
#pragma once

#include <cstdarg>
#include <string>

std::string string_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string vstring_printf(const char *format, va_list args);
// Appends the formatted text to OUT. A format whose only directive is one
// plain %s, as most messages that name one thing are, is put together
// without printf; others are formatted once into a small buffer, and a
// second time only when they are longer.
void vappend_printf(std::string &out, const char *format, va_list args);
