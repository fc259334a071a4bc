// Node lookup: the cache of loaded files, the lookup of a node by name with
// the correction of its recorded position, and anchors.
#include "nodes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dir.h"
#include "filesys.h"
#include "kivo-utils.h"
#include "man.h"
#include "mbstring.h"
#include "nested-file-parts.h"
#include "node-ends.h"
#include "nodes-hooks.h"
#include "lasting.h"
#include "nodes-storage.h"
#include "search.h"
#include "xalloc.h"

growable_array<FILE_BUFFER *, loaded_file_release> &kivo_loaded_files =
    lasting<growable_array<FILE_BUFFER *, loaded_file_release>>(10);
char *kivo_recent_file_error = nullptr;

void loaded_file_release::operator()(FILE_BUFFER *file_buffer) const
{
  free_file_buffer(file_buffer);
}

namespace {

constexpr char manpage_file_name[] = "*manpages*";
constexpr char whole_file_node_name[] = "*";
// How far a tag-table position may be off the node it names, each way.
constexpr int correction_window = 1000;
constexpr int strict_window_after = 2;

bool is_manpage_file_name(const char *filename)
{
  return mbscasecmp(filename, manpage_file_name) == 0;
}

// Bytes from OFFSET in FILE's text up to the first form feed or 0x1F, or to
// the end of the text.
long node_length_at(FILE_BUFFER *file, long offset)
{
  return storage_of(file).ends.length_from(file->contents, file->filesize, offset);
}

bool stat_is_fresh(const struct stat &then, const struct stat &now)
{
  return then.st_size == now.st_size && then.st_mtime == now.st_mtime;
}

// Takes the buffer out of the cache and releases it: what nodes still borrow
// from it goes with their holds.
void drop_cached_buffer(int index)
{
  FILE_BUFFER *dropped = kivo_loaded_files.take(index);
  cached_files_changed();
  free_file_buffer(dropped);
}

// The resolved path of FILENAME with its status, or nothing.
std::optional<std::string> locate_file(const char *filename, struct stat *info)
{
  const char *path = kivo_find_fullpath(filename);
  if (path && stat(path, info) == 0)
    return std::string(path);
  return std::nullopt;
}

// FILENAME with the upper-case letters of its last component lowered.
std::string with_lowercase_last_component(const char *filename)
{
  std::string lowered(filename);
  size_t base = static_cast<size_t>(filename_non_directory(filename) - filename);
  for (size_t i = base; i < lowered.size(); i++) {
    auto byte = static_cast<unsigned char>(lowered[i]);
    if (isupper(byte))
      lowered[i] = static_cast<char>(tolower(byte));
  }
  return lowered;
}

NODE *whole_file_node(FILE_BUFFER *fb)
{
  // One name shared by every whole-file node, since callers free only the record.
  static char name[] = "*";
  NODE *node = new_node();
  node->text_hold = hold_file_buffer(fb);
  node->filename = fb->fullpath;
  node->nodename = name;
  node->contents = fb->contents;
  node->nodelen = static_cast<long>(fb->filesize);
  node_set_body_start(node);
  return node;
}

}  // namespace

void nodes_reset_loaded_files()
{
  kivo_loaded_files.reset();
  kivo_recent_file_error = nullptr;
  cached_files_changed();
}

void remember_kivo_file(FILE_BUFFER *file_buffer)
{
  kivo_loaded_files.push_back(file_buffer);
  cached_file_added();
}

void forget_kivo_file(const char *filename)
{
  for (int i = 0; i < kivo_loaded_files.index(); i++) {
    FILE_BUFFER *fb = kivo_loaded_files[i];
    if (strcmp(filename, fb->filename) == 0 || strcmp(filename, fb->fullpath) == 0) {
      drop_cached_buffer(i);
      return;
    }
  }
}

