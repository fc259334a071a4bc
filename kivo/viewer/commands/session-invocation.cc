// Guessing the node that tells how a program is invoked: down the menus from
// a document's Top, taking at each node the first of a list of labels such a
// node goes by.
#include <cctype>
#include <string>
#include <string_view>

#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-goto.h"
#include "session-history.h"
#include "session-traversal.h"
#include "string-printf.h"
#include "window.h"

namespace {

struct invocation_node {
  const char *label;  // "%s" stands for the program's name
  int exact;          // the label must match exactly
};

// Tried in this order.
constexpr invocation_node invocation_nodes[] = {
    {"%s invocation", 0}, {"Invoking %s", 0}, {"Preliminaries", 0}, {"Invocation", 0},
    {"Command Arguments", 0}, {"Invoking `%s'", 0}, {"%s options", 0}, {"Options", 0},
    {"Option ", 0}, {"Invoking", 0}, {"All options", 0}, {"Arguments", 0},
    {"%s cmdline", 0}, {"%s", 1},
};

std::string label_for(std::string_view label, const char *program)
{
  std::string made(label);
  if (size_t at = made.find("%s"); at != std::string::npos)
    made.replace(at, 2, program);
  return made;
}

REFERENCE *invocation_entry(const reference_list &menu, const char *program)
{
  for (const invocation_node &candidate : invocation_nodes)
    if (REFERENCE *entry =
            entry_in_menu(label_for(candidate.label, program).c_str(), menu, candidate.exact))
      return entry;
  return nullptr;
}

// The node an entry of NODE's menu names about the invocation, or null.
NODE *next_invocation_node(NODE *node, const char *program)
{
  const reference_list menu = kivo_menu_of_node(node);
  const REFERENCE *entry = invocation_entry(menu, program);
  if (!entry)
    return nullptr;
  const char *file = entry->filename ? entry->filename : node_document(node);
  return kivo_get_node(file, entry->nodename, PN_VERBATIM);
}

}  // namespace

std::string program_name_from_file_name(const char *file_name)
{
  std::string name = filename_non_directory(file_name);
  for (size_t at = name.size(); at-- > 1;) {
    if (name[at] != '.')
      continue;
    if (name.compare(at, 4, ".kiv") == 0 ||
        (at + 1 < name.size() && isdigit(static_cast<unsigned char>(name[at + 1])))) {
      name.resize(at);
      break;
    }
  }
  return name;
}

void kivo_intuit_options_node(WINDOW *window, NODE *initial_node, const char *program)
{
  // The record the window shows is its history's.
  const bool initial_is_ours = initial_node != window->node;
  NODE *node = initial_node;
  // A chain of menus may lead back to a node already reached.
  visited_nodes reached;
  while (node) {
    reached.visit(node);
    NODE *next = next_invocation_node(node, program);
    if (next && reached.contains(next)) {
      release_node(next);
      next = nullptr;
    }
    if (!next)
      break;
    if (node != initial_node || initial_is_ours)
      release_node(node);
    node = next;
  }
  if (node)
    kivo_set_node_of_window(1, window, node);
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}

void kivo_goto_invocation_node(WINDOW *window, int, unsigned char)
{
  const char *file = window->node ? node_document(window->node) : nullptr;
  const std::string default_program = program_name_from_file_name(file ? file : "");
  const std::string prompt =
      string_printf(_("Find Invocation node of [%s]: "), default_program.c_str());

  // The file of the node shown when the question was asked.
  std::string document = file ? file : "";
  const owned_cstring line = kivo_read_in_echo_area(window, prompt.c_str());
  if (!line) {
    kivo_abort_key(active_window, 1, 0);
    return;
  }
  NODE *top = kivo_get_node(file ? document.c_str() : nullptr, nullptr, PN_DEFAULT);
  if (!top)
    kivo_error(msg_cant_find_node, "Top");
  kivo_intuit_options_node(active_window, top, *line ? line.get() : default_program.c_str());
}
