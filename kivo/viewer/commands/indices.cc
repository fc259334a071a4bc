/*
 * Builds a document's joined index and answers questions about it. kivo_indices_of_file_buffer
 * does the work: it picks the index nodes from the file's tags, appends their menus to one list
 * and, on the way, rewrites the shared table index_nodenames and the two initial_index names.
 * update_index_index calls it for a window's file and stores the list in index_index, which
 * index_entry_exists and index_completion_items read; the latter does not refresh it, so
 * update_index_index has to run before. apropos_in_all_indices makes the same build for the
 * directory's documents and filters the result by label.
 */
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
#include "lasting.h"
#include "session-error.h"
#include "session-node-search.h"
#include "xalloc.h"

growable_array<INDEX_NAME_ASSOC *, index_name_release> &index_nodenames =
    lasting<growable_array<INDEX_NAME_ASSOC *, index_name_release>>(10);
char *initial_index_filename = nullptr;
char *initial_index_nodename = nullptr;
reference_list &index_index = lasting<reference_list>();

void index_name_release::operator()(INDEX_NAME_ASSOC *assoc) const
{
  free(assoc->name);
  delete assoc;
}

namespace {

void replace_copy(char *&variable, const char *value)
{
  // The old string is freed first, so VALUE must not point into it.
  free(variable);
  variable = value ? xstrdup(value) : nullptr;
}

// The node a directory entry names, or null.
NODE *node_of_dir_entry(const REFERENCE *entry, const NODE *dir_node)
{
  const char *filename = entry->filename ? entry->filename : node_document(dir_node);
  NODE *node = kivo_get_node(filename, entry->nodename, PN_VERBATIM);
  // When label and node name are the same, the word may be a document's name: "foo", not found as
  // a node, is tried as the Top node of a file foo.
  if (!node && entry->nodename && strcmp(entry->nodename, entry->label) == 0)
    node = kivo_get_node(entry->label, "Top", PN_DEFAULT);
  return node;
}

// The entries of ALL whose label contains STRING in any letter case, in a new
// list; the others are freed.
reference_list keep_matching(reference_list all, const char *string)
{
  reference_list kept(100);
  // The list gives up its entries here, so each one must be either kept or freed.
  all.hand_over_each([&](REFERENCE *entry) {
    if (string_in_line(string, entry->label) != -1)
      kept.push_back(entry);
    else
      kivo_free_reference(entry);
  });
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
  for (TAG **tag = file_buffer->tags.data(); tag && *tag; tag++)
    if (string_in_line("Index", (*tag)->nodename) != -1)
      tags.push_back({(*tag)->filename ? (*tag)->filename : "", (*tag)->nodename});
  return tags;
}

}  // namespace

REFERENCE **update_index_index(WINDOW *window, int inform)
{
  FILE_BUFFER *file_buffer = file_buffer_of_window(window);
  // A file in which no index node was found leaves initial_index_filename null, so it is walked
  // again on every call.
  if (initial_index_filename && file_buffer &&
      strcmp(file_buffer->filename, initial_index_filename) == 0)
    return index_index.data();
  if (inform)
    message_in_echo_area("%s", _("Finding index entries..."));
  index_index.reset();
  index_index = kivo_indices_of_file_buffer(file_buffer);
  if (inform)
    unmessage_in_echo_area();
  return index_index.data();
}

reference_list index_completion_items()
{
  std::vector<const char *> labels;
  for (const REFERENCE *entry : index_index)
    labels.push_back(entry->label);
  return completion_items_of_labels(labels, 100);
}

void indices_reset_index()
{
  index_nodenames.reset();
  replace_copy(initial_index_filename, nullptr);
  replace_copy(initial_index_nodename, nullptr);
  index_index.reset();
}


int index_entry_exists(WINDOW *window, const char *string)
{
  if (!string)
    return 0;
  if (!update_index_index(window, 0))
    return 0;
  // A label equal to the string contains it too.
  for (const REFERENCE *entry : index_index)
    if (string_in_line(string, entry->label) != -1)
      return 1;
  return 0;
}

