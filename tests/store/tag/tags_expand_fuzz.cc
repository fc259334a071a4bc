// Fuzz target: in-text tags in arbitrary document text. A text without an
// image tag must come back unchanged.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz-target.h"
#include "tag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  // Tag arguments are read as multibyte characters: UTF-8 reaches the wide
  // blanks and the invalid sequences.
  static const bool utf8 = setlocale(LC_ALL, "C.UTF-8") != nullptr;
  (void)utf8;
  char *text = static_cast<char *>(malloc(size ? size : 1));
  memcpy(text, data, size);
  size_t length = size;
  tags_expand(&text, &length);
  std::string_view input(reinterpret_cast<const char *>(data), size);
  if (input.find(std::string_view("\0\b[image", 8)) == std::string_view::npos &&
      std::string_view(text, length) != input)
    abort();
  free(text);
  return 0;
}
