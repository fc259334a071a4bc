// The virtual index: a node made by the reader that lists every index entry
// of a document containing a string, each with the line it names.
#include <cstring>
#include <string>

#include "display-layout.h"
#include "echo-area-complete.h"
#include "echo-area.h"
#include "i18n.h"
#include "indices.h"
#include "lasting.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-index.h"
#include "session-node-search.h"
#include "session-search.h"
#include "string-printf.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

namespace {

// Every virtual-index buffer made, freed only by the reset: they stay to
// the end, as they are meant to.
struct virtindex_release {
  void operator()(FILE_BUFFER *buffer) const { free_file_buffer(buffer); }
};
growable_array<FILE_BUFFER *, virtindex_release> &virtindex_buffers =
    lasting<growable_array<FILE_BUFFER *, virtindex_release>>(10);

constexpr int label_column = 41;
constexpr int line_number_column = 62;

// Columns of LINE as the screen shows it, names of any width in it.
int columns_of(const std::string &line)
{
  return string_width(line.c_str(), 0, screenwidth);
}

// Blanks from the end of LINE up to COLUMN, none when it reaches that far.
void pad_line_to(std::string &line, int column)
{
  if (int used = columns_of(line); used < column)
    line.append(static_cast<size_t>(column - used), ' ');
}

std::string index_node_name(const char *topic)
{
  return string_printf(_("Index for `%s'"), topic);
}

// The node's text: its header, then a menu line for each entry containing
// TOPIC in any letter case; false when none does.
bool build_virtual_index(text_buffer *text, const char *filename, const std::string &nodename,
                         const char *topic)
{
  text_buffer_printf(text,
                     "\n\n%c\n%s %s,  %s %s,  %s Top\n\nKivo Virtual Index\n"
                     "******************\n\nIndex entries that match `%s':\n\n* Menu:\n\n",
                     '\x1f', "File:", filename, "Node:", nodename.c_str(), "Up:", topic);
  bool any = false;
  for (const REFERENCE *entry : index_index)
    if (string_in_line(topic, entry->label) != -1) {
      format_reference(entry, filename, text);
      any = true;
    }
  return any;
}

}  // namespace

void session_index_virtual_reset()
{
  virtindex_buffers.reset();
}

void format_reference(const REFERENCE *ref, const char *filename, text_buffer *buf)
{
  std::string line = string_printf("* %s: ", ref->label);
  pad_line_to(line, label_column);
  if (ref->filename && strcmp(ref->filename, filename) != 0)
    line += string_printf("(%s)", ref->filename);
  line += string_printf("%s. ", ref->nodename ? ref->nodename : "");
  if (columns_of(line) < line_number_column) {
    pad_line_to(line, line_number_column);
  } else {
    line += '\n';
    line.append(line_number_column, ' ');
  }
  line += string_printf("(line %4d)\n", ref->line_number);
  text_buffer_add_string(buf, line.data(), line.size());
}

FILE_BUFFER *create_virtindex_file_buffer(const char *filename, char *contents, size_t size)
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->filename = xstrdup(filename);
  fb->fullpath = xstrdup(filename);
  fb->file_stat = {};
  fb->flags = NF_INTERNAL | NF_KEEP_CONTENTS;
  fb->contents = contents;
  fb->filesize = size;
  build_tags_and_nodes(fb);
  virtindex_buffers.push_back(fb);
  return fb;
}

NODE *create_virtindex_node(FILE_BUFFER *file_buffer)
{
  const TAG *tag = file_buffer->tags.empty() ? nullptr : file_buffer->tags[0];
  if (!tag)
    return nullptr;
  NODE *node = new_node();
  // The buffer lives for the run; the hold keeps the tag's name with it.
  node->text_hold = hold_file_buffer(file_buffer);
  node->contents = file_buffer->contents + tag->nodestart;
  node->contents += skip_node_separator(node->contents);
  node->filename = file_buffer->filename;
  node->nodename = tag->nodename;
  node->nodelen = static_cast<long>(file_buffer->filesize) - (node->contents - file_buffer->contents);
  const char *newline = static_cast<const char *>(memchr(node->contents, '\n', static_cast<size_t>(node->nodelen)));
  node->body_start = newline ? newline - node->contents : node->nodelen;
  return node;
}

void kivo_virtual_index(WINDOW *window, int, unsigned char)
{
  FILE_BUFFER *file_buffer = file_buffer_of_window(window);
  if (!file_buffer || !update_index_index(window, 1)) {
    kivo_error("%s", _("No index"));
    return;
  }
  // A copy: the read may load files.
  const std::string filename = file_buffer->filename;
  const reference_list offered = index_completion_items();
  const owned_cstring topic =
      kivo_read_maybe_completing(window, _("Index topic: "), offered.data());
  window = active_window;
  if (!topic) {
    kivo_abort_key(window, 0, 0);
    return;
  }
  if (search_string_too_short(topic.get()))
    return;
  // A search run within the read may have left the index of another file.
  update_index_index(window, 0);

  text_buffer text;
  text_buffer_init(&text);
  if (!build_virtual_index(&text, filename.c_str(), index_node_name(topic.get()), topic.get())) {
    text_buffer_free(&text);
    kivo_error(_("No index entries containing `%s'."), topic.get());
    return;
  }
  const size_t size = text.off;
  text_buffer_add_char(&text, '\0');
  FILE_BUFFER *index_buffer = create_virtindex_file_buffer(filename.c_str(), text.base, size);
  NODE *node = create_virtindex_node(index_buffer);
  if (!node)
    return;
  kivo_set_node_of_window(1, window, node);
  if (!kivo_error_was_printed)
    window_clear_echo_area();
}