void kivo_reload_file_buffer_contents(FILE_BUFFER *fb)
{
  if (fb->flags & NF_MANPAGE)
    return;
  fb->flags &= ~NF_COMPRESSED;
  int is_compressed = 0;
  size_t filesize = 0;
  node_ends ends;
  char *text =
      filesys_read_kivo_file(fb->fullpath, &filesize, &fb->file_stat, &is_compressed, &ends);
  replace_file_buffer_text(fb, text, text ? filesize : 0);
  storage_of(fb).ends = std::move(ends);
  if (is_compressed)
    fb->flags |= NF_COMPRESSED;
}

FILE_BUFFER *kivo_load_file_internal(const char *filename, int get_tags)
{
  struct stat info;
  std::optional<std::string> path = locate_file(filename, &info);
  if (!path) {
    const std::string lowered = with_lowercase_last_component(filename);
    if (lowered != filename)
      path = locate_file(lowered.c_str(), &info);
  }
  if (!path) {
    filesys_error_number = errno;
    return nullptr;
  }

  size_t filesize = 0;
  int is_compressed = 0;
  node_ends ends;
  char *contents = filesys_read_kivo_file(path->c_str(), &filesize, &info, &is_compressed, &ends);
  if (!contents)
    return nullptr;

  FILE_BUFFER *fb = make_file_buffer();
  fb->filename = xstrdup(filename);
  fb->fullpath = xstrdup(path->c_str());
  fb->file_stat = info;
  fb->contents = contents;
  fb->filesize = filesize;
  storage_of(fb).ends = std::move(ends);
  if (is_compressed)
    fb->flags |= NF_COMPRESSED;
  if (get_tags)
    build_tags_and_nodes(fb);
  return fb;
}

namespace {

// The round of the outermost live file_check_scope, 0 when none lives; each
// scope gets a round of its own, so what one checked means nothing to the next.
unsigned long file_check_round = 0;
unsigned long file_check_rounds_begun = 0;
int file_check_depth = 0;

enum class file_state { fresh, changed, unreadable };

// Whether the cached buffer still matches its file; unreadable with
// filesys_error_number set when the file cannot be looked at.
file_state state_of_file(FILE_BUFFER *fb)
{
  buffer_storage &storage = storage_of(fb);
  if (file_check_round && storage.checked_in_round == file_check_round)
    return file_state::fresh;
  struct stat now;
  if (stat(fb->fullpath, &now) != 0) {
    filesys_error_number = errno;
    return file_state::unreadable;
  }
  if (!stat_is_fresh(fb->file_stat, now))
    return file_state::changed;
  storage.checked_in_round = file_check_round;
  return file_state::fresh;
}

}  // namespace

file_check_scope::file_check_scope()
{
  if (file_check_depth++ == 0)
    file_check_round = ++file_check_rounds_begun;
}

file_check_scope::~file_check_scope()
{
  if (--file_check_depth == 0)
    file_check_round = 0;
}

namespace {

FILE_BUFFER *find_or_load_file(const char *filename, int get_tags)
{
  if (int i = cached_file_index(filename); i >= 0) {
    FILE_BUFFER *fb = kivo_loaded_files[i];
    // The merged directory and the manual pages live in memory only. The
    // directory buffer is also asked for by its full path, which need not end
    // in a directory-file name ("dir/index"): its own name tells it too.
    if (is_dir_name(filename_non_directory(filename)) ||
        is_dir_name(filename_non_directory(fb->filename)) || (fb->flags & NF_MANPAGE))
      return fb;
    file_state state = state_of_file(fb);
    if (state == file_state::unreadable)
      return nullptr;
    if (state == file_state::fresh) {
      if (!fb->contents)
        kivo_reload_file_buffer_contents(fb);
      if (!fb->contents)
        return nullptr;
      if (get_tags && !fb->tags.data())
        build_tags_and_nodes(fb);
      return fb;
    }
    drop_cached_buffer(i);
  }

  FILE_BUFFER *fb = is_manpage_file_name(filename) ? create_manpage_file_buffer()
                                                   : kivo_load_file_internal(filename, get_tags);
  if (fb) {
    remember_kivo_file(fb);
    // Just read: as fresh as this round's check would find it.
    storage_of(fb).checked_in_round = file_check_round;
  }
  return fb;
}

}  // namespace

