// Following a menu entry or a cross reference that the user names, with the
// one at the cursor offered first, or the one on the cursor's line at once.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "echo-area-complete.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "man.h"
#include "mbstring.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-references.h"
#include "string-printf.h"
#include "window.h"
#include "xalloc.h"

namespace {

// The length of "*Note", which stands before a cross reference's label.
constexpr long note_length = 5;

long distance(long from, long to)
{
  return from > to ? from - to : to - from;
}

bool is_menu_builder(reference_builder builder)
{
  return builder == kivo_menu_of_node;
}

// Of several manual-page references on the cursor's line: the one holding
// the cursor, else the last one that starts before it, else the first.
const REFERENCE *manpage_reference_at(const reference_list &candidates, long point)
{
  const REFERENCE *before = candidates[0];
  for (const REFERENCE *entry : candidates) {
    if (entry->start <= point && point <= entry->end)
      return entry;
    if (entry->start > point)
      break;
    before = entry;
  }
  return before;
}

// The candidates for the default: the menu entries of the cursor's line (none
// on the first line), the manual-page references of that line, or the cross
// reference nearest the cursor wherever it is.
reference_list default_candidates(WINDOW *window, reference_builder builder,
                                  const reference_list &all)
{
  NODE *node = window->node;
  if (window->line_count == 0)
    return reference_list();
  const window_index line = window_line_of_point(window);
  const window_index start = window->line_starts[line] - node->contents;
  const window_index end =
      line + 1 < window->line_count ? window->line_starts[line + 1] - node->contents : node->nodelen;
  if (is_menu_builder(builder)) {
    if (line == 0)
      return reference_list();
    // The newline before the line belongs to an entry's marker.
    SEARCH_BINDING range{node->contents, start - 1, end, 0};
    return kivo_menu_items(&range);
  }
  if (node->flags & NF_MANPAGE) {
    SEARCH_BINDING range{node->contents, start, end, 0};
    return manpage_xrefs_in_binding(node, &range);
  }
  return nearest_xref(all, window->point);
}

// The reference the cursor stands at, as a record of the engine's own with
// copies of its names and line number; null when there is none. The line
// "* Menu:" is no entry.
owned_reference default_reference(WINDOW *window, reference_builder builder,
                                  const reference_list &all)
{
  const reference_list candidates = default_candidates(window, builder, all);
  if (candidates.empty())
    return nullptr;
  const REFERENCE *chosen = candidates[0];
  if (is_menu_builder(builder)) {
    if (strcmp(chosen->label, "Menu") == 0)
      chosen = nullptr;
  } else if (candidates.index() > 1) {
    chosen = manpage_reference_at(candidates, window->point);
  }
  return owned_reference(chosen ? kivo_copy_reference(chosen) : nullptr);
}

std::string prompt_for(reference_builder builder, const REFERENCE *default_entry)
{
  const bool menus = is_menu_builder(builder);
  if (!default_entry)
    return menus ? _("Menu item: ") : _("Follow xref: ");
  const char *format = menus ? _("Menu item (%s): ") : _("Follow xref (%s): ");
  return string_printf(format, default_entry->label);
}

// The answer's reference: the default when the answer is its label exactly,
// else the reference of that label in any letter case whose end lies
// nearest the cursor, the first of equals.
const REFERENCE *reference_answered(const char *answer, const REFERENCE *default_entry,
                                    const reference_list &all, long point)
{
  if (default_entry && strcmp(answer, default_entry->label) == 0)
    return default_entry;
  const REFERENCE *nearest = nullptr;
  for (const REFERENCE *entry : all)
    if (mbscasecmp(entry->label, answer) == 0 &&
        (!nearest || distance(point, entry->end) < distance(point, nearest->end)))
      nearest = entry;
  return nearest;
}

// After a cross reference: the cursor on the text its label names, looked
// for from the node's second line, else at the start of the body.
void point_at_target(WINDOW *window, const char *label)
{
  NODE *node = window->node;
  const long from = window->line_count > 1 ? window->line_starts[1] - node->contents : 0;
  const long found = kivo_target_search_node(node, label, from);
  window->point = found != -1 ? found : node->body_start;
  window_adjust_pagetop(window);
}

void follow(WINDOW *window, const REFERENCE *entry, reference_builder builder, unsigned char key)
{
  if (!kivo_select_reference(window, entry))
    return;
  // A node found through an anchor already stands at the anchor.
  if (!is_menu_builder(builder) && !(window->node->flags & NF_ANCHOR))
    point_at_target(window, entry->label);
  if (entry->line_number > 0)
    internal_next_line(window, entry->line_number - 1, key);
}

}  // namespace

reference_list nearest_xref(const reference_list &xref_list, long pos)
{
  reference_list nearest;
  if (xref_list.empty())
    return nearest;
  const REFERENCE *chosen = nullptr;
  long best = 0;
  for (const REFERENCE *xref : xref_list) {
    if (xref->start <= pos && pos <= xref->end) {
      chosen = xref;
      break;
    }
    const long away = std::min(distance(pos, xref->start - note_length), distance(pos, xref->end));
    // The later of equals.
    if (!chosen || away <= best) {
      chosen = xref;
      best = away;
    }
  }
  nearest.push_back(kivo_copy_reference(chosen));
  return nearest;
}

void kivo_menu_or_ref_item(WINDOW *window, int, unsigned char key, reference_builder builder,
                           int ask_p)
{
  const reference_list all = builder(window->node);
  if (all.empty()) {
    kivo_error("%s", is_menu_builder(builder) ? msg_no_menu_node : msg_no_xref_node);
    return;
  }
  const owned_reference default_entry = default_reference(window, builder, all);
  owned_cstring answer;
  if (ask_p) {
    const std::string prompt = prompt_for(builder, default_entry.get());
    answer = kivo_read_completing_in_echo_area(window, prompt.c_str(), all.data());
    // The read may have moved to another window.
    window = active_window;
    if (!answer) {
      kivo_abort_key(window, 0, 0);
      return;
    }
  } else if (!default_entry) {
    return;
  }
  if ((!answer || !*answer) && default_entry)
    answer.reset(xstrdup(default_entry->label));

  if (*answer) {
    const REFERENCE *entry = reference_answered(answer.get(), default_entry.get(), all, window->point);
    if (entry)
      follow(window, entry, builder, key);
    else
      kivo_error(_("The reference disappeared! (%s)."), answer.get());
  }

  if (!kivo_error_was_printed)
    window_clear_echo_area();
}

void kivo_menu_item(WINDOW *window, int count, unsigned char key)
{
  kivo_menu_or_ref_item(window, count, key, kivo_menu_of_node, 1);
}

void kivo_xref_item(WINDOW *window, int count, unsigned char key)
{
  kivo_menu_or_ref_item(window, count, key, kivo_xrefs_of_node, 1);
}

void kivo_select_reference_this_line(WINDOW *window, int count, unsigned char key)
{
  const char *line = "";
  if (window->line_starts && window->line_count > 0)
    line = window->line_starts[window_line_of_point(window)];
  reference_builder builder = strncmp(line, "* ", 2) == 0 ? kivo_menu_of_node : kivo_xrefs_of_node;
  kivo_menu_or_ref_item(window, count, key, builder, 0);
}
