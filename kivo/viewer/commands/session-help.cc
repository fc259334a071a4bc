// The help node, the window it is shown in, and the reader's own manual.
#include "session-help.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "doc.h"
#include "echo-area.h"
#include "filesys.h"
#include "gc.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "mbstring.h"
#include "session-error.h"
#include "session-goto.h"
#include "session-history.h"
#include "window.h"

NODE *internal_kivo_help_node = nullptr;
char kivo_help_nodename[] = "*Kivo Help*";

namespace {

constexpr int EXECUTE_COMMAND = kivo_command_code("execute-command");
constexpr int DO_LOWERCASE_VERSION = kivo_command_code("do-lowercase-version");
static_assert(EXECUTE_COMMAND < KIVO_COMMAND_COUNT && DO_LOWERCASE_VERSION < KIVO_COMMAND_COUNT);

// Below this many lines a window has no room to share with the help, which
// takes the place of its node instead.
constexpr int HELP_SPLIT_LINES = 24;
// The manual's node for windows of fewer lines is the short one.
constexpr int HELP_NODE_LINES = 24;
// From this many lines on the manual's node gets a window of its own.
constexpr int HELP_NODE_SPLIT_LINES = 46;

// The quick reference. Each line names commands, never keys: "\%-10[...]"
// becomes the command's keys in a field of 10 columns, which the "1...9"
// line lines up with. "quit-help" names whatever gets rid of the help.
const char *const kivo_internal_help_text[] = {
    N_("Basic Kivo command keys\n"),
    "\n",
    N_("\\%-10[quit-help]  Close this help window.\n"),
    N_("\\%-10[quit]  Quit Kivo altogether.\n"),
    N_("\\%-10[get-kivo-help-node]  Invoke the Kivo tutorial.\n"),
    "\n",
    N_("\\%-10[prev-line]  Move up one line.\n"),
    N_("\\%-10[next-line]  Move down one line.\n"),
    N_("\\%-10[scroll-backward]  Show the screenful before this one.\n"),
    N_("\\%-10[scroll-forward]  Show the next screenful.\n"),
    N_("\\%-10[beginning-of-node]  Go to the start of this node.\n"),
    N_("\\%-10[end-of-node]  Go to the end of this node.\n"),
    "\n",
    N_("\\%-10[move-to-next-xref]  Move the cursor to the next menu entry or reference.\n"),
    N_("\\%-10[select-reference-this-line]  Follow the menu entry or reference at the cursor.\n"),
    N_("\\%-10[history-node]  Go back to the node this window showed before.\n"),
    "\n",
    N_("\\%-10[global-prev-node]  Go to the node before this one in reading order.\n"),
    N_("\\%-10[global-next-node]  Go to the node after this one in reading order.\n"),
    N_("\\%-10[prev-node]  Go to the Prev node of this one.\n"),
    N_("\\%-10[next-node]  Go to the Next node of this one.\n"),
    N_("\\%-10[up-node]  Go to the Up node of this one.\n"),
    N_("\\%-10[top-node]  Go to the Top node of this document.\n"),
    N_("\\%-10[dir-node]  Go to the directory of all documents.\n"),
    "\n",
    N_("1...9       Pick the first...ninth item in this node's menu.\n"),
    N_("\\%-10[last-menu-item]  Pick the last item in this node's menu.\n"),
    N_("\\%-10[menu-item]  Pick a menu item by its name.\n"),
    N_("\\%-10[xref-item]  Follow a cross reference by its name.\n"),
    N_("\\%-10[goto-node]  Go to a node by its name.\n"),
    "\n",
    N_("\\%-10[search]  Search forward for a text.\n"),
    N_("\\%-10[search-previous]  Search again, the other way.\n"),
    N_("\\%-10[search-next]  Search again, the same way.\n"),
    N_("\\%-10[index-search]  Look a text up in the indices of this document and\n"
       "              go to the first entry that holds it.\n"),
    N_("\\%-10[virtual-index]  List every index entry that holds a text.\n"),
    "\n",
    N_("\\%-10[abort-key]  Cancel the current operation.\n"),
    "\n",
};
static_assert(std::size(kivo_internal_help_text) == 39);

const char rule[] = "---------------------\n";

// The commands that no key of either map reaches, after the keys of
// execute-command, which does; none when there are no such commands.
void list_commands_without_keys()
{
  const std::string execute_keys = where_is(kivo_keymap, &function_doc_array[EXECUTE_COMMAND]);
  bool heading_written = false;
  for (const KivoCommand *cmd = function_doc_array.data(); cmd->func; cmd++) {
    if (cmd == &function_doc_array[DO_LOWERCASE_VERSION] || where_is_internal(kivo_keymap, cmd) ||
        where_is_internal(echo_area_keymap, cmd))
      continue;
    if (!heading_written) {
      printf_to_message_buffer("%s\n", rule);
      if (execute_keys.empty())
        printf_to_message_buffer("%s", _("The following commands cannot be invoked at all:\n\n"));
      else
        printf_to_message_buffer(_("The following commands can only be invoked via %s:\n\n"),
                                 execute_keys.c_str());
      heading_written = true;
    }
    printf_to_message_buffer("%s %s\n     %s\n", execute_keys.c_str(), function_name(cmd),
                             function_documentation(cmd));
  }
  if (heading_written)
    printf_to_message_buffer("\n");
}

// The window showing the help node built last, or null. The record may
// have been released with the last history that held it, and its address
// taken by a document's node since: only the help's own name tells.
WINDOW *help_window_shown()
{
  if (!internal_kivo_help_node)
    return nullptr;
  for (WINDOW *win = windows; win; win = win->next)
    if (win->node == internal_kivo_help_node && win->node->nodename == kivo_help_nodename)
      return win;
  return nullptr;
}

// Whether NODE is the Help node, or its short form, of the reader's manual.
bool kivo_help_node_p(const NODE *node)
{
  const char *document = node ? node_document(node) : nullptr;
  if (!document || !node->nodename)
    return false;
  const std::string name = node->nodename;
  if (name != "Help" && name != "Help-Small-Screen")
    return false;
  // The manual is "kivo" whatever its file adds: "kivo.kivo", "kivo.gz".
  return mbscasecmp(program_name_from_file_name(document).c_str(), "kivo") == 0;
}

}  // namespace

