// STAND-IN until references lands (see references-stand-in.h).
#include "references-stand-in.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kivo-messages.h"
#include "search.h"
#include "session-error.h"
#include "session-history.h"
#include "window.h"

bool kivo_select_reference(WINDOW *window, const REFERENCE *entry)
{
  // An entry without a file stays within the document of the window's node; with no node in the
  // window either, file is null.
  const char *file = entry->filename ? entry->filename
                                     : (window->node ? node_document(window->node) : nullptr);
  const char *name = entry->nodename ? entry->nodename : "Top";
  NODE *node = kivo_get_node(file, name, PN_VERBATIM);
  if (!node) {
    // A file error says more about the failure than a missing node does, so it is reported first.
    if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else
      kivo_error(msg_cant_find_node, name);
    return false;
  }
  kivo_set_node_of_window(1, window, node);
  return true;
}

bool kivo_parse_and_select(const char *line, WINDOW *window)
{
  kivo_parse_node(line, PN_DEFAULT);
  REFERENCE entry;
  // The entry's fields point into these local strings rather than into the parser's globals, so
  // the strings must live until the selection returns.
  std::string label = "*kivo-parse-and-select*";
  std::string file = kivo_parsed_filename ? kivo_parsed_filename : "";
  std::string name = kivo_parsed_nodename ? kivo_parsed_nodename : "";
  entry.label = label.data();
  // A missing part stays null instead of becoming an empty string, because null is what makes
  // kivo_select_reference fall back to the window's document or to "Top".
  entry.filename = kivo_parsed_filename ? file.data() : nullptr;
  entry.nodename = kivo_parsed_nodename ? name.data() : nullptr;
  return kivo_select_reference(window, &entry);
}

long kivo_search_in_node(const char *string, NODE *node, long start, WINDOW *, int,
                         int case_sensitive, int)
{
  if (start < 0)
    return -1;
  SEARCH_BINDING binding;
  binding.buffer = node->contents;
  // A START inside the header is raised to the body, so the header line never matches.
  binding.start = std::max(start, node->body_start);
  binding.end = node->nodelen;
  binding.flags = case_sensitive ? 0 : SBF_FOLD_CASE;
  long offset = -1;
  return search(string, &binding, &offset) == search_success ? offset : -1;
}
