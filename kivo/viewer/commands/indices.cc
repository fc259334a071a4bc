#include "indices.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "echo-area.h"
#include "i18n.h"
#include "pointer-array.h"
#include "session-error.h"
#include "session-node-search.h"
#include "xalloc.h"

INDEX_NAME_ASSOC **index_nodenames = nullptr;
int index_nodenames_index = 0, index_nodenames_slots = 0;
char *initial_index_filename = nullptr;
char *initial_index_nodename = nullptr;
REFERENCE **index_index = nullptr;

namespace {

void clear_index_nodenames()
{
  for (int i = 0; i < index_nodenames_index; i++) {
    free(index_nodenames[i]->name);
    delete index_nodenames[i];
  }
  index_nodenames_index = 0;
  if (index_nodenames)
    index_nodenames[0] = nullptr;
}

void replace_copy(char *&variable, const char *value)
{
  free(variable);
  variable = value ? xstrdup(value) : nullptr;
}

// The node a directory entry names, or null.
NODE *node_of_dir_entry(const REFERENCE *entry, const NODE *dir_node)
{
  const char *filename = entry->filename ? entry->filename : node_document(dir_node);
  NODE *node = kivo_get_node(filename, entry->nodename, PN_VERBATIM);
  if (!node && entry->nodename && strcmp(entry->nodename, entry->label) == 0)
    node = kivo_get_node(entry->label, "Top", PN_DEFAULT);
  return node;
}

// The entries of ALL whose label contains STRING in any letter case, in a new
// array; the others are freed, and so is ALL.
REFERENCE **keep_matching(REFERENCE **all, const char *string)
{
  REFERENCE **kept = nullptr;
  int kept_index = 0, kept_slots = 0;
  int dropped = 0;  // the others gather at the front of ALL
  for (REFERENCE **entry = all; entry && *entry; entry++) {
    if (string_in_line(string, (*entry)->label) == -1) {
      all[dropped++] = *entry;
      continue;
    }
    add_pointer_to_array(*entry, kept_index, kept, kept_slots, 100);
  }
  if (all) {
    all[dropped] = nullptr;
    kivo_free_references(all);
  }
  return kept;
}

// What the index walk needs of a tag, copied: a lookup during the walk may
// find the file changed on disk and read it again, replacing the list.
struct index_tag {
  std::string filename;
  std::string nodename;
};

std::vector<index_tag> index_tags(const FILE_BUFFER *file_buffer)
{
  std::vector<index_tag> tags;
  for (TAG **tag = file_buffer->tags; tag && *tag; tag++)
    if (string_in_line("Index", (*tag)->nodename) != -1)
      tags.push_back({(*tag)->filename ? (*tag)->filename : "", (*tag)->nodename});
  return tags;
}

}  // namespace

REFERENCE **update_index_index(WINDOW *window, int inform)
{
  FILE_BUFFER *file_buffer = file_buffer_of_window(window);
  if (initial_index_filename && file_buffer &&
      strcmp(file_buffer->filename, initial_index_filename) == 0)
    return index_index;
  if (inform)
    message_in_echo_area("%s", _("Finding index entries..."));
  kivo_free_references(index_index);
  index_index = kivo_indices_of_file_buffer(file_buffer);
  if (inform)
    unmessage_in_echo_area();
  return index_index;
}

REFERENCE **index_completion_items()
{
  std::vector<const char *> labels;
  for (REFERENCE **entry = index_index; entry && *entry; entry++)
    labels.push_back((*entry)->label);
  return completion_items_of_labels(labels);
}

void indices_reset_index()
{
  clear_index_nodenames();
  free(index_nodenames);
  index_nodenames = nullptr;
  index_nodenames_slots = 0;
  replace_copy(initial_index_filename, nullptr);
  replace_copy(initial_index_nodename, nullptr);
  kivo_free_references(index_index);
  index_index = nullptr;
}


int index_entry_exists(WINDOW *window, const char *string)
{
  if (!string)
    return 0;
  if (!update_index_index(window, 0))
    return 0;
  // A label equal to the string contains it too.
  for (REFERENCE **entry = index_index; *entry; entry++)
    if (string_in_line(string, (*entry)->label) != -1)
      return 1;
  return 0;
}

