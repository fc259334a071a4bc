/*
 * Formats twice, first without a buffer to learn the length, then into a string of that size; a
 * failed measurement gives an empty string.
 */
#include "string-printf.h"

#include <cstdio>

std::string vstring_printf(const char *format, va_list args)
{
  va_list measured;
  // Measuring uses up its list, so it works on a copy.
  va_copy(measured, args);
  const int length = vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

std::string string_printf(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  std::string text = vstring_printf(format, args);
  va_end(args);
  return text;
}
