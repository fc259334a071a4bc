/*
 * Provides a growable text buffer, a parser for node references, and scanners that turn the menus
 * and cross references in a node's text into arrays of REFERENCE. A scan finds a marker, cuts out
 * the label up to its colon and hands the rest to kivo_parse_node. That parser leaves its results
 * in the kivo_parsed_ globals, which the next parse frees or overwrites, so make_reference copies
 * them at once. The arrays end with a null pointer and own their entries and strings until
 * kivo_free_references releases them.
 */
#include "kivo-utils.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "man.h"
#include "xalloc.h"

void text_buffer_init(text_buffer *buf)
{
  buf->base = nullptr;
  buf->size = 0;
  buf->off = 0;
}

// The fields keep their old values, so text_buffer_init has to run before the buffer is used
// again.
void text_buffer_free(text_buffer *buf)
{
  free(buf->base);
}

void text_buffer_alloc(text_buffer *buf, size_t count)
{
  if (buf->off + count <= buf->size)
    return;
  // Growth is to the exact need with a floor of 512: offset 500 plus 20 bytes gives a size of 520.
  // The block may move, so pointers into base do not survive an append.
  buf->size = buf->off + count;
  if (buf->size < 512)
    buf->size = 512;
  buf->base = static_cast<char *>(xrealloc(buf->base, buf->size));
}

size_t text_buffer_add_string(text_buffer *buf, const char *bytes, size_t count)
{
  text_buffer_alloc(buf, count);
  // With a count of 0 on a fresh buffer base is still null, and memcpy must not be given a null
  // pointer.
  if (count)
    memcpy(buf->base + buf->off, bytes, count);
  buf->off += count;
  return count;
}

void text_buffer_add_char(text_buffer *buf, int byte)
{
  text_buffer_alloc(buf, 1);
  buf->base[buf->off++] = static_cast<char>(byte);
}

size_t text_buffer_fill(text_buffer *buf, int byte, size_t count)
{
  text_buffer_alloc(buf, count);
  memset(buf->base + buf->off, byte, count);
  buf->off += count;
  return count;
}

size_t text_buffer_vprintf(text_buffer *buf, const char *format, va_list args)
{
  if (!buf->base) {
    if (buf->size == 0)
      buf->size = 512;
    buf->base = static_cast<char *>(xmalloc(buf->size));
  }
  for (;;) {
    // vsnprintf uses up the argument list it is given, so each retry needs its own copy.
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(buf->base + buf->off, buf->size - buf->off, format, copy);
    va_end(copy);
    // The comparison is strict because vsnprintf also needs room for its NUL. With size 512 and
    // offset 500, 11 characters fit; 12 make the buffer double to 1024 and format again. The NUL
    // is not counted in off, so the next append overwrites it.
    if (n >= 0 && buf->off + static_cast<size_t>(n) < buf->size) {
      buf->off += static_cast<size_t>(n);
      return static_cast<size_t>(n);
    }
    if (buf->size > SIZE_MAX / 2)
      xalloc_die();
    buf->size *= 2;
    buf->base = static_cast<char *>(xrealloc(buf->base, buf->size));
  }
}

size_t text_buffer_printf(text_buffer *buf, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  size_t n = text_buffer_vprintf(buf, format, args);
  va_end(args);
  return n;
}

