// Byte scanners for the document format.
#include "kivo-utils.h"

#include <array>
#include <cctype>
#include <cstring>

long string_in_line(const char *string, const char *line)
{
  const char *line_end = strchrnul(line, '\n');
  SEARCH_BINDING binding{const_cast<char *>(line), 0, line_end - line,
                         SBF_FOLD_CASE | SBF_PAST_MATCH};
  long offset;
  if (search_forward(string, &binding, &offset) != search_success)
    return -1;
  return offset;
}

int looking_at(const char *string, const SEARCH_BINDING *binding)
{
  long offset;
  return search(string, binding, &offset) == search_success && offset == binding->start;
}

long skip_whitespace(const char *string)
{
  // Runs of blanks are short: a loop beats a call that prepares for long ones.
  long length = 0;
  while (string && (string[length] == ' ' || string[length] == '\t'))
    length++;
  return length;
}

long skip_whitespace_and_newlines(const char *string)
{
  return string ? static_cast<long>(strspn(string, " \t\n")) : 0;
}

long skip_non_whitespace(const char *string)
{
  return string ? static_cast<long>(strcspn(string, " \t")) : 0;
}

namespace {

// The bytes that can end a name or change how it is measured; every other
// byte is passed over at once.
constexpr std::array<bool, 256> name_stop_bytes = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : {'\t', ',', '\x7f', '\n', '.', ' ', '(', ')'})
    stops[c] = true;
  return stops;
}();

}  // namespace

long skip_node_characters(const char *string, int flag)
{
  if (!string)
    return 0;
  if (flag == PN_VERBATIM)
    return static_cast<long>(strlen(string));
  if (string[0] == '.')
    return 0;

  // A file part in parentheses is taken whole, whatever it holds.
  const bool file_part = string[0] == '(';
  int depth = file_part ? 1 : 0;
  long i = file_part ? 1 : 0;
  for (; string[i]; i++) {
    const char c = string[i];
    if (!name_stop_bytes[static_cast<unsigned char>(c)])
      continue;
    if (depth > 0) {
      if (c == '(')
        depth++;
      else if (c == ')')
        depth--;
      continue;
    }
    if (c == '\t' || c == ',' || c == '\x7f')
      break;
    if (c == '\n' && flag != PN_MULTILINE)
      break;
    if (file_part && (c == ' ' || c == '.') && string[i - 1] == ')')
      break;
    if (flag != PN_HEADER && c == '.' &&
        (string[i + 1] == ' ' || string[i + 1] == '\t' || string[i + 1] == '\n' ||
         string[i + 1] == ')'))
      break;
  }
  return i;
}

int skip_node_separator(const char *body)
{
  if (!body)
    return 0;
  int n = 0;
  if (body[n] == '\f')
    n++;
  if (body[n] != '\x1f')
    return 0;
  n++;
  if (body[n] == '\f')
    n++;
  if (body[n] != '\n')
    return 0;
  return n + 1;
}

long find_node_separator(const SEARCH_BINDING *binding)
{
  const char *text = binding->buffer;
  const long limit = binding->end - 1;  // a separator must start before this
  long from = binding->start;
  // Every separator holds a 0x1F at its first or second byte.
  while (from < limit) {
    const void *found = memchr(text + from, '\x1f', binding->end - from);
    if (!found)
      return -1;
    const long unit = static_cast<const char *>(found) - text;
    if (unit - 1 >= binding->start && unit - 1 < limit && text[unit - 1] == '\f' &&
        skip_node_separator(text + unit - 1))
      return unit - 1;
    if (unit < limit && skip_node_separator(text + unit))
      return unit;
    from = unit + 1;
  }
  return -1;
}

long skip_line(const char *string)
{
  const char *newline = strchr(string, '\n');
  return newline ? newline - string + 1 : static_cast<long>(strlen(string));
}
