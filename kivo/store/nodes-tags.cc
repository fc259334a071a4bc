// Tag tables, split-document tables and the scan of files without a table:
// how a loaded text becomes its list of node and anchor tags.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kivo-utils.h"
#include "nodes.h"
#include "nodes-storage.h"
#include "search.h"
#include "xalloc.h"

namespace {

constexpr std::string_view end_tag_table_marker = "\nEnd Tag Table";
constexpr std::string_view tag_table_marker = "Tag Table:\n";
constexpr std::string_view indirect_marker = "Indirect:\n";
constexpr std::string_view indirect_tag_table_label = "(Indirect)";
// The markers are NUL-terminated literals, so data() serves as a C string.
// Only the last this many bytes are searched for the end of a tag table.
constexpr long tag_table_end_window = 1000;
// A marker's separator may start this many bytes before the marker.
constexpr long separator_slack = 5;

constexpr char node_label[] = "Node:";
constexpr char ref_label[] = "Ref:";
constexpr char del_byte = 0x7f;

// What a header line or a tag-table entry names.
struct header_name {
  const char *name = nullptr;  // null: neither label is in the line
  bool anchor = false;         // named by "Ref:"
};

struct SUBFILE {
  std::string filename;  // as written before the colon
  long first_byte = 0;
};

bool starts_with_folded(const char *text, std::string_view word)
{
  SEARCH_BINDING here{const_cast<char *>(text), 0,
                                   static_cast<long>(strnlen(text, word.size())), SBF_FOLD_CASE};
  return looking_at(word.data(), &here);
}

// Offset of the start of the last case-folded match of WORD in
// [low, high) of TEXT, or -1.
long search_backward_folded(char *text, long high, long low, std::string_view word)
{
  SEARCH_BINDING range{text, high, low, SBF_FOLD_CASE | SBF_PAST_MATCH};
  long offset = -1;
  if (search(word.data(), &range, &offset) != search_success)
    return -1;
  return offset;
}

// The separator that introduces a marker found at MATCH: the first one that
// starts at most a few bytes before it and before the marker's last byte.
long separator_before_marker(char *text, long match, std::string_view marker)
{
  long start = match > separator_slack ? match - separator_slack : 0;
  SEARCH_BINDING near{text, start, match + static_cast<long>(marker.size())};
  return find_node_separator(&near);
}

// The name after LABEL (any letter case) in the first line of LINE, blanks
// before it skipped; null when the label is not there.
const char *name_after_label(const char *label, const char *line)
{
  long offset = string_in_line(label, line);
  if (offset == -1)
    return nullptr;
  const char *name = line + offset;
  return name + skip_whitespace(name);
}

// A line names a node with "Node:", else an anchor with "Ref:".
header_name node_or_anchor_in_line(const char *line)
{
  if (const char *name = name_after_label(node_label, line))
    return {name, false};
  return {name_after_label(ref_label, line), true};
}

// Decimal digits at TEXT after any blanks; 0 when there are none.
long leading_number(const char *text, const char *limit)
{
  while (text < limit && (*text == ' ' || *text == '\t'))
    text++;
  long value = 0;
  if (text < limit && *text == '-')
    return 0;
  std::from_chars(text, limit, value);
  return value;
}

void add_tag(FILE_BUFFER *fb, char *filename, const char *name, size_t namelen, long nodestart,
             long nodelen)
{
  TAG *tag = new_kivo_tag();
  tag->filename = filename;
  tag->nodename = static_cast<char *>(xmalloc(namelen + 1));
  memcpy(tag->nodename, name, namelen);
  tag->nodename[namelen] = '\0';
  tag->nodestart = nodestart;
  tag->nodelen = nodelen;
  fb->tags.push_back(tag);
}

// Parses the entry lines of the tag table in RANGE; positions are kept as
// written.
void get_nodes_of_tags_table(FILE_BUFFER *fb, const SEARCH_BINDING *range)
{
  long table = find_tags_table(range);
  if (table == -1)
    return;
  const char *text = range->buffer + table;
  const char *end = range->buffer + range->end;
  // find_tags_table saw "Tag Table:" and its newline right after the separator.
  const char *newline = text + skip_node_separator(text) + tag_table_marker.size() - 1;
  for (; newline && newline < end;
       newline = static_cast<const char *>(memchr(newline + 1, '\n',
                                                  static_cast<size_t>(end - newline - 1)))) {
    const char *line = newline + 1;
    if (fb->tags.empty() && starts_with_folded(line, indirect_tag_table_label))
      continue;
    auto [name, anchor] = node_or_anchor_in_line(line);
    if (!name)
      break;
    // The name ends at the DEL of its own line; a line without one is skipped.
    const char *line_end = strchrnul(line, '\n');
    const char *del = static_cast<const char *>(memchr(name, del_byte, line_end - name));
    if (!del)
      continue;
    long position = leading_number(del + 1, line_end);
    add_tag(fb, fb->fullpath, name, static_cast<size_t>(del - name), position,
            anchor ? TAG_LEN_ANCHOR : TAG_LEN_UNVERIFIED);
  }
}

// The subfile lines of an indirect table in RANGE: "name: first-byte", ended
// by the range's end or by a line without a colon.
std::vector<SUBFILE> subfiles_of_indirect_table(const SEARCH_BINDING *range)
{
  std::vector<SUBFILE> subfiles;
  const char *line = range->buffer + range->start;
  const char *end = range->buffer + range->end;
  while (line < end) {
    const char *line_end = line + strcspn(line, "\n");
    const char *colon = static_cast<const char *>(memchr(line, ':', line_end - line));
    if (!colon)
      break;
    subfiles.push_back({std::string(line, colon), leading_number(colon + 1, line_end)});
    if (*line_end != '\n')
      break;
    line = line_end + 1;
  }
  return subfiles;
}

// Whether a subfile named NAME may lie outside its document's folder: an
// absolute name, or one with a ".." part (which, after a symbolic link,
// climbs from wherever the link leads).
bool leaves_the_folder(std::string_view name)
{
  if (name.starts_with('/'))
    return true;
  for (size_t start = 0; start <= name.size();) {
    size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..")
      return true;
    start = slash + 1;
  }
  return false;
}

// The directory part of a full path with its slash, or "" when it has none.
std::string_view directory_of(const char *path)
{
  const char *slash = strrchr(path, '/');
  return slash ? std::string_view(path, static_cast<size_t>(slash - path + 1)) : std::string_view();
}

// Parses the tag table in TAGS_RANGE and moves its tags into the subfiles
// listed in INDIRECT_RANGE.
void get_tags_of_indirect_tags_table(FILE_BUFFER *fb, const SEARCH_BINDING *indirect_range,
                                     const SEARCH_BINDING *tags_range)
{
  get_nodes_of_tags_table(fb, tags_range);
  std::vector<SUBFILE> subfiles = subfiles_of_indirect_table(indirect_range);
  if (subfiles.empty()) {
    free_file_buffer_tags(fb);
    return;
  }

  SEARCH_BINDING whole{fb->contents, 0, static_cast<long>(fb->filesize)};
  long preamble = find_node_separator(&whole);
  if (preamble == -1)
    preamble = 0;

  // A tag belongs to the subfile before the first one that starts past it.
  // That one is also the first whose first byte or an earlier subfile's is
  // past it, which a binary search finds however the table is ordered.
  std::vector<long> highest_first_byte;
  for (const SUBFILE &subfile : subfiles)
    highest_first_byte.push_back(highest_first_byte.empty()
                                     ? subfile.first_byte
                                     : std::max(highest_first_byte.back(), subfile.first_byte));
  auto subfile_after = [&](const TAG *tag) {
    return static_cast<size_t>(
        std::upper_bound(highest_first_byte.begin(), highest_first_byte.end(), tag->nodestart) -
        highest_first_byte.begin());
  };
  // A position before the first subfile: the table cannot be trusted.
  for (const TAG *tag : fb->tags) {
    if (subfile_after(tag) == 0) {
      free_file_buffer_tags(fb);
      return;
    }
  }

  // A subfile lives in its document's folder: one named outside it keeps
  // its place in the table, but no path, and its nodes are dropped.
  std::string_view directory = directory_of(fb->fullpath);
  std::vector<char *> paths;
  fb->subfiles = static_cast<char **>(xmalloc((subfiles.size() + 1) * sizeof(char *)));
  char **next_path = fb->subfiles;
  for (const SUBFILE &subfile : subfiles) {
    char *path = nullptr;
    if (!leaves_the_folder(subfile.filename))
      path = *next_path++ = xstrdup((std::string(directory) + subfile.filename).c_str());
    paths.push_back(path);
  }
  *next_path = nullptr;

  int kept = 0;
  for (TAG *tag : fb->tags) {
    const size_t k = subfile_after(tag);
    // Both are at least 0 and the first byte is not past the position, so
    // only adding the preamble can overflow.
    const long in_subfile = tag->nodestart - subfiles[k - 1].first_byte;
    if (!paths[k - 1] || in_subfile > std::numeric_limits<long>::max() - preamble) {
      free_kivo_tag(tag);
      continue;
    }
    tag->filename = paths[k - 1];
    tag->nodestart = in_subfile + preamble;
    fb->tags[kept++] = tag;
  }
  fb->tags.truncate(kept);
  fb->flags |= NF_INDIRECT;
}

// Every separator of the text whose header line names a node or an anchor
// gives a tag at the separator, its length measured right away.
void get_nodes_of_kivo_file(FILE_BUFFER *fb)
{
  const long size = static_cast<long>(fb->filesize);
  SEARCH_BINDING rest{fb->contents, 0, size};
  long separator;
  while ((separator = find_node_separator(&rest)) != -1) {
    const char *header = fb->contents + separator;
    header += skip_node_separator(header);
    rest.start = header - fb->contents;

    auto [name, anchor] = node_or_anchor_in_line(header);
    if (!name)
      continue;
    size_t namelen = static_cast<size_t>(skip_node_characters(name, PN_DEFAULT));
    long nodelen = TAG_LEN_ANCHOR;
    if (!anchor) {
      nodelen = storage_of(fb).ends.length_from(fb->contents, fb->filesize, rest.start);
      // Cut off at once by another separator: no node, and a length of 0
      // would read as an anchor's.
      if (nodelen == 0)
        continue;
    }
    add_tag(fb, fb->fullpath, name, namelen, separator, nodelen);
  }
}

}  // namespace