const char *filename_non_directory(const char *path)
{
  const char *slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

char *filename_non_directory(char *path)
{
  return const_cast<char *>(filename_non_directory(static_cast<const char *>(path)));
}

long string_in_line(const char *string, const char *line)
{
  // The search ends at the first newline, so a label further down the text is not found.
  const char *line_end = line + strcspn(line, "\n");
  SEARCH_BINDING binding{const_cast<char *>(line), 0, line_end - line,
                         SBF_FOLD_CASE | SBF_PAST_MATCH};
  long offset;
  if (search_forward(string, &binding, &offset) != search_success)
    return -1;
  return offset;
}

int looking_at(const char *string, const SEARCH_BINDING *binding)
{
  long offset;
  // The search may match further on; comparing offsets accepts only a match at the very start.
  return search(string, binding, &offset) == search_success && offset == binding->start;
}

long skip_whitespace(const char *string)
{
  return string ? static_cast<long>(strspn(string, " \t")) : 0;
}

long skip_whitespace_and_newlines(const char *string)
{
  return string ? static_cast<long>(strspn(string, " \t\n")) : 0;
}

long skip_non_whitespace(const char *string)
{
  return string ? static_cast<long>(strcspn(string, " \t")) : 0;
}

long skip_node_characters(const char *string, int flag)
{
  if (!string)
    return 0;
  if (flag == PN_VERBATIM)
    return static_cast<long>(strlen(string));
  if (string[0] == '.')
    return 0;

  // A file part in parentheses is taken whole, whatever it holds.
  const bool file_part = string[0] == '(';
  // Inside the parentheses no terminator is looked at, so commas and tabs in a file name do not
  // end it; the tests below apply once depth is back to 0.
  int depth = file_part ? 1 : 0;
  long i = file_part ? 1 : 0;
  for (; string[i]; i++) {
    const char c = string[i];
    if (depth > 0) {
      if (c == '(')
        depth++;
      else if (c == ')')
        depth--;
      continue;
    }
    if (c == '\t' || c == ',' || c == '\x7f')
      break;
    if (c == '\n' && flag != PN_MULTILINE)
      break;
    // A blank or period right after the closing parenthesis means that no node name follows:
    // "(dir) x" gives 5.
    if (file_part && (c == ' ' || c == '.') && string[i - 1] == ')')
      break;
    // A period ends the name only before a blank, a newline or a closing parenthesis, so "Version
    // 1.2. More" gives 11 and keeps the period inside "1.2".
    if (flag != PN_HEADER && c == '.' &&
        (string[i + 1] == ' ' || string[i + 1] == '\t' || string[i + 1] == '\n' ||
         string[i + 1] == ')'))
      break;
  }
  return i;
}

// Accepts an optional form feed, 0x1F, another optional form feed and a newline, and returns their
// length, 2 to 4 bytes. A mismatch gives 0, so the result also serves as a yes or no.
int skip_node_separator(const char *body)
{
  if (!body)
    return 0;
  int n = 0;
  if (body[n] == '\f')
    n++;
  if (body[n] != '\x1f')
    return 0;
  n++;
  if (body[n] == '\f')
    n++;
  if (body[n] != '\n')
    return 0;
  return n + 1;
}

long find_node_separator(const SEARCH_BINDING *binding)
{
  const char *text = binding->buffer;
  const long limit = binding->end - 1;  // a separator must start before this
  long from = binding->start;
  // Every separator holds a 0x1F at its first or second byte.
  while (from < limit) {
    const void *found = memchr(text + from, '\x1f', binding->end - from);
    if (!found)
      return -1;
    const long unit = static_cast<const char *>(found) - text;
    // When a form feed stands before the 0x1F, the separator starts there: in "ab", form feed,
    // 0x1F, newline, the 0x1F is at 3 and the result is 2. The first test keeps this step back
    // from leaving the range.
    if (unit - 1 >= binding->start && unit - 1 < limit && text[unit - 1] == '\f' &&
        skip_node_separator(text + unit - 1))
      return unit - 1;
    if (unit < limit && skip_node_separator(text + unit))
      return unit;
    from = unit + 1;
  }
  return -1;
}

long skip_line(const char *string)
{
  const char *newline = strchr(string, '\n');
  return newline ? newline - string + 1 : static_cast<long>(strlen(string));
}

// These belong to this file and are replaced by the next parse. A null name means that the text
// did not give that part.
char *kivo_parsed_filename = nullptr;
char *kivo_parsed_nodename = nullptr;
int kivo_parsed_line_number = 0;

namespace {

size_t parsed_filename_size = 0;
size_t parsed_nodename_size = 0;

// Stores `length` bytes of `text` in a parse-result buffer, which grows only
// for a longer string; a null text frees it.
void save_parsed(char *&value, size_t &size, const char *text, size_t length)
{
  if (!text) {
    free(value);
    value = nullptr;
    size = 0;
    return;
  }
  // The size counts the NUL, hence length + 1.
  if (length + 1 > size) {
    size = length + 1;
    value = static_cast<char *>(xrealloc(value, size));
  }
  memcpy(value, text, length);
  value[length] = '\0';
}

void save_filename(const char *text, size_t length)
{
  save_parsed(kivo_parsed_filename, parsed_filename_size, text, length);
}

void save_nodename(const char *text, size_t length)
{
  save_parsed(kivo_parsed_nodename, parsed_nodename_size, text, length);
}

bool points_into(const char *p, const char *buffer, size_t size)
{
  // The built-in < gives no dependable order for pointers into different objects; std::less does.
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
      // In "(foo(bar)baz" the outer parenthesis is never closed. The one at index 8 closed the
      // inner pair and is remembered, so the file part is "foo(bar" with length 7 and the text
      // goes on at "baz".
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
// octal, else decimal; 0 when there is none.
int parse_line_number(const char *text)
{
  static constexpr char prefix[] = "(line ";
  if (strncmp(text, prefix, sizeof prefix - 1) != 0)
    return 0;
  const char *digits = text + sizeof prefix - 1;
  int base = 10;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    // from_chars does not accept a 0x prefix, even in base 16.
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
  // A bare "(dir)" thus gives a file name and a null node name, not an empty one.
  if (!*kivo_parsed_nodename)
    save_nodename(nullptr, 0);

  const char *after = string + length;
  if (*after)
    after++;
  after += skip_whitespace(after);
  // One line break is allowed, so that a wrapped reference keeps its line number.
  if (*after == '\n') {
    after++;
    after += skip_whitespace(after);
  }
  kivo_parsed_line_number = parse_line_number(after);
}

}  // namespace

void kivo_parse_node(const char *string, int flag)
{
  // The string may be one of the parse results themselves, which the next
  // step frees.
  std::string own_copy;
  if (string && (points_into(string, kivo_parsed_filename, parsed_filename_size) ||
                 points_into(string, kivo_parsed_nodename, parsed_nodename_size))) {
    // own_copy is declared outside this block because string points into it until parse_node_text
    // returns.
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
  char *out = string;
  bool pending_blank = false;
  for (const char *in = string; *in; in++) {
    if (blank(*in)) {
      // A blank is only noted here and written before the next other character, so trailing blanks
      // vanish. While out is still at the start nothing is noted, which drops leading ones. The
      // text never grows, so it can be rewritten in place.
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

// A growing null-terminated array of references, in steps of 50 slots.
struct reference_list {
  // Stays null until the first append, so a scan without matches returns null and not an empty
  // array. There is no destructor: scan_references hands the array to its caller.
  REFERENCE **entries = nullptr;
  size_t index = 0;
  size_t slots = 0;

  void append(REFERENCE *entry)
  {
    // Keeps room for the new entry and the null after it; with 50 slots, the append at index 48
    // grows the array to 100.
    if (index + 2 >= slots) {
      slots += 50;
      entries = static_cast<REFERENCE **>(xrealloc(entries, slots * sizeof(REFERENCE *)));
    }
    entries[index++] = entry;
    entries[index] = nullptr;
  }
};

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
  // The zeroed memory matters for the "label::" form, which returns early with a null filename and
  // line number 0.
  auto *entry = static_cast<REFERENCE *>(xzalloc(sizeof(REFERENCE)));
  entry->label = static_cast<char *>(xmalloc(static_cast<size_t>(colon - label_start) + 1));
  memcpy(entry->label, text + label_start, static_cast<size_t>(colon - label_start));
  entry->label[colon - label_start] = '\0';
  canonicalize_whitespace(entry->label);
  entry->start = static_cast<int>(label_start - range_start);
  entry->end = static_cast<int>(colon + 1);

  const char *target = text + colon + 1;
  // A second colon means that the label is also the node name, so "* Foo::" leads to node "Foo"
  // and nothing is parsed.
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
REFERENCE **scan_references(const SEARCH_BINDING *range, const char *marker, bool xrefs)
{
  const char *text = range->buffer;
  SEARCH_BINDING at{range->buffer, range->start, range->end, SBF_FOLD_CASE | SBF_PAST_MATCH};
  reference_list found;
  long past_marker;
  while (search_forward(marker, &at, &past_marker) == search_success) {
    const long label_start = past_marker + skip_whitespace(text + past_marker);
    // Moved forward before the colon test, so that the continue below cannot find the same marker
    // again.
    at.start = label_start;
    const long colon = find_label_end(text, label_start, range->end, xrefs);
    if (colon == -1)
      continue;
    found.append(make_reference(text, label_start, colon, range->start,
                                xrefs ? PN_MULTILINE : PN_DEFAULT));
  }
  return found.entries;
}

}  // namespace

REFERENCE **kivo_menu_items(const SEARCH_BINDING *binding)
{
  return scan_references(binding, "\n* ", false);
}

REFERENCE **kivo_xrefs(const SEARCH_BINDING *binding)
{
  return scan_references(binding, "*Note", true);
}

REFERENCE **kivo_menu_of_node(NODE *node)
{
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, SBF_FOLD_CASE};
  long menu;
  if (search_forward("\n* Menu:", &whole, &menu) != search_success)
    return nullptr;
  // The match starts at the newline before the heading; without the + 1, memchr would find that
  // same newline.
  const long line_start = menu + 1;
  const void *newline =
      memchr(node->contents + line_start, '\n', static_cast<size_t>(node->nodelen - line_start));
  // The range starts on the newline that ends the heading line, because the marker "\n* " needs it
  // to match the first entry. Starting earlier would take "* Menu:" itself for an entry. Without
  // such a newline the range is empty.
  SEARCH_BINDING items{node->contents,
                       newline ? static_cast<const char *>(newline) - node->contents
                               : node->nodelen,
                       node->nodelen, 0};
  return kivo_menu_items(&items);
}

REFERENCE **kivo_xrefs_of_node(NODE *node)
{
  if (node->flags & NF_MANPAGE)
    return xrefs_of_manpage(node);
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, 0};
  return kivo_xrefs(&whole);
}

REFERENCE *kivo_get_labeled_reference(const char *label, REFERENCE **references)
{
  if (!references)
    return nullptr;
  // The comparison is exact, and of several equal labels the first wins.
  for (REFERENCE **entry = references; *entry; entry++)
    if (strcmp((*entry)->label, label) == 0)
      return *entry;
  return nullptr;
}

REFERENCE **kivo_concatenate_references(REFERENCE **first, REFERENCE **second)
{
  // Both arrays are taken over: the entries move to the result and the old arrays are freed, or
  // one is returned as it is. Callers may use only the result afterwards, and must not pass the
  // same array twice.
  if (!first)
    return second;
  if (!second)
    return first;
  size_t first_count = 0, second_count = 0;
  while (first[first_count])
    first_count++;
  while (second[second_count])
    second_count++;
  auto *joined = static_cast<REFERENCE **>(
      xmalloc((first_count + second_count + 1) * sizeof(REFERENCE *)));
  memcpy(joined, first, first_count * sizeof(REFERENCE *));
  // The extra slot copies the terminating null of the second array.
  memcpy(joined + first_count, second, (second_count + 1) * sizeof(REFERENCE *));
  free(first);
  free(second);
  return joined;
}

REFERENCE *kivo_copy_reference(const REFERENCE *reference)
{
  // xmalloc leaves the memory unset, so a field added to REFERENCE needs its own line here.
  auto *copy = static_cast<REFERENCE *>(xmalloc(sizeof(REFERENCE)));
  copy->label = copy_or_null(reference->label);
  copy->filename = copy_or_null(reference->filename);
  copy->nodename = copy_or_null(reference->nodename);
  copy->start = reference->start;
  copy->end = reference->end;
  copy->line_number = reference->line_number;
  return copy;
}

void kivo_free_references(REFERENCE **references)
{
  if (!references)
    return;
  // Entries are freed along with their strings, so one that has to outlive the array must first be
  // duplicated with kivo_copy_reference.
  for (REFERENCE **entry = references; *entry; entry++) {
    free((*entry)->label);
    free((*entry)->filename);
    free((*entry)->nodename);
    free(*entry);
  }
  free(references);
}
