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
const REFERENCE *manpage_reference_at(REFERENCE **candidates, long point)
{
  const REFERENCE *before = candidates[0];
  for (REFERENCE **entry = candidates; *entry; entry++) {
    if ((*entry)->start <= point && point <= (*entry)->end)
      return *entry;
    if ((*entry)->start > point)
      break;
    before = *entry;
  }
  return before;
}

// The candidates for the default: the menu entries of the cursor's line (none
// on the first line), the manual-page references of that line, or the cross
// reference nearest the cursor wherever it is.
REFERENCE **default_candidates(WINDOW *window, reference_builder builder, REFERENCE **all)
{
  NODE *node = window->node;
  if (window->line_count == 0)
    return nullptr;
  const int line = window_line_of_point(window);
  const long start = window->line_starts[line] - node->contents;
  const long end =
      line + 1 < window->line_count ? window->line_starts[line + 1] - node->contents : node->nodelen;
  if (is_menu_builder(builder)) {
    if (line == 0)
      return nullptr;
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
REFERENCE *default_reference(WINDOW *window, reference_builder builder, REFERENCE **all)
{
  REFERENCE **candidates = default_candidates(window, builder, all);
  if (!candidates)
    return nullptr;
  const REFERENCE *chosen = candidates[0];
  if (is_menu_builder(builder)) {
    if (strcmp(chosen->label, "Menu") == 0)
      chosen = nullptr;
  } else if (candidates[1]) {
    chosen = manpage_reference_at(candidates, window->point);
  }
  REFERENCE *made = chosen ? kivo_copy_reference(chosen) : nullptr;
  kivo_free_references(candidates);
  return made;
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
                                    REFERENCE **all, long point)
{
  if (default_entry && strcmp(answer, default_entry->label) == 0)
    return default_entry;
  const REFERENCE *nearest = nullptr;
  for (REFERENCE **entry = all; *entry; entry++)
    if (mbscasecmp((*entry)->label, answer) == 0 &&
        (!nearest || distance(point, (*entry)->end) < distance(point, nearest->end)))
      nearest = *entry;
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

REFERENCE **nearest_xref(REFERENCE **xref_list, long pos)
{
  if (!xref_list || !*xref_list)
    return nullptr;
  const REFERENCE *chosen = nullptr;
  long best = 0;
  for (REFERENCE **entry = xref_list; *entry; entry++) {
    const REFERENCE *xref = *entry;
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
  auto **nearest = static_cast<REFERENCE **>(xmalloc(2 * sizeof(REFERENCE *)));
  nearest[0] = kivo_copy_reference(chosen);
  nearest[1] = nullptr;
  return nearest;
}

void kivo_menu_or_ref_item(WINDOW *window, int, unsigned char key, reference_builder builder,
                           int ask_p)
{
  REFERENCE **all = builder(window->node);
  if (!all) {
    kivo_error("%s", is_menu_builder(builder) ? msg_no_menu_node : msg_no_xref_node);
    return;
  }
  REFERENCE *default_entry = default_reference(window, builder, all);
  char *answer = nullptr;
  if (ask_p) {
    const std::string prompt = prompt_for(builder, default_entry);
    answer = kivo_read_completing_in_echo_area(window, prompt.c_str(), all);
    // The read may have moved to another window.
    window = active_window;
    if (!answer) {
      if (default_entry)
        kivo_free_reference(default_entry);
      kivo_free_references(all);
      kivo_abort_key(window, 0, 0);
      return;
    }
  } else if (!default_entry) {
    kivo_free_references(all);
    return;
  }
  if ((!answer || !*answer) && default_entry) {
    free(answer);
    answer = xstrdup(default_entry->label);
  }

  if (*answer) {
    if (const REFERENCE *entry = reference_answered(answer, default_entry, all, window->point))
      follow(window, entry, builder, key);
    else
      kivo_error(_("The reference disappeared! (%s)."), answer);
  }

  free(answer);
  if (default_entry)
    kivo_free_reference(default_entry);
  kivo_free_references(all);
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
