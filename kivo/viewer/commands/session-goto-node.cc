// Going to a node by a name typed with completion, to a manual page and to
// the Top of a file or of the directory.
#include <cstdlib>
#include <string>

#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "pointer-array.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-goto.h"
#include "session-history.h"
#include "session-references.h"
#include "window.h"
#include "xalloc.h"

namespace {

// The pseudo-file that holds the manual pages shown.
constexpr char manpages_file[] = "*manpages*";

void add_item(std::string label, REFERENCE **&items, int &index, int &slots, int step)
{
  REFERENCE *item = new_reference();
  item->label = xstrdup(label.c_str());
  add_pointer_to_array(item, index, items, slots, step);
}

// Every node of every loaded file: the whole file as "(file)*", then its
// nodes and anchors, without a file part in the document a bare name is
// looked up in.
REFERENCE **goto_node_completions(WINDOW *window)
{
  const char *document = document_of_window(window);
  const FILE_BUFFER *own = document ? kivo_find_file(document) : nullptr;
  REFERENCE **items = nullptr;
  int index = 0, slots = 0;
  for (FILE_BUFFER **buffer = kivo_loaded_files; buffer && *buffer; buffer++) {
    const FILE_BUFFER *file = *buffer;
    add_item("(" + std::string(file->filename) + ")*", items, index, slots, 10);
    for (TAG **tag = file->tags; tag && *tag; tag++) {
      std::string name = (*tag)->nodename;
      add_item(file == own ? name : "(" + std::string(file->filename) + ")" + name, items,
               index, slots, 100);
    }
  }
  return items;
}

void select_and_clear(char *line)
{
  if (*line)
    kivo_parse_and_select(line, active_window);
  free(line);
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}

}  // namespace

char *read_node_name(WINDOW *window, const char *prompt, REFERENCE **completions)
{
  char *line = completions ? kivo_read_maybe_completing(window, prompt, completions)
                           : kivo_read_in_echo_area(window, prompt);
  if (!line) {
    kivo_abort_key(active_window, 1, 0);
    return nullptr;
  }
  canonicalize_whitespace(line);
  return line;
}

void kivo_goto_node(WINDOW *window, int, unsigned char)
{
  REFERENCE **completions = goto_node_completions(window);
  char *line = read_node_name(window, _("Goto node: "), completions);
  kivo_free_references(completions);
  if (line)
    select_and_clear(line);
}

void kivo_man(WINDOW *window, int, unsigned char)
{
  char *line = read_node_name(window, _("Get Manpage: "), nullptr);
  if (!line)
    return;
  if (*line) {
    std::string page = "(" + std::string(manpages_file) + ")" + line;
    free(line);
    line = xstrdup(page.c_str());
  }
  select_and_clear(line);
}

void kivo_top_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_and_select("Top", window);
}

void kivo_dir_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_and_select("(dir)Top", window);
}
