#include "kivo-utils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "xalloc.h"

void text_buffer_init(text_buffer *buf)
{
  buf->base = nullptr;
  buf->size = 0;
  buf->off = 0;
}

void text_buffer_free(text_buffer *buf)
{
  free(buf->base);
}

void text_buffer_alloc(text_buffer *buf, size_t count)
{
  if (buf->off + count <= buf->size)
    return;
  buf->size = buf->off + count;
  if (buf->size < 512)
    buf->size = 512;
  buf->base = static_cast<char *>(xrealloc(buf->base, buf->size));
}

size_t text_buffer_add_string(text_buffer *buf, const char *bytes, size_t count)
{
  text_buffer_alloc(buf, count);
  if (count)
    memcpy(buf->base + buf->off, bytes, count);
  buf->off += count;
  return count;
}

void text_buffer_add_char(text_buffer *buf, int byte)
{
  text_buffer_alloc(buf, 1);
  buf->base[buf->off++] = static_cast<char>(byte);
}

size_t text_buffer_fill(text_buffer *buf, int byte, size_t count)
{
  text_buffer_alloc(buf, count);
  memset(buf->base + buf->off, byte, count);
  buf->off += count;
  return count;
}

size_t text_buffer_vprintf(text_buffer *buf, const char *format, va_list args)
{
  if (!buf->base) {
    if (buf->size == 0)
      buf->size = 512;
    buf->base = static_cast<char *>(xmalloc(buf->size));
  }
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(buf->base + buf->off, buf->size - buf->off, format, copy);
    va_end(copy);
    if (n >= 0 && buf->off + static_cast<size_t>(n) < buf->size) {
      buf->off += static_cast<size_t>(n);
      return static_cast<size_t>(n);
    }
    if (buf->size > SIZE_MAX / 2)
      xalloc_die();
    buf->size *= 2;
    buf->base = static_cast<char *>(xrealloc(buf->base, buf->size));
  }
}

size_t text_buffer_printf(text_buffer *buf, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  size_t n = text_buffer_vprintf(buf, format, args);
  va_end(args);
  return n;
}

const char *filename_non_directory(const char *path)
{
  const char *slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

char *filename_non_directory(char *path)
{
  return const_cast<char *>(filename_non_directory(static_cast<const char *>(path)));
}

long string_in_line(const char *string, const char *line)
{
  const char *line_end = line + strcspn(line, "\n");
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
  return string ? static_cast<long>(strspn(string, " \t")) : 0;
}

long skip_whitespace_and_newlines(const char *string)
{
  return string ? static_cast<long>(strspn(string, " \t\n")) : 0;
}

long skip_non_whitespace(const char *string)
{
  return string ? static_cast<long>(strcspn(string, " \t")) : 0;
}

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
