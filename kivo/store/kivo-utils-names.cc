// Node names, and the menu entries and cross references that name nodes.
#include "kivo-utils.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "man.h"
#include "xalloc.h"

char *kivo_parsed_filename = nullptr;
char *kivo_parsed_nodename = nullptr;
int kivo_parsed_line_number = 0;

namespace {

// Where the parse results are kept: each buffer grows only for a longer
// string and stays for the next parse when a result is cleared, since every
// lookup parses a name.
struct parse_buffer {
  char *text = nullptr;
  size_t size = 0;
};
parse_buffer filename_buffer;
parse_buffer nodename_buffer;

// Makes VALUE the first LENGTH bytes of TEXT, stored in BUFFER, or null for a
// null TEXT.
void save_parsed(char *&value, parse_buffer &buffer, const char *text, size_t length)
{
  if (!text) {
    value = nullptr;
    return;
  }
  if (length + 1 > buffer.size) {
    buffer.size = length + 1;
    buffer.text = static_cast<char *>(xrealloc(buffer.text, buffer.size));
  }
  memcpy(buffer.text, text, length);
  buffer.text[length] = '\0';
  value = buffer.text;
}

void save_filename(const char *text, size_t length)
{
  save_parsed(kivo_parsed_filename, filename_buffer, text, length);
}

void save_nodename(const char *text, size_t length)
{
  save_parsed(kivo_parsed_nodename, nodename_buffer, text, length);
}

void free_parse_buffer(parse_buffer &buffer)
{
  free(buffer.text);
  buffer = {};
}

bool points_into(const char *p, const char *buffer, size_t size)
{
  std::less<const char *> before;
  return buffer && !before(p, buffer) && before(p, buffer + size);
}

// Length of the file part after an opening '(' at string[0], and where the
// text goes on after it. Without a balancing ')' the part ends before the
// first ')' that closed an inner '(', or runs to the end.
size_t measure_file_part(const char *string, const char **rest)
{
  int depth = 1;
  const char *inner_close = nullptr;
  const char *p = string + 1;
  for (; *p; p++) {
    if (*p == '(') {
      depth++;
    } else if (*p == ')') {
      if (depth > 1 && !inner_close)
        inner_close = p;
      if (--depth == 0)
        break;
    }
  }
  const char *close = *p ? p : inner_close;
  if (!close) {
    *rest = p;
    return static_cast<size_t>(p - string - 1);
  }
  *rest = close + 1;
  return static_cast<size_t>(close - string - 1);
}

// The number of a "(line N)": 0x or 0X for hexadecimal, a leading 0 for
// octal, else decimal; 0 when there is none. Blanks may pad the number, as
// the reader's virtual index writes it.
int parse_line_number(const char *text)
{
  static constexpr char prefix[] = "(line ";
  if (strncmp(text, prefix, sizeof prefix - 1) != 0)
    return 0;
  const char *digits = text + sizeof prefix - 1;
  digits += strspn(digits, " \t");
  int base = 10;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits += 2;
  } else if (digits[0] == '0') {
    base = 8;
  }
  // The text may run on for megabytes: look only at the number itself.
  const char *last = digits;
  while (isalnum(static_cast<unsigned char>(*last)))
    last++;
  int number = 0;
  std::from_chars(digits, last, number, base);
  return number;
}

void parse_node_text(const char *string, int flag)
{
  string += skip_whitespace(string);
  if (*string == '(') {
    const char *rest;
    size_t length = measure_file_part(string, &rest);
    save_filename(string + 1, length);
    string = rest;
  }

  const long length = skip_node_characters(string, flag);
  save_nodename(string, static_cast<size_t>(length));
  canonicalize_whitespace(kivo_parsed_nodename);
  if (!*kivo_parsed_nodename)
    save_nodename(nullptr, 0);

  const char *after = string + length;
  if (*after)
    after++;
  after += skip_whitespace(after);
  if (*after == '\n') {
    after++;
    after += skip_whitespace(after);
  }
  kivo_parsed_line_number = parse_line_number(after);
}

}  // namespace

void kivo_utils_reset_parse_results()
{
  save_filename(nullptr, 0);
  save_nodename(nullptr, 0);
  free_parse_buffer(filename_buffer);
  free_parse_buffer(nodename_buffer);
  kivo_parsed_line_number = 0;
}

void kivo_parse_node(const char *string, int flag)
{
  // The string may be one of the parse results themselves, which the next
  // steps overwrite.
  std::string own_copy;
  if (string && (points_into(string, filename_buffer.text, filename_buffer.size) ||
                 points_into(string, nodename_buffer.text, nodename_buffer.size))) {
    own_copy = string;
    string = own_copy.c_str();
  }
  save_filename(nullptr, 0);
  save_nodename(nullptr, 0);
  if (!string || !*string)
    return;
  parse_node_text(string, flag);
}

void kivo_parse_label(const char *label, const NODE *node)
{
  save_filename(nullptr, 0);
  save_nodename(nullptr, 0);
  const long offset = string_in_line(label, node->contents);
  if (offset == -1)
    return;
  const char *target = node->contents + offset;
  kivo_parse_node(target + skip_whitespace(target), PN_DEFAULT);
}

