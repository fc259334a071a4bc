// The growable text buffer and the file-name helpers.
#include "kivo-utils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "xalloc.h"

// Appends bytes and formatted text to a growable heap buffer, and finds the last part of a path.
// Plain adders reserve room through text_buffer_alloc, then write at off and advance it; formatted
// ones grow the buffer themselves. Growth may move base, so pointers into it do not outlast an
// addition.
void text_buffer_init(text_buffer *buf)
{
  buf->base = nullptr;
  buf->size = 0;
  buf->off = 0;
}

void text_buffer_free(text_buffer *buf)
{
  // The fields keep their old values, so reuse needs text_buffer_init first.
  free(buf->base);
}

void text_buffer_alloc(text_buffer *buf, size_t count)
{
  if (buf->off + count <= buf->size)
    return;
  // Above 512 growth is exact: off 510 plus 20 bytes gives size 530.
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
    // vsnprintf uses up its argument list, so each retry needs a fresh copy.
    va_copy(copy, args);
    int n = vsnprintf(buf->base + buf->off, buf->size - buf->off, format, copy);
    va_end(copy);
    // The NUL needs room too: with 12 bytes left, 11 characters fit but 12 do not. The next
    // addition overwrites it.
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
