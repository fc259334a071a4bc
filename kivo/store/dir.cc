#include "dir.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "filesys.h"
#include "kivo-utils.h"
#include "search.h"
#include "tilde.h"
#include "xalloc.h"

dir_file_list_entry_type *dir_file_list = nullptr;
int dir_file_list_len = 0;

namespace {

// The files merged from each directory of the path, in this order.
constexpr const char *dirs_to_add[] = {"dir", "localdir", nullptr};
constexpr char menu_marker[] = "\n* Menu:";

// Offset just past the first "\n* Menu:" of the text (any case), or -1.
long menu_start(char *text, size_t size)
{
  SEARCH_BINDING whole{text, 0, static_cast<long>(size), SBF_FOLD_CASE | SBF_PAST_MATCH};
  long offset = -1;
  return search_forward(menu_marker, &whole, &offset) == search_success ? offset : -1;
}

// Offset of the first separator in [start, end) of the text, or END.
long separator_or_end(char *text, long start, long end)
{
  SEARCH_BINDING rest{text, start, end};
  long separator = find_node_separator(&rest);
  return separator == -1 ? end : separator;
}

void insert_at(FILE_BUFFER *fb, long offset, const char *text, size_t length)
{
  SEARCH_BINDING at{fb->contents, offset, offset};
  insert_text_into_fb_at_binding(fb, &at, text, length);
}

// Gives a directory buffer without a menu line one at the end of its first
// node; false when it has no node to hold it.
bool add_menu_line(FILE_BUFFER *fb)
{
  const long size = static_cast<long>(fb->filesize);
  SEARCH_BINDING whole{fb->contents, 0, size};
  long first = find_node_separator(&whole);
  if (first == -1)
    return false;
  long after = first + skip_node_separator(fb->contents + first);
  insert_at(fb, separator_or_end(fb->contents, after, size), menu_marker, strlen(menu_marker));
  return true;
}

bool is_blank_or_newline(char c)
{
  return c == ' ' || c == '\t' || c == '\n';
}

// Appends the menu of the directory file at PATH, unless that file was taken
// already; counts the files read.
void merge_file(const std::string &path, FILE_BUFFER *fb, int &merged)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !new_dir_file_p(&info))
    return;
  size_t size = 0;
  int is_compressed = 0;
  char *text = filesys_read_kivo_file(path.c_str(), &size, &info, &is_compressed);
  if (!text)
    return;
  merged++;
  add_menu_to_file_buffer(text, size, fb);
  free(text);
}

}  // namespace

void dir_reset_file_list()
{
  free(dir_file_list);
  dir_file_list = nullptr;
  dir_file_list_len = 0;
}

int new_dir_file_p(const struct stat *info)
{
  for (int i = 0; i < dir_file_list_len; i++)
    if (dir_file_list[i].device == info->st_dev && dir_file_list[i].inode == info->st_ino &&
        info->st_ino != 0)
      return 0;
  dir_file_list = static_cast<dir_file_list_entry_type *>(
      xrealloc(dir_file_list, (dir_file_list_len + 1) * sizeof(dir_file_list_entry_type)));
  dir_file_list[dir_file_list_len++] = {info->st_dev, info->st_ino};
  return 1;
}

void insert_text_into_fb_at_binding(FILE_BUFFER *fb, const SEARCH_BINDING *binding,
                                    const char *text, size_t textlen)
{
  const size_t offset = static_cast<size_t>(binding->start);
  auto *joined = static_cast<char *>(xmalloc(fb->filesize + textlen + 1));
  memcpy(joined, fb->contents, offset);
  memcpy(joined + offset, text, textlen);
  memcpy(joined + offset + textlen, fb->contents + offset, fb->filesize - offset);
  joined[fb->filesize + textlen] = '\0';
  replace_file_buffer_text(fb, joined, fb->filesize + textlen);
  fb->file_stat.st_size = static_cast<off_t>(fb->filesize);
}

void add_menu_to_file_buffer(const char *contents, size_t size, FILE_BUFFER *fb)
{
  char *other = const_cast<char *>(contents);
  long entries = menu_start(other, size);
  if (entries == -1)
    return;
  entries += skip_whitespace_and_newlines(other + entries);
  // Only the node that holds the menu: its later nodes and any tag table stay
  // out of the merged menu.
  const long entries_end = separator_or_end(other, entries, static_cast<long>(size));
  if (entries >= entries_end)
    return;

  long menu = menu_start(fb->contents, fb->filesize);
  if (menu == -1) {
    if (!add_menu_line(fb))
      return;
    menu = menu_start(fb->contents, fb->filesize);
  }

  // One empty line before the new entries: reuse the blanks that end the
  // menu, or add newlines after its last entry.
  long point = separator_or_end(fb->contents, menu, static_cast<long>(fb->filesize));
  long blanks = 0;
  while (point - blanks > menu && is_blank_or_newline(fb->contents[point - blanks - 1]))
    blanks++;
  point -= blanks;
  if (blanks >= 2) {
    fb->contents[point] = '\n';
    fb->contents[point + 1] = '\n';
  } else {
    insert_at(fb, point, "\n\n", 2);
  }
  point += 2;
  insert_at(fb, point, other + entries, static_cast<size_t>(entries_end - entries));
}

void maybe_build_dir_node(const char *dirname)
{
  FILE_BUFFER *fb = kivo_find_file(dirname);
  if (!fb || (fb->flags & NF_KEEP_CONTENTS))
    return;
  new_dir_file_p(&fb->file_stat);

  // The merge rewrites the text in place too; nodes already taken from it
  // keep the old one.
  replace_file_buffer_text(fb, static_cast<char *>(xmemdup(fb->contents, fb->filesize + 1)),
                           fb->filesize);

  int merged = 0;
  int index = 0;
  while (char *element = extract_colon_unit(kivopath, &index)) {
    char *directory = tilde_expand_word(element);
    free(element);
    std::string prefix = directory;
    free(directory);
    if (prefix.empty() || prefix.back() != '/')
      prefix += '/';
    for (const char *const *name = dirs_to_add; *name; name++)
      merge_file(prefix + *name, fb, merged);
  }
  if (merged)
    build_tags_and_nodes(fb);
  fb->flags |= NF_KEEP_CONTENTS;
}