void canonicalize_whitespace(char *string)
{
  if (!string)
    return;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  // Most names are canonical already, and nothing moves before the first
  // blank that is not a single space between two other bytes.
  auto stays = [&](const char *at) {
    return *at == ' ' && at != string && at[1] && !blank(at[1]);
  };
  char *first_change = string;
  while (*first_change && (!blank(*first_change) || stays(first_change)))
    first_change++;
  char *out = first_change;
  bool pending_blank = false;
  for (const char *in = first_change; *in; in++) {
    if (blank(*in)) {
      pending_blank = out != string;
      continue;
    }
    if (pending_blank)
      *out++ = ' ';
    pending_blank = false;
    *out++ = *in;
  }
  *out = '\0';
}

namespace {

char *copy_or_null(const char *string)
{
  return string ? xstrdup(string) : nullptr;
}

// Offset of the first ':' from `from` up to the end of its line, or -1.
long colon_in_line(const char *text, long from, long end)
{
  for (long i = from; i < end && text[i] != '\n'; i++)
    if (text[i] == ':')
      return i;
  return -1;
}

// The label of an entry ends at the first ':' of its line; a cross reference
// may carry its label over into the next line.
long find_label_end(const char *text, long from, long end, bool next_line_too)
{
  long colon = colon_in_line(text, from, end);
  if (colon != -1 || !next_line_too)
    return colon;
  long line_end = from;
  while (line_end < end && text[line_end] != '\n')
    line_end++;
  if (line_end >= end)
    return -1;
  return colon_in_line(text, line_end + 1, end);
}

REFERENCE *make_reference(const char *text, long label_start, long colon, long range_start,
                          int target_mode)
{
  REFERENCE *entry = new_reference();
  entry->label = static_cast<char *>(xmalloc(static_cast<size_t>(colon - label_start) + 1));
  memcpy(entry->label, text + label_start, static_cast<size_t>(colon - label_start));
  entry->label[colon - label_start] = '\0';
  canonicalize_whitespace(entry->label);
  entry->start = static_cast<int>(label_start - range_start);
  entry->end = static_cast<int>(colon + 1);

  const char *target = text + colon + 1;
  if (*target == ':') {
    entry->nodename = xstrdup(entry->label);
    return entry;
  }
  kivo_parse_node(target + skip_whitespace_and_newlines(target), target_mode);
  entry->filename = copy_or_null(kivo_parsed_filename);
  entry->nodename = copy_or_null(kivo_parsed_nodename);
  entry->line_number = kivo_parsed_line_number;
  return entry;
}

// Menu entries and cross references are one scan with another marker.
reference_list scan_references(const SEARCH_BINDING *range, const char *marker, bool xrefs)
{
  const char *text = range->buffer;
  SEARCH_BINDING at{range->buffer, range->start, range->end, SBF_FOLD_CASE | SBF_PAST_MATCH};
  reference_list found;
  long past_marker;
  while (search_forward(marker, &at, &past_marker) == search_success) {
    const long label_start = past_marker + skip_whitespace(text + past_marker);
    at.start = label_start;
    const long colon = find_label_end(text, label_start, range->end, xrefs);
    if (colon == -1)
      continue;
    found.push_back(make_reference(text, label_start, colon, range->start,
                                   xrefs ? PN_MULTILINE : PN_DEFAULT));
  }
  return found;
}

}  // namespace

reference_list kivo_menu_items(const SEARCH_BINDING *binding)
{
  return scan_references(binding, "\n* ", false);
}

reference_list kivo_xrefs(const SEARCH_BINDING *binding)
{
  return scan_references(binding, "*Note", true);
}

reference_list kivo_menu_of_node(NODE *node)
{
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, SBF_FOLD_CASE};
  long menu;
  if (search_forward("\n* Menu:", &whole, &menu) != search_success)
    return reference_list();
  const long line_start = menu + 1;
  const void *newline =
      memchr(node->contents + line_start, '\n', static_cast<size_t>(node->nodelen - line_start));
  SEARCH_BINDING items{node->contents,
                       newline ? static_cast<const char *>(newline) - node->contents
                               : node->nodelen,
                       node->nodelen, 0};
  return kivo_menu_items(&items);
}

reference_list kivo_xrefs_of_node(NODE *node)
{
  if (node->flags & NF_MANPAGE)
    return xrefs_of_manpage(node);
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, 0};
  return kivo_xrefs(&whole);
}

REFERENCE *kivo_get_labeled_reference(const char *label, const reference_list &references)
{
  for (REFERENCE *entry : references)
    if (strcmp(entry->label, label) == 0)
      return entry;
  return nullptr;
}

reference_list kivo_concatenate_references(reference_list first, reference_list second)
{
  if (first.empty())
    return second;
  second.hand_over_each([&](REFERENCE *entry) { first.push_back(entry); });
  return first;
}

REFERENCE *kivo_copy_reference(const REFERENCE *reference)
{
  REFERENCE *copy = new_reference();
  copy->label = copy_or_null(reference->label);
  copy->filename = copy_or_null(reference->filename);
  copy->nodename = copy_or_null(reference->nodename);
  copy->start = reference->start;
  copy->end = reference->end;
  copy->line_number = reference->line_number;
  return copy;
}

REFERENCE *new_reference()
{
  return new REFERENCE;
}

void kivo_free_reference(REFERENCE *reference)
{
  free(reference->label);
  free(reference->filename);
  free(reference->nodename);
  delete reference;
}
