// STAND-IN until references and windows land (see node-search-stand-in.h).
#include "node-search-stand-in.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kivo-utils.h"
#include "session-history.h"
#include "window.h"

int isearch_is_active = 0;
int use_regex = 1;

void node_search_stand_in_reset()
{
  isearch_is_active = 0;
  use_regex = 1;
}

namespace {

// RESBND is passed on for a regular expression alone; a literal search leaves it untouched.
search_result search_range(const char *string, const SEARCH_BINDING *range, int match_regexp,
                           long *poff, SEARCH_BINDING *resbnd)
{
  return match_regexp ? regexp_search(string, range, poff, resbnd) : search(string, range, poff);
}

search_result search_in_name(const char *string, NODE *node, int flags, int match_regexp,
                             long *poff, SEARCH_BINDING *resbnd)
{
  // A node without a name, or whose text has no "Node:" where string_in_line looks, counts as not
  // found, and the caller goes on to the body.
  long name_at = node->nodename ? string_in_line("Node:", node->contents) : -1;
  if (name_at == -1)
    return search_not_found;
  name_at += skip_whitespace(node->contents + name_at);
  SEARCH_BINDING name{node->nodename, 0, static_cast<long>(strlen(node->nodename)), flags};
  search_result result = search_range(string, &name, match_regexp, poff, resbnd);
  // The search ran over the name as a string of its own, so its offsets are moved to the header's
  // copy: a match at 3 in a name written at 20 becomes 23. The range gets the same shift and the
  // node's own buffer.
  if (result == search_success) {
    *poff += name_at;
    if (resbnd && match_regexp) {
      resbnd->buffer = node->contents;
      resbnd->start += name_at;
      resbnd->end += name_at;
    }
  }
  return result;
}

}  // namespace

search_result kivo_search_in_node_internal(const char *string, NODE *node, long start,
                                           WINDOW *window, int dir, int case_sensitive,
                                           int match_nodename, int match_regexp, long *poff,
                                           SEARCH_BINDING *resbnd)
{
  const int flags = (case_sensitive ? 0 : SBF_FOLD_CASE) | (isearch_is_active ? SBF_PAST_MATCH : 0);
  long offset = 0;
  search_result result = search_not_found;
  if (match_nodename)
    result = search_in_name(string, node, flags, match_regexp, &offset, resbnd);
  // A negative START skips the body, so that with MATCH_NODENAME the name alone is searched.
  if (result != search_success && start >= 0) {
    // The inner max keeps the upper bound from falling below body_start, which std::clamp
    // requires.
    start = std::clamp(start, node->body_start, std::max(node->body_start, node->nodelen));
    SEARCH_BINDING range{node->contents, start, node->nodelen, flags};
    // The clamp has put start at or after body_start, so a backward range ends at or before the
    // place where it begins.
    if (dir < 0) {
      range.end = node->body_start;
      range.flags |= SBF_PAST_MATCH;
    }
    result = search_range(string, &range, match_regexp, &offset, resbnd);
  }
  if (result != search_success)
    return result;
  *poff = offset;
  if (window) {
    // Must come before the node and point change, while the window still stands at the position
    // being left.
    set_remembered_pagetop_and_point(window);
    if (window->node != node)
      window_set_node_of_window(window, node);
    window->point = offset;
    window_adjust_pagetop(window);
  }
  return result;
}

long kivo_search_in_node(const char *string, NODE *node, long start, WINDOW *window, int dir,
                         int case_sensitive, int match_regexp)
{
  long offset = -1;
  if (kivo_search_in_node_internal(string, node, start, window, dir, case_sensitive, 0,
                                   match_regexp, &offset, nullptr) != search_success)
    return -1;
  return offset;
}

long kivo_target_search_node(NODE *node, const char *string, long start)
{
  std::string part = string;
  // Each failed pass cuts the text at the separator before the last piece and drops that
  // separator: "foo bar,baz" is tried whole, then as "foo bar", then as "foo". The first hit
  // returns, so the longest part wins.
  for (size_t length = part.size(); length > 0;) {
    part.resize(length);
    long found = kivo_search_in_node(part.c_str(), node, start, nullptr, 1, 0, 0);
    if (found != -1)
      return found;
    do
      length--;
    while (length > 0 && part[length] != ' ' && part[length] != '\t' && part[length] != ',');
  }
  // The loop never shrinks part to nothing, so it is empty here only when STRING was.
  return part.empty() ? 0 : -1;
}
