// Fuzz target: node names, menu entries and cross references of arbitrary
// text. Names and labels come out with their whitespace made canonical, and
// every reference's offsets point into the text at the label's colon.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fuzz-target.h"
#include "kivo-utils.h"

namespace {

// No blank at either end, no tab or newline, no two blanks in a row.
bool canonical(const char *text)
{
  size_t length = strlen(text);
  if (length && (text[0] == ' ' || text[length - 1] == ' '))
    return false;
  return !strpbrk(text, "\t\n") && !strstr(text, "  ");
}

void check_references(const reference_list &references, const char *text, size_t size)
{
  for (REFERENCE **entry = references.data(); entry && *entry; entry++) {
    const REFERENCE *reference = *entry;
    if (reference->start < 0 || reference->end < 1 ||
        static_cast<size_t>(reference->end) > size || text[reference->end - 1] != ':' ||
        !canonical(reference->label) || (reference->nodename && !canonical(reference->nodename)))
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  // Exactly the input and a NUL, as a file is read, so that reading past it
  // is caught.
  char *text = static_cast<char *>(malloc(size + 1));
  memcpy(text, data, size);
  text[size] = '\0';

  for (int mode : {PN_DEFAULT, PN_MULTILINE, PN_VERBATIM, PN_HEADER}) {
    kivo_parse_node(text, mode);
    if (kivo_parsed_nodename && (!*kivo_parsed_nodename || !canonical(kivo_parsed_nodename)))
      abort();
    // A parse result may be parsed again in place.
    kivo_parse_node(kivo_parsed_nodename, mode);
  }

  SEARCH_BINDING whole{text, 0, static_cast<long>(size)};
  check_references(kivo_menu_items(&whole), text, size);
  check_references(kivo_xrefs(&whole), text, size);

  // The parse results would otherwise keep the longest name seen.
  kivo_utils_reset_parse_results();
  free(text);
  return 0;
}
