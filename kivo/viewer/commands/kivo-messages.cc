/*
 * Holds the shared message texts as plain pointers, first to the English literals and, after
 * init_messages, to their translations. N_ only marks a literal for the translators; the lookup
 * itself is made by _ in the loop.
 */
#include "kivo-messages.h"

#include "i18n.h"

// Untranslated until init_messages runs, so a report made before it still
// says something.
const char *msg_cant_find_node = N_("Cannot find node `%s'.");
const char *msg_cant_file_node = N_("Cannot find node `(%s)%s'.");
const char *msg_cant_find_window = N_("Cannot find a window!");
const char *msg_cant_find_point = N_("Point doesn't appear within this window's node!");
const char *msg_cant_kill_last = N_("Cannot delete the last window.");
const char *msg_no_menu_node = N_("No menu in this node.");
const char *msg_no_foot_node = N_("No footnotes in this node.");
const char *msg_no_xref_node = N_("No cross references in this node.");
const char *msg_no_pointer = N_("No `%s' pointer for this node.");
const char *msg_term_too_dumb = N_("Terminal type `%s' is not smart enough to run Kivo.");
const char *msg_at_node_bottom = N_("You are already at the last page of this node.");
const char *msg_at_node_top = N_("You are already at the first page of this node.");
const char *msg_one_window = N_("Only one window.");
const char *msg_win_too_small = N_("Resulting window would be too small.");
const char *msg_cant_make_help = N_("Not enough room for a help window, please delete a window.");

void init_messages()
{
  // Lists the addresses of the pointers, so that the loop can redirect the pointers themselves. A
  // message left out of this list stays in English.
  const char **messages[] = {
    &msg_cant_find_node, &msg_cant_file_node, &msg_cant_find_window, &msg_cant_find_point,
    &msg_cant_kill_last, &msg_no_menu_node,   &msg_no_foot_node,     &msg_no_xref_node,
    &msg_no_pointer,     &msg_term_too_dumb,  &msg_at_node_bottom,   &msg_at_node_top,
    &msg_one_window,     &msg_win_too_small,  &msg_cant_make_help,
  };
  // The current text is the lookup key, so this has to run after the locale is set, and once: a
  // second run would look up a translation.
  for (const char **message : messages)
    *message = _(*message);
}
