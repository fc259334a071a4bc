// Index search: the walk through the joined index of a document.
#include "session-index.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "echo-area-complete.h"
#include "echo-area.h"
#include "i18n.h"
#include "indices.h"
#include "kivo-messages.h"
#include "kivodoc.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-node-search.h"
#include "session-search.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

char *index_search = nullptr;
int index_offset = 0;
int index_partial = 0;
int show_index_match = 1;

namespace {

// Set when the walk starts and after it found nothing more: the next step
// begins again at the end of the list it leaves from, and until a match is
// shown the walk counts as having shown none.
bool walk_starts_over = true;

// The first exact match from FROM on in direction DIR, or -1.
int exact_match_from(int from, int dir, int count)
{
  const size_t length = strlen(index_search);
  for (int i = from; i >= 0 && i < count; i += dir)
    if (index_entry_matches(index_index[i], index_search, length))
      return i;
  return -1;
}

// The first entry from FROM on that contains the string in any letter case
// without being an exact match, or -1.
int partial_match_from(int from, int dir, int count)
{
  const size_t length = strlen(index_search);
  for (int i = from; i >= 0 && i < count; i += dir)
    if (!index_entry_matches(index_index[i], index_search, length) &&
        string_in_line(index_search, index_index[i]->label) != -1)
      return i;
  return -1;
}

const char *index_node_holding(int position)
{
  for (const INDEX_NAME_ASSOC *assoc : index_nodenames)
    if (assoc->first <= position && position <= assoc->last)
      return assoc->name;
  return _("CAN'T SEE THIS");
}

// The label, with the part that matched the search string turned to the
// other letter case when it is a partial match shown so.
std::string shown_label(const REFERENCE *entry, bool partial)
{
  std::string label = entry->label;
  if (!partial || !show_index_match)
    return label;
  const long end = string_in_line(index_search, entry->label);
  if (end == -1)
    return label;
  const size_t length = strlen(index_search);
  const size_t start = static_cast<size_t>(end) - length;
  const bool to_lower = isupper(static_cast<unsigned char>(label[start]));
  for (size_t i = start; i < start + length; i++) {
    const auto c = static_cast<unsigned char>(label[i]);
    label[i] = static_cast<char>(to_lower ? tolower(c) : toupper(c));
  }
  return label;
}

// FORMAT with its reference to next-index-match replaced by the command's
// keys, which are then no part of the format.
std::string with_next_match_keys(const char *format)
{
  static const char reference[] = "\\[next-index-match]";
  std::string text = format;
  const size_t at = text.find(reference);
  if (at == std::string::npos)
    return text;
  std::string keys;
  for (const char *k = replace_in_documentation(reference, 0); *k; k++)
    keys += *k == '%' ? "%%" : std::string(1, *k);
  return text.replace(at, sizeof reference - 1, keys);
}

void report_match(const REFERENCE *entry, bool partial, int position)
{
  const std::string format =
      with_next_match_keys(_("Found `%s' in %s. (`\\[next-index-match]' tries to find next.)"));
  const std::string label = shown_label(entry, partial);
  const std::string message = string_printf(format.c_str(), label.c_str(), index_node_holding(position));
  window_message_in_echo_area("%s", message.c_str());
}

// The cursor on the entry's line of the node, or on the first place below
// the node's first line that names the entry.
void place_cursor_for_entry(WINDOW *window, const REFERENCE *entry)
{
  window_index position = -1;
  if (entry->line_number > 0) {
    window_index line = window_log_to_phys_line(window, entry->line_number - 1);
    if (line < window->line_count)
      position = window->line_starts[line] - window->node->contents;
  }
  if (position == -1) {
    const window_index second_line =
        window->line_count > 1 ? window->line_starts[1] - window->node->contents : 0;
    position = kivo_target_search_node(window->node, entry->label, second_line);
  }
  if (position != -1) {
    window->point = position;
    window_adjust_pagetop(window);
  }
}

void show_index_node(WINDOW *window)
{
  NODE *node = kivo_get_node(initial_index_filename, initial_index_nodename, PN_DEFAULT);
  if (!node) {
    kivo_error(msg_cant_file_node, initial_index_filename, initial_index_nodename);
    return;
  }
  set_remembered_pagetop_and_point(window);
  window_set_node_of_window(window, node);
  remember_window_and_node(window, node);
  window_clear_echo_area();
}

}  // namespace

void session_index_reset()
{
  free(index_search);
  index_search = nullptr;
  index_offset = 0;
  index_partial = 0;
  show_index_match = 1;
  walk_starts_over = true;
}

void do_kivo_index_search(WINDOW *window, int count, const char *string)
{
  index_offset = 0;
  free(index_search);
  index_search = nullptr;
  if (!update_index_index(window, 1)) {
    kivo_error("%s", _("No indices found."));
    return;
  }

  owned_cstring line;
  if (string && *string) {
    line.reset(xstrdup(string));
  } else {
    const reference_list offered = index_completion_items();
    line = kivo_read_maybe_completing(window, _("Index entry: "), offered.data());
    window = active_window;
    if (!line) {
      kivo_abort_key(window, 0, 0);
      return;
    }
    if (!*line) {
      show_index_node(window);
      return;
    }
  }
  if (search_string_too_short(line.get()))
    return;
  // A search run within the read may have left the index of another file.
  update_index_index(window, 0);

  index_offset = count < 0 ? index_index.index() : -1;
  index_partial = 0;
  walk_starts_over = true;
  // A search run within the read of this one left its string.
  free(index_search);
  index_search = line.release();
  kivo_next_index_match(window, count, 0);
}

void kivo_index_search(WINDOW *window, int count, unsigned char)
{
  do_kivo_index_search(window, count, nullptr);
}

void kivo_next_index_match(WINDOW *window, int count, unsigned char)
{
  if (!index_search) {
    kivo_error("%s", _("No previous index search string."));
    return;
  }
  if (index_index.empty()) {
    kivo_error("%s", _("No index entries."));
    return;
  }
  const int dir = count < 0 ? -1 : 1;
  const int entries = index_index.index();
  if (walk_starts_over) {
    index_offset = dir > 0 ? -1 : entries;
    index_partial = 0;
  }
  // Another build of index_index may have left the list shorter.
  index_offset = std::clamp(index_offset, -1, entries);
  int shown_before = walk_starts_over ? 0 : index_offset;

  int found = -1;
  int partial_from = index_offset + dir;
  if (!index_partial) {
    found = exact_match_from(index_offset + dir, dir, entries);
    if (found == -1) {
      index_partial = 1;
      partial_from = dir > 0 ? 0 : entries - 1;
      shown_before = 0;
    }
  }
  const bool partial = found == -1;
  if (partial) {
    found = partial_match_from(partial_from, dir, entries);
    index_partial = found != -1;
  }

  if (found == -1) {
    kivo_error(shown_before > 0 ? _("No more index entries containing `%s'.")
                                : _("No index entries containing `%s'."),
               index_search);
    walk_starts_over = true;
    return;
  }
  walk_starts_over = false;
  index_offset = found;
  const REFERENCE *entry = index_index[found];
  report_match(entry, partial, found);

  NODE *node = kivo_get_node(entry->filename, entry->nodename, PN_DEFAULT);
  if (!node) {
    kivo_error(msg_cant_file_node, entry->filename ? entry->filename : "",
               entry->nodename ? entry->nodename : "");
    return;
  }
  kivo_set_node_of_window(1, window, node);
  place_cursor_for_entry(window, entry);
}