FILE_BUFFER *kivo_find_file_internal(const char *filename, int get_tags)
{
  // Within one round a name finds the buffer it found before, unless the
  // cache changed since or the buffer gave up what this lookup needs.
  if (FILE_BUFFER *fb = found_in_round(filename, file_check_round);
      fb && fb->contents && (!get_tags || fb->tags.data()))
    return fb;
  FILE_BUFFER *fb = find_or_load_file(filename, get_tags);
  if (fb && file_check_round)
    remember_found_in_round(filename, fb, file_check_round);
  return fb;
}

FILE_BUFFER *kivo_find_file(const char *filename)
{
  return kivo_find_file_internal(filename, 1);
}

FILE_BUFFER *kivo_load_file(const char *filename)
{
  return kivo_load_file_internal(filename, 1);
}

void node_set_body_start(NODE *node)
{
  const char *text = node->contents;
  long length = node->nodelen;
  long start = skip_node_separator(text);
  const char *newline =
      start < length ? static_cast<const char *>(memchr(text + start, '\n', length - start))
                     : nullptr;
  if (!newline) {
    node->body_start = length;
    return;
  }
  long body = newline - text + 1;
  if (body < length && text[body] == '\n')
    body++;
  node->body_start = body;
}

char *adjust_nodestart(NODE *node, int min, int max)
{
  // The recorded position is exact when a separator starts right there and
  // its header names the node, periods kept in the name.
  if (int length = skip_node_separator(node->contents);
      length && header_names_node(node->contents + length, node->nodename, PN_HEADER)) {
    char *separator = node->contents;
    node->contents += length;
    return separator;
  }

  SEARCH_BINDING window{node->contents - min, 0, static_cast<long>(min) + max};
  long found = find_node_in_binding(node->nodename, &window);
  if (found == -1)
    return nullptr;
  char *separator = window.buffer + found;
  node->contents = separator + skip_node_separator(separator);
  if (node->flags & NF_TAG_TABLE)
    node->flags |= NF_TAGS_STALE;
  return separator;
}

namespace {

// The buffer holding the text of one tag of the document buffer FB, its text
// loaded; null when it cannot be read. A one-file document holds its own
// text, and just passed its freshness check.
FILE_BUFFER *file_of_tag(FILE_BUFFER *fb, const TAG *tag)
{
  FILE_BUFFER *file =
      strcmp(tag->filename, fb->fullpath) == 0 ? fb : kivo_find_file_internal(tag->filename, 0);
  if (!file) {
    // The document's own table names its subfiles: say which one failed.
    kivo_recent_file_error = filesys_error_string(tag->filename, filesys_error_number);
    return nullptr;
  }
  if (!file->contents)
    kivo_reload_file_buffer_contents(file);
  return file->contents ? file : nullptr;
}

// The node or anchor of one tag of the document buffer FB.
NODE *node_of_tag(FILE_BUFFER *fb, TAG *tag)
{
  // The document is held before its subfile is looked for, which could drop it.
  NODE *node = new_node();
  node->names_hold = hold_file_buffer(fb);
  FILE_BUFFER *file = file_of_tag(fb, tag);
  const long filesize = file ? static_cast<long>(file->filesize) : 0;
  if (!file || tag->nodestart < 0 || tag->nodestart >= filesize) {
    release_node(node);
    return nullptr;
  }

  node->text_hold = hold_file_buffer(file);
  node->filename = file->fullpath;
  node->nodename = tag->nodename;
  node->contents = file->contents + tag->nodestart;
  if (fb->flags & NF_TAG_TABLE) {
    node->flags |= NF_TAG_TABLE;
    if (fb->flags & NF_INDIRECT) {
      node->flags |= NF_INDIRECT;
      node->parent = fb->fullpath;
    }
  }
  if (file->flags & NF_COMPRESSED)
    node->flags |= NF_COMPRESSED;

  // A verified length was measured in the text the file had then; when the
  // file was read again since (a subfile changed on disk while the main file
  // did not), a node that no longer fits in it is verified anew.
  if (tag->nodelen > 0 &&
      tag->nodestart + skip_node_separator(node->contents) + tag->nodelen > filesize)
    tag->nodelen = TAG_LEN_UNVERIFIED;

  if (tag->nodelen == TAG_LEN_UNVERIFIED) {
    int min = strict_node_location_p ? 0 : correction_window;
    int max = strict_node_location_p ? strict_window_after : correction_window;
    min = static_cast<int>(std::min<long>(min, tag->nodestart));
    max = static_cast<int>(std::min<long>(max, filesize - tag->nodestart));
    char *separator = adjust_nodestart(node, min, max);
    const long length = separator ? node_length_at(file, node->contents - file->contents) : 0;
    // A header line that another separator cuts off at once holds no node,
    // and a verified length of 0 would read as an anchor's.
    if (length == 0) {
      release_node(node);
      return nullptr;
    }
    tag->nodestart = separator - file->contents;
    tag->nodelen = length;
    node->nodelen = length;
  } else if (tag->nodelen == TAG_LEN_ANCHOR) {
    NODE *anchored = find_node_of_anchor(fb, tag);
    release_node(node);
    return anchored;
  } else {
    node->contents += skip_node_separator(node->contents);
    node->nodelen = tag->nodelen;
  }
  node_set_body_start(node);
  return node;
}

}  // namespace