void add_index_to_index_nodenames(REFERENCE **array, NODE *node)
{
  int count = count_references(array);
  auto *assoc = new INDEX_NAME_ASSOC;
  assoc->name = xstrdup(node->nodename ? node->nodename : "");
  assoc->first = index_nodenames_index == 0 ? 0
                                            : index_nodenames[index_nodenames_index - 1]->last + 1;
  assoc->last = assoc->first + count - 1;
  add_pointer_to_array(assoc, index_nodenames_index, index_nodenames, index_nodenames_slots, 10);
}

REFERENCE **kivo_indices_of_file_buffer(FILE_BUFFER *file_buffer)
{
  if (!file_buffer)
    return nullptr;
  replace_copy(initial_index_filename, nullptr);
  replace_copy(initial_index_nodename, nullptr);
  clear_index_nodenames();

  REFERENCE **result = nullptr;
  // A lookup below may find the file changed on disk and drop its buffer,
  // which is then kept until the walk is done with it.
  file_buffer_hold walking(file_buffer);
  for (const index_tag &tag : index_tags(file_buffer)) {
    NODE *node = kivo_get_node(tag.filename.c_str(), tag.nodename.c_str(), PN_VERBATIM);
    if (!node)
      continue;
    replace_copy(initial_index_filename, file_buffer->filename);
    replace_copy(initial_index_nodename, tag.nodename.c_str());
    REFERENCE **menu = kivo_menu_of_node(node);
    if (count_references(menu) > 0) {
      add_index_to_index_nodenames(menu, node);
      result = kivo_concatenate_references(result, menu);
    } else {
      kivo_free_references(menu);
    }
    release_node(node);
  }

  for (REFERENCE **entry = result; entry && *entry; entry++)
    if (!(*entry)->filename)
      (*entry)->filename = xstrdup(file_buffer->filename);
  return result;
}

int index_entry_matches(const REFERENCE *ent, const char *str, size_t len)
{
  const char *label = ent->label;
  if (strncmp(label, str, len) != 0)
    return 0;
  const char *rest = label + len;
  if (!*rest)
    return 1;
  if (rest[0] != ' ' || rest[1] != '<')
    return 0;
  rest += 2;
  while (isdigit(static_cast<unsigned char>(*rest)))
    rest++;
  return rest[0] == '>' && rest[1] == '\0';
}

REFERENCE **apropos_in_all_indices(const char *search_string, int inform)
{
  NODE *dir_node = kivo_get_node("dir", "Top", PN_DEFAULT);
  if (!dir_node)
    return nullptr;
  REFERENCE **dir_menu = kivo_menu_of_node(dir_node);
  if (!dir_menu) {
    release_node(dir_node);
    return nullptr;
  }

  REFERENCE **all = nullptr;
  std::set<std::string> scanned;
  for (REFERENCE **entry = dir_menu; *entry; entry++) {
    NODE *node = node_of_dir_entry(*entry, dir_node);
    if (!node)
      continue;
    FILE_BUFFER *file_buffer = kivo_find_file(node_document(node));
    release_node(node);
    if (!file_buffer || !scanned.insert(file_buffer->filename).second)
      continue;
    if (inform)
      message_in_echo_area(_("Scanning indices of `%s'..."), file_buffer->filename);
    all = kivo_concatenate_references(all, kivo_indices_of_file_buffer(file_buffer));
    if (inform)
      unmessage_in_echo_area();
  }
  kivo_free_references(dir_menu);
  release_node(dir_node);
  return keep_matching(all, search_string);
}

void kivo_apropos(const char *search_string)
{
  REFERENCE **matches = apropos_in_all_indices(search_string, 0);
  if (!matches) {
    kivo_error(_("No available kivo files have `%s' in their indices."), search_string);
    return;
  }
  for (REFERENCE **entry = matches; *entry; entry++)
    printf("\"(%s)%s\" -- %s\n", (*entry)->filename, (*entry)->nodename ? (*entry)->nodename : "",
           (*entry)->label);
  kivo_free_references(matches);
}
