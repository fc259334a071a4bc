/*
 * Scans white space, an optional sign and the digits by hand, then has from_chars convert only
 * that span and report overflow.
 */
#include "decimal.h"

#include <cctype>
#include <charconv>
#include <system_error>

std::optional<int> leading_decimal(std::string_view text)
{
  size_t at = 0;
  while (at < text.size() && isspace(static_cast<unsigned char>(text[at])))
    at++;
  // from_chars takes a minus sign but no plus sign.
  size_t number_start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '+')
      number_start++;
    at++;
  }
  size_t digits_end = at;
  while (digits_end < text.size() && isdigit(static_cast<unsigned char>(text[digits_end])))
    digits_end++;
  if (digits_end == at)
    return 0;
  int value = 0;
  // The span keeps a minus but drops a plus: "-7" is converted whole, "+42" as "42".
  const auto [end, error] = std::from_chars(text.data() + number_start, text.data() + digits_end, value);
  if (error != std::errc())
    return std::nullopt;
  return value;
}