NODE *kivo_node_of_file_buffer_tags(FILE_BUFFER *fb, const char *nodename)
{
  TAG *tag = first_tag_named(fb, nodename);
  return tag ? node_of_tag(fb, tag) : nullptr;
}

NODE *find_node_of_anchor(FILE_BUFFER *fb, TAG *anchor)
{
  // In a split document every subfile counts its own offsets, so the file
  // must match as well as the position.
  int index = -1;
  for (int i = 0; i < fb->tags.index(); i++) {
    TAG *tag = fb->tags[i];
    if (tag->nodestart == anchor->nodestart && strcmp(tag->filename, anchor->filename) == 0) {
      index = i;
      break;
    }
  }
  TAG *node_tag = nullptr;
  for (int i = index - 1; i >= 0; i--)
    if (fb->tags[i]->nodelen != TAG_LEN_ANCHOR) {
      node_tag = fb->tags[i];
      break;
    }
  if (!node_tag)
    return nullptr;

  // The node tag itself, not the first of its name: that could be another
  // anchor, and the offset below needs this tag verified.
  NODE *node = node_of_tag(fb, node_tag);
  if (!node)
    return nullptr;
  // The node's text starts after a two-byte separator.
  auto display_pos = static_cast<unsigned long>(anchor->nodestart - (node_tag->nodestart + 2));
  if (node->nodelen > 0 && display_pos >= static_cast<unsigned long>(node->nodelen))
    display_pos = static_cast<unsigned long>(node->nodelen - 1);
  node->display_pos = display_pos;
  node->flags |= NF_ANCHOR;
  return node;
}

NODE *kivo_get_node_of_file_buffer(const char *nodename, FILE_BUFFER *fb)
{
  if (!fb)
    return nullptr;
  // The manual-page buffer starts out empty; any other buffer without a text
  // had it collected.
  if (!fb->contents && !(fb->flags & NF_MANPAGE)) {
    kivo_reload_file_buffer_contents(fb);
    if (!fb->contents)
      return nullptr;
  }
  const bool implicit = nodename == nullptr;
  if (implicit)
    nodename = "Top";
  if (strcmp(nodename, whole_file_node_name) == 0)
    return fb->contents ? whole_file_node(fb) : nullptr;
  if ((fb->flags & NF_MANPAGE) && !implicit)
    return get_manpage_node(fb, nodename);
  if (fb->tags.data())
    return kivo_node_of_file_buffer_tags(fb, nodename);
  return nullptr;
}

