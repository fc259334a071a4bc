// Going to a node by a name typed with completion, to a manual page and to
// the Top of a file or of the directory.
#include <string>

#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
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

// Before a file's item the list grows by 10 entries, before a node's by 100.
void add_item(const std::string &label, reference_list &items, int step)
{
  REFERENCE *item = new_reference();
  item->label = xstrdup(label.c_str());
  items.push_back(item, step);
}

// Every node of every loaded file: the whole file as "(file)*", then its
// nodes and anchors, without a file part in the document a bare name is
// looked up in.
reference_list goto_node_completions(WINDOW *window)
{
  const char *document = document_of_window(window);
  const FILE_BUFFER *own = document ? kivo_find_file(document) : nullptr;
  reference_list items;
  for (const FILE_BUFFER *file : kivo_loaded_files) {
    add_item("(" + std::string(file->filename) + ")*", items, 10);
    for (TAG **tag = file->tags.data(); tag && *tag; tag++) {
      std::string name = (*tag)->nodename;
      add_item(file == own ? name : "(" + std::string(file->filename) + ")" + name, items, 100);
    }
  }
  return items;
}

void select_and_clear(const char *line)
{
  if (*line)
    kivo_parse_and_select(line, active_window);
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}

}  // namespace

owned_cstring read_node_name(WINDOW *window, const char *prompt, REFERENCE **completions)
{
  owned_cstring line = completions ? kivo_read_maybe_completing(window, prompt, completions)
                                   : kivo_read_in_echo_area(window, prompt);
  if (!line) {
    kivo_abort_key(active_window, 1, 0);
    return nullptr;
  }
  canonicalize_whitespace(line.get());
  return line;
}

void kivo_goto_node(WINDOW *window, int, unsigned char)
{
  // The list, which may be long, goes as soon as the read is done.
  const owned_cstring line =
      read_node_name(window, _("Goto node: "), goto_node_completions(window).data());
  if (line)
    select_and_clear(line.get());
}

void kivo_man(WINDOW *window, int, unsigned char)
{
  const owned_cstring line = read_node_name(window, _("Get Manpage: "), nullptr);
  if (!line)
    return;
  const std::string page = *line ? "(" + std::string(manpages_file) + ")" + line.get() : "";
  select_and_clear(page.c_str());
}

void kivo_top_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_and_select("Top", window);
}

void kivo_dir_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_and_select("(dir)Top", window);
}
