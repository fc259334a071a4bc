// Fuzz target: the layout engine. The way that takes runs of plain ASCII
// whole and decodes UTF-8 in place must hand over exactly the lines that the
// walk one character at a time through the locale's iterator does, and the
// way for the line starts alone the same lines without their printed forms,
// for any bytes, in a UTF-8 and in a single-byte locale, at any width,
// wrapping or cutting, with every display setting. The first two bytes
// choose those; the rest is the text.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz-target.h"
#include "layout-paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size < 2)
    return 0;
  const uint8_t choice = data[0];
  const int width = 1 + data[1] % 100;
  const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);

  setlocale(LC_ALL, (choice & 1) ? "C.UTF-8" : "C");
  const int flags = (choice & 2) ? WF_TRUNCATE : 0;
  raw_escapes_p = (choice >> 2) & 1;
  ISO_Latin_p = (choice >> 3) & 1;
  show_malformed_multibyte_p = (choice >> 4) & 1;
  // The screen's last row gets no continuation mark: now and then the
  // window is on it.
  screenheight = (choice & 0x20) ? 1 : 1000;

  using layout_paths::way;
  if (layout_paths::transcript(text, 0, width, flags, way::fast) !=
      layout_paths::transcript(text, 0, width, flags, way::by_character))
    abort();
  if (layout_paths::transcript(text, 0, width, flags, way::starts, false) !=
      layout_paths::transcript(text, 0, width, flags, way::fast, false))
    abort();
  display_layout_reset_settings();
  return 0;
}
