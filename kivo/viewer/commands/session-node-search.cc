// Searching within one node, and the file behind a window's node.
#include "session-node-search.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kivo-utils.h"
#include "session-history.h"
#include "window.h"

// Runs literal or regular-expression searches over one node's bytes, optionally moving a window to
// the match. The public searches all pass through kivo_search_in_node_internal, which may try the
// node's name first, then the body, and touches the window only after a success. The
// incremental-search flag is shared state, read afresh at each call, so it must be set before
// searching. The window's file lookup at the end stands apart from the searches.
int isearch_is_active = 0;

void session_node_search_reset()
{
  isearch_is_active = 0;
}

namespace {

// RESBND is passed on only for a regular expression; a literal search leaves it as the caller had
// it.
search_result search_range(const char *string, const SEARCH_BINDING *range, int match_regexp,
                           long *poff, SEARCH_BINDING *resbnd)
{
  if (match_regexp)
    return regexp_search(string, range, poff, resbnd);
  return search(string, range, poff);
}

// The name as the header line writes it: after "Node:" and its blanks.
search_result search_in_name(const char *string, NODE *node, int flags, int match_regexp,
                             long *poff, SEARCH_BINDING *resbnd)
{
  if (!node->nodename)
    return search_not_found;
  long name_at = string_in_line("Node:", node->contents);
  if (name_at == -1)
    return search_not_found;
  // The match is found relative to the bare name and then shifted: with the name at byte 20 of the
  // contents, a match at 3 is reported as 23.
  name_at += skip_whitespace(node->contents + name_at);
  SEARCH_BINDING name{node->nodename, 0, static_cast<long>(strlen(node->nodename)), flags};
  search_result result = search_range(string, &name, match_regexp, poff, resbnd);
  if (result != search_success)
    return result;
  *poff += name_at;
  // The match's range too lies in the header line.
  if (resbnd && match_regexp) {
    resbnd->buffer = node->contents;
    resbnd->start += name_at;
    resbnd->end += name_at;
  }
  return result;
}

search_result search_in_text(const char *string, NODE *node, long start, int dir, int flags,
                             int match_regexp, long *poff, SEARCH_BINDING *resbnd)
{
  if (start < 0)
    return search_not_found;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With a body from 40 to 100, a start of 10 becomes 40 and 250 becomes 100.
  start = std::clamp(start, node->body_start, std::max(node->body_start, node->nodelen));
  SEARCH_BINDING range{node->contents, start, node->nodelen, flags};
  if (dir < 0) {
    range.end = node->body_start;
    // A backward search too reports where its match starts.
    range.flags |= SBF_PAST_MATCH;
  }
  return search_range(string, &range, match_regexp, poff, resbnd);
}

void move_window_to(WINDOW *window, NODE *node, long offset)
{
  // Must come first, while the window still holds its old node and point.
  set_remembered_pagetop_and_point(window);
  if (window->node != node)
    window_set_node_of_window(window, node);
  window->point = offset;
  window_adjust_pagetop(window);
}

bool cuts_a_target(char c)
{
  return c == ' ' || c == '\t' || c == ',';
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
  // A name match wins whatever START and DIR are; any other result, an error included, falls
  // through to the text.
  if (match_nodename)
    result = search_in_name(string, node, flags, match_regexp, &offset, resbnd);
  if (result != search_success)
    result = search_in_text(string, node, start, dir, flags, match_regexp, &offset, resbnd);
  if (result != search_success)
    return result;
  *poff = offset;
  if (window)
    move_window_to(window, node, offset);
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
  size_t length = part.size();
  if (length == 0)
    return 0;
  // "foo, bar" is tried whole, then as "foo,", then as "foo". The cut character itself is dropped,
  // and a string reduced to nothing ends the loop.
  while (length > 0) {
    part.resize(length);
    long found = kivo_search_in_node(part.c_str(), node, start, nullptr, 1, 0, 0);
    if (found != -1)
      return found;
    // Each pass drops at least the last byte, then back to a cut.
    do
      length--;
    while (length > 0 && !cuts_a_target(part[length]));
  }
  return -1;
}

FILE_BUFFER *file_buffer_of_window(const WINDOW *window)
{
  const NODE *node = window->node;
  if (!node)
    return nullptr;
  const char *file = node_document(node);
  return file ? kivo_find_file(file) : nullptr;
}