void add_index_to_index_nodenames(const reference_list &array, NODE *node)
{
  auto *assoc = new INDEX_NAME_ASSOC;
  assoc->name = xstrdup(node->nodename ? node->nodename : "");
  assoc->first = index_nodenames.empty() ? 0 : index_nodenames.back()->last + 1;
  // Positions run on from the previous node: 3 entries get 0 to 2, the next 5 get 3 to 7. An empty
  // ARRAY would give a last below its first, so the caller leaves empty menus out.
  assoc->last = assoc->first + array.index() - 1;
  index_nodenames.push_back(assoc);
}

reference_list kivo_indices_of_file_buffer(FILE_BUFFER *file_buffer)
{
  reference_list result;
  if (!file_buffer)
    return result;
  replace_copy(initial_index_filename, nullptr);
  replace_copy(initial_index_nodename, nullptr);
  index_nodenames.clear();

  // A lookup below may find the file changed on disk and drop its buffer,
  // which is then kept until the walk is done with it.
  file_buffer_hold walking(file_buffer);
  for (const index_tag &tag : index_tags(file_buffer)) {
    NODE *node = kivo_get_node(tag.filename.c_str(), tag.nodename.c_str(), PN_VERBATIM);
    if (!node)
      continue;
    replace_copy(initial_index_filename, file_buffer->filename);
    replace_copy(initial_index_nodename, tag.nodename.c_str());
    reference_list menu = kivo_menu_of_node(node);
    if (!menu.empty()) {
      // Must come before the menu is moved into the result, since it counts the menu's entries.
      add_index_to_index_nodenames(menu, node);
      result = kivo_concatenate_references(std::move(result), std::move(menu));
    }
    release_node(node);
  }

  // An entry without a file part means this same file, which could no longer be told once the
  // lists of several documents are joined.
  for (REFERENCE *entry : result)
    if (!entry->filename)
      entry->filename = xstrdup(file_buffer->filename);
  return result;
}

int index_entry_matches(const REFERENCE *ent, const char *str, size_t len)
{
  const char *label = ent->label;
  if (strncmp(label, str, len) != 0)
    return 0;
  // With STR "open", the labels "open" and "open <2>" match, while "open file" fails at the '<'
  // test. The byte after the blank is read only when there is a blank, so the check never runs
  // past the label's NUL.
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

reference_list apropos_in_all_indices(const char *search_string, int inform)
{
  NODE *dir_node = kivo_get_node("dir", "Top", PN_DEFAULT);
  if (!dir_node)
    return reference_list();
  const reference_list dir_menu = kivo_menu_of_node(dir_node);
  if (dir_menu.empty()) {
    release_node(dir_node);
    return reference_list();
  }

  reference_list all;
  std::set<std::string> scanned;
  for (const REFERENCE *entry : dir_menu) {
    NODE *node = node_of_dir_entry(entry, dir_node);
    if (!node)
      continue;
    FILE_BUFFER *file_buffer = kivo_find_file(node_document(node));
    release_node(node);
    // insert reports false for a file name already in the set, which skips a document that several
    // directory entries lead to.
    if (!file_buffer || !scanned.insert(file_buffer->filename).second)
      continue;
    if (inform)
      message_in_echo_area(_("Scanning indices of `%s'..."), file_buffer->filename);
    all = kivo_concatenate_references(std::move(all), kivo_indices_of_file_buffer(file_buffer));
    if (inform)
      unmessage_in_echo_area();
  }
  // Held until here because node_of_dir_entry takes the document name from it for entries that
  // have no file part.
  release_node(dir_node);
  return keep_matching(std::move(all), search_string);
}

void kivo_apropos(const char *search_string)
{
  const reference_list matches = apropos_in_all_indices(search_string, 0);
  if (matches.empty()) {
    kivo_error(_("No available kivo files have `%s' in their indices."), search_string);
    return;
  }
  for (const REFERENCE *entry : matches)
    printf("\"(%s)%s\" -- %s\n", entry->filename, entry->nodename ? entry->nodename : "",
           entry->label);
}