void session_help_reset()
{
  internal_kivo_help_node = nullptr;
}

void create_internal_kivo_help_node(int help_is_only_window_p)
{
  initialize_message_buffer();
  // A line is text, never a format: the keys in it may hold "%".
  for (const char *line : kivo_internal_help_text)
    printf_to_message_buffer("%s", replace_in_documentation(_(line), help_is_only_window_p));

  printf_to_message_buffer("%s", rule);
  printf_to_message_buffer("%s", _("The current search path is:\n"));
  printf_to_message_buffer("%s\n", kivopath ? kivopath : "");
  printf_to_message_buffer("%s\n", rule);

  printf_to_message_buffer("%s", _("Commands available in Kivo windows:\n\n"));
  dump_map_to_message_buffer("", kivo_keymap);
  printf_to_message_buffer("%s\n", rule);
  printf_to_message_buffer("%s", _("Commands available in the echo area:\n\n"));
  dump_map_to_message_buffer("", echo_area_keymap);

  list_commands_without_keys();

  NODE *node = message_buffer_to_node();
  add_gcable_pointer(node->contents);
  name_internal_node(node, kivo_help_nodename);
  // Named like a node the reader made, but tiled and deleted like a
  // document's.
  node->flags &= ~NF_INTERNAL;
  internal_kivo_help_node = node;
}

WINDOW *kivo_find_or_create_help_window()
{
  WINDOW *help = help_window_shown();
  WINDOW *tallest = help ? nullptr : tallest_window();
  if (!help && !tallest)
    return nullptr;
  const bool help_is_only_window =
      help ? help == windows && !help->next : tallest->height < HELP_SPLIT_LINES;
  create_internal_kivo_help_node(help_is_only_window);
  NODE *node = internal_kivo_help_node;

  if (help) {
    if (help != active_window) {
      set_remembered_pagetop_and_point(active_window);
      active_window = help;
    }
    window_set_node_of_window(help, node);
  } else if (tallest->height < HELP_SPLIT_LINES) {
    set_remembered_pagetop_and_point(active_window);
    window_set_node_of_window(active_window, node);
    help = active_window;
  } else {
    active_window = tallest;
    help = window_make_window(node);
    if (!help) {
      release_node(node);
      internal_kivo_help_node = nullptr;
      return nullptr;
    }
  }
  remember_window_and_node(help, node);
  return help;
}

void kivo_get_help_window(WINDOW *, int, unsigned char)
{
  WINDOW *help = kivo_find_or_create_help_window();
  if (!help) {
    kivo_error("%s", msg_cant_make_help);
    return;
  }
  active_window = help;
  help->flags |= WF_REDRAW;
}

void kivo_get_kivo_help_node(WINDOW *, int, unsigned char)
{
  for (WINDOW *win = windows; win; win = win->next) {
    if (kivo_help_node_p(win->node)) {
      active_window = win;
      return;
    }
  }
  const char *nodename = active_window->height >= HELP_NODE_LINES ? "Help" : "Help-Small-Screen";
  NODE *node = kivo_get_node("Kivo", nodename, PN_DEFAULT);
  if (!node) {
    if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else
      kivo_error(msg_cant_file_node, "Kivo", nodename);
    return;
  }
  if (active_window->height < HELP_NODE_SPLIT_LINES) {
    kivo_set_node_of_window(1, active_window, node);
    return;
  }
  WINDOW *below = window_make_window(node);
  if (!below) {
    release_node(node);
    return;
  }
  active_window = below;
  remember_window_and_node(below, node);
}
