// Selecting the node a reference or a header pointer names; the commands of
// the header pointers and of the first and last node of a file.
#include "session-references.h"

#include <cstring>
#include <optional>
#include <string>

#include "i18n.h"
#include "kivo-messages.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-node-search.h"
#include "window.h"

namespace {

// The file NODENAME is looked up in: FILE, else the window's document;
// none, reported, when no window has shown a document.
std::optional<std::string> file_of_lookup(const WINDOW *window, const char *file,
                                          const std::string &nodename)
{
  if (!file)
    file = document_of_window(window);
  if (!file) {
    kivo_error(msg_cant_find_node, nodename.c_str());
    return std::nullopt;
  }
  return std::string(file);
}

std::optional<std::string> recent_file_error()
{
  if (!kivo_recent_file_error)
    return std::nullopt;
  return std::string(kivo_recent_file_error);
}

}  // namespace

bool kivo_select_reference(WINDOW *window, const REFERENCE *entry)
{
  const std::string nodename = entry->nodename ? entry->nodename : "Top";
  const std::optional<std::string> file = file_of_lookup(window, entry->filename, nodename);
  if (!file)
    return false;
  NODE *node = kivo_get_node(file->c_str(), nodename.c_str(), PN_VERBATIM);
  std::optional<std::string> file_error;
  if (!node) {
    file_error = recent_file_error();
    // "* Foo::" may name the document Foo rather than a node of this one.
    if (entry->nodename && entry->label && strcmp(entry->nodename, entry->label) == 0) {
      node = kivo_get_node(entry->label, "Top", PN_DEFAULT);
      if (!node && kivo_recent_file_error)
        file_error = recent_file_error();
    }
  }
  if (!node) {
    if (file_error)
      kivo_error("%s", file_error->c_str());
    else
      kivo_error(msg_cant_find_node, nodename.c_str());
    return false;
  }
  kivo_set_node_of_window(1, window, node);
  return true;
}

bool kivo_parse_and_select(const char *line, WINDOW *window)
{
  kivo_parse_node(line, PN_DEFAULT);
  char label[] = "*kivo-parse-and-select*";
  REFERENCE entry;
  entry.label = label;
  std::optional<std::string> file, nodename;
  if (kivo_parsed_filename)
    file = kivo_parsed_filename;
  if (kivo_parsed_nodename)
    nodename = kivo_parsed_nodename;
  entry.filename = file ? file->data() : nullptr;
  entry.nodename = nodename ? nodename->data() : nullptr;
  return kivo_select_reference(window, &entry);
}

bool kivo_handle_pointer(const char *label, WINDOW *window)
{
  if (!kivo_parsed_filename && !kivo_parsed_nodename) {
    kivo_error(msg_no_pointer, label);
    return false;
  }
  // The lookup parses names again, replacing the parse results.
  const std::string nodename = kivo_parsed_nodename ? kivo_parsed_nodename : "Top";
  const std::optional<std::string> file = file_of_lookup(window, kivo_parsed_filename, nodename);
  if (!file)
    return false;
  NODE *node = kivo_get_node(file->c_str(), nodename.c_str(), PN_DEFAULT);
  if (!node) {
    if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else
      kivo_error(msg_cant_file_node, file->c_str(), nodename.c_str());
    return false;
  }
  kivo_set_node_of_window(1, window, node);
  return true;
}

void kivo_next_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_label("Next:", window->node);
  kivo_handle_pointer(_("Next"), window);
}

void parse_prev_label(const NODE *node)
{
  kivo_parse_label("Prev:", node);
  if (!kivo_parsed_filename && !kivo_parsed_nodename)
    kivo_parse_label("Previous:", node);
}

void kivo_prev_node(WINDOW *window, int, unsigned char)
{
  parse_prev_label(window->node);
  kivo_handle_pointer(_("Prev"), window);
}

void kivo_up_node(WINDOW *window, int, unsigned char)
{
  kivo_parse_label("Up:", window->node);
  kivo_handle_pointer(_("Up"), window);
}

namespace {

// The COUNT-th node of the file's tag list, anchors not counted, or the
// last when there are fewer; a negative COUNT gives the list's last entry,
// which may be an anchor: the node holding it is shown there.
void select_counted_node(WINDOW *window, int count)
{
  std::optional<std::string> file, nodename;
  if (FILE_BUFFER *file_buffer = file_buffer_of_window(window); file_buffer && file_buffer->tags.data()) {
    const TAG *last_real = nullptr, *walked = nullptr;
    for (TAG **tag = file_buffer->tags.data(); *tag && count != 0; tag++) {
      walked = *tag;
      if ((*tag)->nodelen != TAG_LEN_ANCHOR) {
        count--;
        last_real = *tag;
      }
    }
    if (last_real) {
      file = file_buffer->filename;
      nodename = (count > 0 ? last_real : walked)->nodename;
    }
  }
  // The lookup may load the file again: the tags are not used past here.
  NODE *node = file ? kivo_get_node(file->c_str(), nodename->c_str(), PN_DEFAULT) : nullptr;
  if (!node) {
    kivo_error("%s", _("This window has no additional nodes"));
    return;
  }
  kivo_set_node_of_window(1, window, node);
}

}  // namespace

void kivo_first_node(WINDOW *window, int count, unsigned char)
{
  select_counted_node(window, count == 0 ? 1 : count);
}

void kivo_last_node(WINDOW *window, int count, unsigned char)
{
  // Without a typed number, the last entry; with one, as first-node does.
  if (count == 0 || (count == 1 && !kivo_explicit_arg))
    count = -1;
  select_counted_node(window, count);
}
