/*
 * Appends formatted text to a string, trying a plain copy for a lone %s before it turns to
 * vsnprintf. Both functions that return a string end up in vappend_printf.
 */
#include "string-printf.h"

#include <cstdio>
#include <cstring>

namespace {

// False, with nothing appended, for a format that is not one plain %s
// among other text.
bool append_with_one_string(std::string &out, const char *format, va_list args)
{
  const char *directive = strchr(format, '%');
  // "%5s" and "%%" fail the test for 's', and a second '%' anywhere fails too; all of these go to
  // vsnprintf.
  if (!directive || directive[1] != 's' || strchr(directive + 2, '%'))
    return false;
  va_list copy;
  // Reading from a copy leaves args untouched for the caller's fallback.
  va_copy(copy, args);
  const char *text = va_arg(copy, const char *);
  va_end(copy);
  if (!text)
    return false;
  out.append(format, static_cast<size_t>(directive - format)).append(text).append(directive + 2);
  return true;
}

}  // namespace

void vappend_printf(std::string &out, const char *format, va_list args)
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
  // A length of 255 still fits beside the terminating NUL; 256 takes the second pass.
  if (static_cast<size_t>(length) < sizeof small) {
    out.append(small, static_cast<size_t>(length));
    return;
  }
  const size_t start = out.size();
  // The extra byte takes vsnprintf's NUL and is popped afterwards.
  out.resize(start + static_cast<size_t>(length) + 1);
  vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, args);
  out.pop_back();
}

std::string vstring_printf(const char *format, va_list args)
{
  std::string text;
  vappend_printf(text, format, args);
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