namespace {

// The system takes no path of PATH_MAX bytes or more, so no document can
// have such a name and the path is not searched for one; a leading '~' may
// still expand to something shorter.
bool beyond_path_max(std::string_view name)
{
  return name.size() >= PATH_MAX && !name.starts_with('~');
}

// Nor does a file system take a component of more than NAME_MAX bytes; only
// the system's error for such a name might differ, since a search of its
// directories can fail before it reaches that component.
bool has_overlong_component(std::string_view name)
{
  if (name.starts_with('~'))
    return false;
  size_t component = 0;
  for (char c : name) {
    component = c == '/' ? 0 : component + 1;
    if (component > NAME_MAX)
      return true;
  }
  return false;
}

// The buffer of the document FILE; null with filesys_error_number set when
// there is none.
FILE_BUFFER *find_document(const std::string &file)
{
  if (beyond_path_max(file)) {
    filesys_error_number = ENAMETOOLONG;
    return nullptr;
  }
  if (is_dir_name(file.c_str()))
    maybe_build_dir_node(file.c_str());
  return kivo_find_file(file.c_str());
}

bool is_manpage_file(std::string_view file)
{
  return file.size() < PATH_MAX && is_manpage_file_name(std::string(file).c_str());
}

// The node NAME of FB, the buffer of the document FILE. A missing "Top" is
// looked for in its other spellings, except among the manual pages.
NODE *node_of_document(FILE_BUFFER *fb, std::string_view file, const char *name)
{
  // Looking the node up may load a subfile or the manual-page buffer, and
  // even drop this one from the cache, which would free it.
  file_buffer_hold hold(fb);
  NODE *result = kivo_get_node_of_file_buffer(name, fb);
  if (result || is_manpage_file(file))
    return result;
  if (name && mbscasecmp(name, "Top") != 0)
    return nullptr;
  for (const char *top : {"Top", "top", "TOP"})
    if ((result = kivo_get_node_of_file_buffer(top, fb)))
      return result;
  return nullptr;
}

// No document is called FILE, which lookup then reads whole as the name of a
// manual page. A page name that begins with '(' has a file part in its turn,
// tried as a document before the page, and so on inwards. When nothing is
// found, the message tells the first name that failed with an error.
NODE *page_or_inner_document(std::string file)
{
  int error = filesys_error_number;
  nested_file_parts levels(std::move(file));
  std::string_view failed = levels.name();
  NODE *result = nullptr;
  // The manual-page file is never asked for as a manual page itself.
  while (!is_manpage_file(levels.name())) {
    const std::string_view page = levels.name();
    const bool inner = levels.step_in();
    const std::string_view document = inner ? levels.name() : manpage_file_name;
    // Once the message's error is known, a name no file system takes is not
    // searched for: deep nesting leaves hundreds of them.
    FILE_BUFFER *fb = error && has_overlong_component(document) ? nullptr
                                                                : find_document(std::string(document));
    if (fb) {
      const std::string page_name(page);
      kivo_parse_node(page_name.c_str(), PN_VERBATIM);
      std::optional<std::string> node;
      if (kivo_parsed_nodename)
        node = kivo_parsed_nodename;
      result = node_of_document(fb, document, node ? node->c_str() : nullptr);
      break;
    }
    if (!error) {
      error = filesys_error_number;
      failed = document;
    }
    if (!inner)
      break;
  }
  if (!result && error)
    kivo_recent_file_error = filesys_error_string(std::string(failed).c_str(), error);
  return result;
}

}  // namespace

NODE *kivo_get_node(const char *filename, const char *nodename, int flag)
{
  kivo_recent_file_error = nullptr;
  // The parse results are shared by every parser: keep copies.
  kivo_parse_node(nodename, flag);
  std::string file = kivo_parsed_filename ? kivo_parsed_filename : filename ? filename : "dir";
  std::optional<std::string> node;
  if (kivo_parsed_nodename)
    node = kivo_parsed_nodename;
  if (FILE_BUFFER *fb = find_document(file))
    return node_of_document(fb, file, node ? node->c_str() : nullptr);
  // A file of that name that is not regular is refused as it stands: the
  // formatter would take it for a page and open it, and a FIFO would keep
  // it waiting for a writer.
  if (filesys_error_number == FILESYS_NOT_REGULAR) {
    kivo_recent_file_error = filesys_error_string(file.c_str(), filesys_error_number);
    return nullptr;
  }
  return page_or_inner_document(std::move(file));
}