long get_node_length(const SEARCH_BINDING *binding)
{
  if (binding->end <= binding->start)
    return 0;
  // Two passes of memchr beat one byte at a time over long nodes; taken a
  // piece at a time, the second finds the piece still in the cache.
  constexpr size_t piece = 64 << 10;
  const char *text = binding->buffer + binding->start;
  const size_t length = static_cast<size_t>(binding->end - binding->start);
  for (size_t at = 0; at < length; at += piece) {
    size_t count = std::min(piece, length - at);
    const void *separator = memchr(text + at, '\x1f', count);
    if (separator)
      count = static_cast<size_t>(static_cast<const char *>(separator) - (text + at));
    if (const void *form_feed = memchr(text + at, '\f', count))
      return static_cast<const char *>(form_feed) - text;
    if (separator)
      return static_cast<long>(at + count);
  }
  return static_cast<long>(length);
}

long find_tags_table(const SEARCH_BINDING *binding)
{
  SEARCH_BINDING rest = *binding;
  long separator;
  while ((separator = find_node_separator(&rest)) != -1) {
    const char *after = binding->buffer + separator;
    after += skip_node_separator(after);
    if (starts_with_folded(after, tag_table_marker))
      return separator;
    rest.start = after - binding->buffer;
  }
  return -1;
}

