/*
 * Holds the table of user variables and turns names and texts into the integers behind them. A
 * setting from the key file finds its row with variable_named, then stores a choice's index or a
 * leading number through the row's pointer. The prompts take their completion lists from the same
 * rows and share set_variable_choice. The table itself is constant; what changes is the integers
 * it points at.
 */
#include "variables.h"

#include <cstring>
#include <optional>
#include <vector>

#include "decimal.h"
#include "display-layout.h"
#include "echo-area-complete.h"
#include "footnotes.h"
#include "gc.h"
#include "i18n.h"
#include "kivomap-file.h"
#include "session-error.h"
#include "session-motion.h"
#include "session-traversal.h"
#include "session-window.h"
#include "terminal.h"
#include "session-index.h"
#include "session-search.h"
#include "window.h"

namespace {

// The position of a text is the value stored, so "Off" must stay at 0 and "On" at 1. The null ends
// the loops that walk the list.
constexpr const char *on_off_choices[] = {"Off", "On", nullptr};
constexpr const char *kivo_scroll_choices[] = {"Continuous", "Next Only", "Page Only", nullptr};
constexpr const char *scroll_last_node_choices[] = {"Stop", "Scroll", "Top", nullptr};

// The choices' indices are the values their modules compare with.
static_assert(SCROLL_CONTINUOUS == 0 && SCROLL_NEXT_ONLY == 1 && SCROLL_PAGE_ONLY == 2);
static_assert(SCROLL_LAST_STOP == 0 && SCROLL_LAST_SCROLL == 1 && SCROLL_LAST_TOP == 2);

std::vector<const char *> labels_of(const char *const *texts)
{
  std::vector<const char *> labels;
  for (; *texts; texts++)
    labels.push_back(*texts);
  return labels;
}

}  // namespace

// The empty last row ends the loops that stop at a null name. A row added without raising
// KIVO_VARIABLE_COUNT has no room and fails to build.
const std::array<VARIABLE_ALIST, KIVO_VARIABLE_COUNT + 1> kivo_variables = {{
    {"automatic-footnotes", N_("When \"On\", footnotes appear and disappear automatically"),
     &auto_footnotes_p, on_off_choices},
    {"automatic-tiling", N_("When \"On\", creating or deleting a window resizes other windows"),
     &auto_tiling_p, on_off_choices},
    {"visible-bell", N_("When \"On\", flash the screen instead of ringing the bell"),
     &terminal_use_visible_bell_p, on_off_choices},
    {"errors-ring-bell", N_("When \"On\", errors cause the bell to ring"), &kivo_error_rings_bell_p,
     on_off_choices},
    {"gc-compressed-files",
     N_("When \"On\", Kivo garbage collects files which had to be uncompressed"),
     &gc_compressed_files, on_off_choices},
    {"show-index-match", N_("When \"On\", the portion of the matched search string is highlighted"),
     &show_index_match, on_off_choices},
    {"scroll-behaviour", N_("Controls what happens when scrolling is requested at the end of a node"),
     &kivo_scroll_behaviour, kivo_scroll_choices},
    {"scroll-behavior", N_("Same as scroll-behaviour"), &kivo_scroll_behaviour, kivo_scroll_choices},
    {"scroll-step", N_("The number lines to scroll when the cursor moves out of the window"),
     &window_scroll_step, nullptr},
    {"cursor-movement-scrolls", N_("Controls whether scroll-behavior affects cursor movement commands"),
     &cursor_movement_scrolls_p, on_off_choices},
    {"ISO-Latin", N_("When \"On\", Kivo accepts and displays ISO Latin characters"), &ISO_Latin_p,
     on_off_choices},
    {"scroll-last-node",
     N_("What to do when a scrolling command is issued at the end of the last node"),
     &scroll_last_node, scroll_last_node_choices},
    {"min-search-length", N_("Minimal length of a search string"), &min_search_length, nullptr},
    {},
}};

const VARIABLE_ALIST *variable_named(const char *name)
{
  for (const VARIABLE_ALIST *var = kivo_variables.data(); var->name; var++)
    if (strcmp(var->name, name) == 0)
      return var;
  return nullptr;
}

// Uses the value as an index without checking it, so the integer must lie within the choices: a
// scroll_last_node of 2 gives "Top".
const char *variable_choice(const VARIABLE_ALIST *var)
{
  return var->choices[*var->value];
}

reference_list make_choice_completions_array(const VARIABLE_ALIST *var)
{
  return completion_items_of_labels(labels_of(var->choices), 10);
}

reference_list make_variable_completions_array()
{
  std::vector<const char *> names;
  for (const VARIABLE_ALIST *var = kivo_variables.data(); var->name; var++)
    names.push_back(var->name);
  return completion_items_of_labels(names, 200);
}

// For example, "scroll-step" with "5 lines" stores 5, and "scroll-last-node" with "Top" stores 2.
// Neither outcome is reported to the caller.
void set_variable_to_value(const char *name, const char *value)
{
  const VARIABLE_ALIST *var = variable_named(name);
  if (!var)
    return;
  if (!var->choices) {
    if (const std::optional<int> number = leading_decimal(value))
      *var->value = *number;
    return;
  }
  set_variable_choice(var, value);
}

// When two settings reach the same integer, the later one wins, be it a repeated name or
// scroll-behaviour followed by scroll-behavior.
void set_variables_from_key_file()
{
  for (const VARIABLE_SETTING &setting : user_variable_settings)
    set_variable_to_value(setting.name.c_str(), setting.value.c_str());
}

void set_variable_choice(const VARIABLE_ALIST *var, const char *text)
{
  for (int choice = 0; var->choices[choice]; choice++) {
    // The comparison minds case: "on" does not match "On" and leaves the value alone.
    if (strcmp(var->choices[choice], text) == 0) {
      *var->value = choice;
      return;
    }
  }
}
