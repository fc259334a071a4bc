// Text helpers shared by the reader's modules: a growable text buffer and
// file-name helpers.
#pragma once

#include <cstdarg>
#include <cstddef>

// A growable byte buffer; the text is not kept NUL-terminated except by the
// formatted adders. Users read base and off directly.
struct text_buffer {
  char *base = nullptr;
  size_t size = 0;  // may be preset before the first allocation
  size_t off = 0;
};

void text_buffer_init(text_buffer *buf);
void text_buffer_free(text_buffer *buf);
void text_buffer_alloc(text_buffer *buf, size_t count);
size_t text_buffer_add_string(text_buffer *buf, const char *bytes, size_t count);
void text_buffer_add_char(text_buffer *buf, int byte);
size_t text_buffer_fill(text_buffer *buf, int byte, size_t count);
size_t text_buffer_vprintf(text_buffer *buf, const char *format, va_list args);
size_t text_buffer_printf(text_buffer *buf, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

// The text after the last '/', or the whole path; no copy is made.
const char *filename_non_directory(const char *path);
char *filename_non_directory(char *path);
