// A formatted text as a string of its own length.
#pragma once

#include <cstdarg>
#include <string>

std::string string_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string vstring_printf(const char *format, va_list args);
