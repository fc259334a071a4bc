// The menu commands that need no prompt: an entry by its digit, the start of
// the menu, and every entry at once in windows of their own.
#include <libintl.h>

#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "kivomap.h"
#include "session-error.h"
#include "session-history.h"
#include "session-motion.h"
#include "session-references.h"
#include "window.h"

bool kivo_select_menu_digit(WINDOW *window, unsigned char key)
{
  const reference_list menu = kivo_menu_of_node(window->node);
  if (menu.empty()) {
    kivo_error("%s", msg_no_menu_node);
    return false;
  }
  // The Meta form of a digit chooses as the digit does; a key that is no
  // digit at all (0, when run by name) numbers no entry.
  key &= static_cast<unsigned char>(~META_BIT);
  const int entries = menu.index();
  const int number = key == '0' ? entries : key - '0';
  bool selected = false;
  if (number >= 1 && number <= entries) {
    const REFERENCE *entry = menu[number - 1];
    selected = kivo_select_reference(window, entry);
    if (selected && entry->line_number > 0)
      internal_next_line(window, entry->line_number - 1, key);
  } else {
    const int asked = key - '0';
    kivo_error(ngettext("There isn't %d item in this menu.", "There aren't %d items in this menu.",
                        static_cast<unsigned long>(asked > 0 ? asked : 0)),
               asked);
  }
  return selected;
}

void kivo_menu_digit(WINDOW *window, int, unsigned char key)
{
  kivo_select_menu_digit(window, key);
}

void kivo_last_menu_item(WINDOW *window, int, unsigned char)
{
  kivo_select_menu_digit(window, '0');
}

void kivo_find_menu(WINDOW *window, int, unsigned char)
{
  NODE *node = window->node;
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, SBF_FOLD_CASE | SBF_PAST_MATCH};
  long after_menu;
  if (search("\n* Menu:", &whole, &after_menu) != search_success) {
    kivo_error("%s", msg_no_menu_node);
    return;
  }
  window->point = after_menu;
  window_adjust_pagetop(window);
  window->flags |= WF_REDRAW;
}

void kivo_visit_menu(WINDOW *window, int, unsigned char)
{
  const reference_list menu = kivo_menu_of_node(window->node);
  if (menu.empty()) {
    kivo_error("%s", msg_no_menu_node);
    return;
  }
  for (const REFERENCE *entry : menu) {
    if (kivo_error_was_printed)
      break;
    WINDOW *made = window_make_window(window->node);
    window_tile_windows(TILE_ALL);
    if (!made) {
      kivo_error("%s", msg_win_too_small);
      break;
    }
    // The new window shows its own history's record, also when the entry
    // cannot be found.
    remember_window_and_node(made, made->node);
    active_window = made;
    kivo_select_reference(made, entry);
  }
}