bool header_names_node(const char *header, const char *nodename, int flag)
{
  const char *name = name_after_label(node_label, header);
  if (!name)
    return false;
  const size_t wanted = strlen(nodename);
  return static_cast<size_t>(skip_node_characters(name, flag)) == wanted &&
         memcmp(name, nodename, wanted) == 0;
}

long find_node_in_binding(const char *nodename, const SEARCH_BINDING *binding)
{
  SEARCH_BINDING rest = *binding;
  long separator;
  while ((separator = find_node_separator(&rest)) != -1) {
    const char *header = binding->buffer + separator;
    header += skip_node_separator(header);
    rest.start = header - binding->buffer;
    if (header_names_node(header, nodename, PN_DEFAULT))
      return separator;
  }
  return -1;
}

void free_file_buffer_tags(FILE_BUFFER *fb)
{
  if (fb->storage)
    fb->storage->index.clear();
  // Nodes handed out earlier may still borrow the names.
  for (TAG *tag : fb->tags) {
    retire_storage(fb, tag->nodename);
    tag->nodename = nullptr;
    free_kivo_tag(tag);
  }
  fb->tags.reset();
  for (char **subfile = fb->subfiles; subfile && *subfile; subfile++)
    free(*subfile);
  free(fb->subfiles);
  fb->subfiles = nullptr;
}

namespace {

// The tags of the text: from its tag table, else by scanning its nodes.
void read_tags(FILE_BUFFER *fb)
{
  // A text read again may no longer be split: both flags are found anew.
  fb->flags &= ~(NF_TAG_TABLE | NF_INDIRECT);
  if (!fb->contents)
    return;

  char *text = fb->contents;
  const long size = static_cast<long>(fb->filesize);
  long end_match = search_backward_folded(
      text, size, size > tag_table_end_window ? size - tag_table_end_window : 0,
      end_tag_table_marker);
  long table_end = end_match == -1 ? -1 : separator_before_marker(text, end_match,
                                                                  end_tag_table_marker);
  long start_match =
      table_end == -1 ? -1 : search_backward_folded(text, table_end, 0, tag_table_marker);
  long table_start =
      start_match == -1 ? -1 : separator_before_marker(text, start_match, tag_table_marker);
  if (table_start == -1) {
    get_nodes_of_kivo_file(fb);
    return;
  }

  fb->flags |= NF_TAG_TABLE;
  SEARCH_BINDING tags_range{text, table_start, table_end};
  if (!starts_with_folded(text + start_match + tag_table_marker.size(),
                          indirect_tag_table_label)) {
    get_nodes_of_tags_table(fb, &tags_range);
    return;
  }
  long indirect = search_backward_folded(text, table_start, 0, indirect_marker);
  if (indirect == -1)
    return;
  SEARCH_BINDING indirect_range =
      SEARCH_BINDING{text, indirect + static_cast<long>(indirect_marker.size()), table_start};
  get_tags_of_indirect_tags_table(fb, &indirect_range, &tags_range);
}

}  // namespace

void build_tags_and_nodes(FILE_BUFFER *fb)
{
  free_file_buffer_tags(fb);
  read_tags(fb);
  storage_of(fb).index.build(fb->tags.data());
}

TAG *first_tag_named(FILE_BUFFER *fb, const char *nodename)
{
  return fb->storage ? fb->storage->index.find(nodename) : nullptr;
}
