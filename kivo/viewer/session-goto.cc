// Following a path of menu labels, as the command line gives it.
#include "session-goto.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "echo-area.h"
#include "i18n.h"
#include "kivo-path.h"
#include "man.h"
#include "mbstring.h"
#include "session-error.h"
#include "session-references.h"
#include "session-window.h"
#include "xalloc.h"

char *first_arg = nullptr;

void session_goto_reset_first_arg()
{
  free(first_arg);
  // Null is what marks the next argument as the first, so freeing alone would not do.
  first_arg = nullptr;
}

namespace {

// The entry labelled ARG exactly, else in another letter case, else the first
// whose label begins with ARG in any letter case.
REFERENCE *menu_entry_for(const char *arg, REFERENCE **menu)
{
  // Three tries let a better match win over an earlier entry: with labels "Filesystem" and
  // "Files", the argument "files" takes "Files" in the second try, though "Filesystem" also begins
  // with it.
  if (REFERENCE *entry = kivo_get_labeled_reference(arg, menu))
    return entry;
  for (REFERENCE **entry = menu; *entry; entry++)
    if (mbscasecmp((*entry)->label, arg) == 0)
      return *entry;
  // Counted in characters, not bytes, as mbsncasecmp expects. An empty argument that gets here
  // matches the first entry.
  size_t length = mbslen(arg);
  for (REFERENCE **entry = menu; *entry; entry++)
    if (mbsncasecmp((*entry)->label, arg, length) == 0)
      return *entry;
  return nullptr;
}

// The first argument of the run may name a document file instead.
NODE *node_of_document_file(const char *arg)
{
  NODE *node = kivo_get_node(arg, nullptr, PN_DEFAULT);
  if (node)
    add_file_directory_to_path(arg);
  else
    node = make_manpage_node(arg);
  return node;
}

NODE *node_of_entry(const REFERENCE *entry, const NODE *current, const char *first)
{
  const char *filename = entry->filename ? entry->filename : node_document(current);
  NODE *node = kivo_get_node(filename, entry->nodename, PN_VERBATIM);
  // Tried before the Top fallback, so for the first argument a manual page wins over a document
  // named by the label.
  if (!node && first)
    node = make_manpage_node(first);
  // "* guide::" may name a document whose Top has no entry of its own.
  if (!node && entry->nodename && strcmp(entry->nodename, entry->label) == 0)
    node = kivo_get_node(entry->label, "Top", PN_DEFAULT);
  return node;
}

}  // namespace

void kivo_top_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_and_select("Top", window);
}

NODE *kivo_follow_menus(NODE *initial_node, char **menus, NODE **err_node)
{
  if (err_node)
    *err_node = nullptr;
  NODE *node = initial_node;
  for (char **menu_arg = menus; menu_arg && *menu_arg; menu_arg++) {
    const char *arg = *menu_arg;
    if (*arg == ' ')
      arg++;
    bool is_first_arg = false;
    if (!first_arg) {
      // Set before any lookup, so a first argument that fails still uses up the chance. It
      // outlasts this call: later calls find it taken.
      first_arg = xstrdup(arg);
      is_first_arg = true;
    }

    NODE *error = nullptr;
    REFERENCE **menu = kivo_menu_of_node(node);
    NODE *next = nullptr;
    if (!menu) {
      if (is_first_arg)
        next = make_manpage_node(arg);
      if (!next)
        error = format_message_node(_("No menu in node `%s'."), node_printed_rep(node).c_str());
    } else if (REFERENCE *entry = menu_entry_for(arg, menu)) {
      next = node_of_entry(entry, node, is_first_arg ? arg : nullptr);
      if (!next)
        error = format_message_node(_("Unable to find node referenced by `%s' in `%s'."),
                                    entry->label, node_printed_rep(node).c_str());
    } else {
      if (is_first_arg)
        next = node_of_document_file(arg);
      if (!next)
        error = format_message_node(_("No menu item `%s' in node `%s'."), arg,
                                    node_printed_rep(node).c_str());
    }
    // Freed only here, because entry and its label, which the error text quotes, are read from the
    // menu.
    kivo_free_references(menu);

    if (!next) {
      if (err_node)
        *err_node = error;
      else
        free_message_node(error);
      // The path stops at the last node reached, which is not released and passes to the caller.
      return node;
    }
    // Released only once next is known, since the lookup and the messages read the current node.
    release_node(node);
    node = next;
  }
  return node;
}

char *program_name_from_file_name(const char *file_name)
{
  std::string name = filename_non_directory(file_name);
  // Runs from the last character down to index 1, so a leading dot is never a cut and an empty
  // name skips the loop.
  for (size_t at = name.size(); at-- > 1;) {
    if (name[at] != '.')
      continue;
    if (name.compare(at, 4, ".kiv") == 0 ||
        (at + 1 < name.size() && isdigit(static_cast<unsigned char>(name[at + 1])))) {
      // One cut only: "tar-1.2.kiv" becomes "tar-1.2", while "tar-1.2" becomes "tar-1".
      name.resize(at);
      break;
    }
  }
  return xstrdup(name.c_str());
}

// Stand-in until the invocation node can be guessed.
void kivo_intuit_options_node(WINDOW *, NODE *, const char *)
{
  kivo_error(_("The command `%s' is not available yet."), "goto-invocation-node");
}
