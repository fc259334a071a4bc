/*
 * Turns a node's bytes into screen lines. process_node_text walks the text character by character,
 * asks classify what each one puts on the line and how many columns it takes, gathers the bytes in
 * a printed_line and hands each finished line to a callback that can stop the walk. In-text tags
 * take no columns; one tag_finder serves the whole walk to measure them. The width functions
 * answer for bytes and strings without building a line, and clean_manpage rewrites a text in
 * place.
 */
#include "display-layout.h"

#include <cstring>
#include <string>
#include <vector>

#include "tag.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

int ISO_Latin_p = 1;
int raw_escapes_p = 1;
int show_malformed_multibyte_p = 0;

void display_layout_reset_settings()
{
  ISO_Latin_p = 1;
  raw_escapes_p = 1;
  show_malformed_multibyte_p = 0;
}

namespace {

bool is_digit(char c)
{
  return c >= '0' && c <= '9';
}

// A screen line being built: its printed bytes, NUL-terminated for the
// callback, in a buffer grown by half again when a piece would not fit.
class printed_line {
public:
  explicit printed_line(int width) : text_(width > 0 ? width + 1 : 1, '\0') {}

  // Kept this small so that it is inlined into the layout loop.
  void add(const char *bytes, size_t count)
  {
    // Two bytes stay free behind each added piece, so terminated() can write its NUL without a
    // check of its own.
    if (bytes_ + count + 2 > text_.size())
      grow(count);
    char *to = &text_[bytes_];
    if (count == 1)
      *to = *bytes;
    else
      memcpy(to, bytes, count);
    bytes_ += count;
  }
  const char *terminated()
  {
    text_[bytes_] = '\0';
    return text_.data();
  }
  size_t bytes() const { return bytes_; }
  void clear() { bytes_ = 0; }

private:
  void grow(size_t count);

  std::vector<char> text_;
  size_t bytes_ = 0;
};

void printed_line::grow(size_t count)
{
  size_t size = text_.size();
  // Rounding the half up matters for a size of 1, which would otherwise add 0 and loop forever. A
  // size of 81 grows to 122.
  while (bytes_ + count + 2 > size)
    size += (size + 1) / 2;
  text_.resize(size);
}

// One character of the text as the layout sees it.
struct layout_char {
  const char *rep;  // what is placed on the line
  size_t rep_len;
  long columns;
  bool delimiter;  // ends the line when it does not fit, and is not shown
};

// What ch is on a line that already holds columns_used columns; *step is
// the bytes the walk moves over.
layout_char classify(const mbchar_t &ch, const char *end, long width, long columns_used,
                     size_t *step)
{
  *step = ch.bytes;
  if (raw_escapes_p && *ch.ptr == '\033') {
    if (size_t length = ansi_escape(ch.ptr, end)) {
      *step = length;
      return {ch.ptr, length, 0, false};
    }
  }
  // A newline claims all the columns left, so the fit test in process_node_text is bound to fail
  // and end the line: at width 80 with 10 used, 10 + 70 is not below 80.
  if (is_newline_char(ch))
    return {"", 0, width - columns_used, true};
  if (is_printable_char(ch))
    return {ch.ptr, ch.bytes, 1, false};
  if (!ch.wc_valid && ch.bytes > 1 && !show_malformed_multibyte_p)
    return {ch.ptr, ch.bytes, 0, false};
  size_t length;
  const char *rep = printed_representation(ch.ptr, ch.bytes, columns_used, &length);
  // A tab that reaches the right edge ends the line as a delimiter, so none of its blanks carry
  // over to the next one.
  return {rep, length, static_cast<long>(length), ch.bytes == 1 && *ch.ptr == '\t'};
}

void restart_at(mbi_iterator_t &iter, const char *at, const char *end)
{
  mbi_init(iter, at, end - at);
}

// Moves past the current character, or the escape that starts with it.
void step_over(mbi_iterator_t &iter, size_t bytes)
{
  iter.cur.bytes = bytes;
  mbi_advance(iter);
}

}  // namespace

size_t ansi_escape(const char *at, const char *end)
{
  // The length test comes first so that the four bytes can be read. ESC "[1m" gives 4 and ESC
  // "[31m" gives 5, but ESC "[1;31m" gives 0.
  if (end - at < 4 || at[0] != '\033' || at[1] != '[' || !is_digit(at[2]))
    return 0;
  if (at[3] == 'm')
    return 4;
  if (end - at >= 5 && is_digit(at[3]) && at[4] == 'm')
    return 5;
  return 0;
}

size_t tag_finder::length_at(const char *at)
{
  static constexpr char opener[] = {'\0', '\b', '['};
  static constexpr char closer[] = {'\0', '\b', ']'};
  if (end_ - at < 6 || memcmp(at, opener, 3) != 0)
    return 0;
  const char *text = at + 3;
  // The closer found earlier still serves while it is not before this tag's text, so positions
  // must not go backwards in one walk. A failed search holds for later positions too, which is why
  // it is remembered and not repeated.
  if (!closer_ || closer_ < text) {
    if (no_closer_)
      return 0;
    closer_ = static_cast<const char *>(memmem(text, end_ - text, closer, 3));
    if (!closer_) {
      no_closer_ = true;
      return 0;
    }
  }
  return closer_ + 3 - at;
}

size_t kivo_tag(tag_finder &tags, const char *at, int handle)
{
  size_t length = tags.length_at(at);
  if (length && handle) {
    // Six bytes of the length are the two markers; the copy takes the text between them and one
    // byte more for the terminator.
    char *text = static_cast<char *>(xmemdup(at + 3, length - 6 + 1));
    text[length - 6] = '\0';
    handle_tag(text);
    free(text);
  }
  return length;
}

const char *printed_representation(const char *bytes, size_t length, size_t hpos, size_t *plen)
{
  static std::string rep;
  rep.clear();
  for (size_t i = 0; i < length; i++) {
    unsigned char c = bytes[i];
    if (c == '\033' && raw_escapes_p) {
      rep += '\033';
    } else if (c == '\t') {
      rep.append(8 - (hpos + rep.size()) % 8, ' ');
    } else if (c == '\n' || c == '\r') {
      rep += static_cast<char>(c);
    } else if (c < 0x20) {
      rep += '^';
      rep += static_cast<char>(c | 0x40);
    } else if (c > 127 && !ISO_Latin_p) {
      rep += '\\';
      // Three octal digits, highest first: byte 233 gives 3, 5 and 1, shown as \351.
      rep += static_cast<char>('0' + (c >> 6));
      rep += static_cast<char>('0' + ((c >> 3) & 7));
      rep += static_cast<char>('0' + (c & 7));
    } else if (c == 0x7f) {
      rep += "^?";
    } else {
      rep += static_cast<char>(c);
    }
  }
  *plen = rep.size();
  return rep.c_str();
}

int character_width(int byte, int hpos)
{
  // As printed_representation shows it: a backslash and three octal digits.
  if (byte > 255 || (byte > 127 && !ISO_Latin_p))
    return 4;
  if (byte == '\t')
    return 8 - hpos % 8;
  if (byte == '\n' || byte == '\r')
    return screenwidth - hpos;
  if (byte < 0x20 || byte == 0x7f)
    return 2;
  return 1;
}

int string_width(const char *string, int hpos)
{
  int width = 0;
  const char *end = string + strlen(string);
  for (const char *at = string; at < end;) {
    if (raw_escapes_p) {
      if (size_t length = ansi_escape(at, end)) {
        at += length;
        continue;
      }
    }
    // Without the cast a byte above 127 could be negative and be measured as a control character.
    // Passing the running column matters for tabs: "a", tab, "b" from column 0 takes 1 + 7 + 1 =
    // 9.
    int columns = character_width(static_cast<unsigned char>(*at), hpos);
    width += columns;
    hpos += columns;
    at++;
  }
  return width;
}

unsigned process_node_text(WINDOW *win, char *start, int do_tags, layout_line_callback fun,
                           void *closure)
{
  const char *end = win->node->contents + win->node->nodelen;
  const long width = win->width;
  const char mark = (win->flags & WF_TRUNCATE) ? '$' : '\\';
  printed_line line(win->width);
  long columns_used = 0;
  size_t covered = 0;  // text bytes from the line's start
  unsigned pl_num = 0, ll_num = 0;
  std::string carried;
  tag_finder tags(end);

  mbi_iterator_t iter;
  restart_at(iter, start, end);
  while (mbi_avail(iter)) {
    const mbchar_t &ch = iter.cur;
    const char *here = ch.ptr;
    // A tag adds to covered but not to the columns, so the line's start is still found by counting
    // back. A NUL that opens no complete tag falls through and shows as ^@.
    if (size_t length = *here == '\0' ? kivo_tag(tags, here, do_tags) : 0) {
      covered += length;
      step_over(iter, length);
      continue;
    }
    size_t step;
    layout_char shown = classify(ch, end, width, columns_used, &step);

    // Strictly less, so text fills at most width - 1 columns and the last one stays free for the
    // mark.
    if (columns_used + shown.columns < width) {
      line.add(shown.rep, shown.rep_len);
      columns_used += shown.columns;
      covered += step;
      step_over(iter, step);
      continue;
    }

    // The screen line ends before or at this character.
    long carried_columns = 0;
    carried.clear();
    if (!shown.delimiter) {
      size_t leading = 0;
      // A form of several columns has one byte per column and can be split. At width 10 with 8
      // used, "^A" has room for 10 - 1 - 8 = 1 byte: '^' stays here and "A" is carried.
      if (shown.columns > 1) {
        long room = width - 1 - columns_used;
        leading = room > 0 ? static_cast<size_t>(room) : 0;
        line.add(shown.rep, leading);
        columns_used += leading;
      }
      carried.assign(shown.rep + leading, shown.rep_len - leading);
      carried_columns = shown.columns - static_cast<long>(leading);
      if (win->first_row + static_cast<long>(pl_num) + 1 < screenheight) {
        line.add(&mark, 1);
        columns_used++;
      }
    }
    // The start passed is that of the text, not of the printed form. For a wrapped line it is the
    // character that did not fit, even when part of it was already shown on the line before.
    int stop = fun(closure, pl_num, ll_num, const_cast<char *>(here - covered), line.terminated(),
                   line.bytes(), columns_used);
    pl_num++;
    if (is_newline_char(ch))
      ll_num++;
    line.clear();
    columns_used = 0;
    covered = 0;
    if (stop)
      return pl_num;

    if (shown.delimiter) {
      step_over(iter, step);
      continue;
    }
    line.add(carried.data(), carried.size());
    columns_used = carried_columns;
    covered = step;
    // Truncation drops the carried piece and resumes behind the next '\n', or at the end of the
    // text, which ends the loop. The skipped newline still counts as a logical line.
    if (win->flags & WF_TRUNCATE) {
      const char *newline = static_cast<const char *>(memchr(here, '\n', end - here));
      restart_at(iter, newline ? newline + 1 : end, end);
      ll_num++;
      line.clear();
      columns_used = 0;
      covered = 0;
      continue;
    }
    step_over(iter, step);
  }

  // A remainder of only tags or colour escapes has no columns and is not handed over.
  if (columns_used > 0)
    fun(closure, pl_num, ll_num, const_cast<char *>(end - covered), line.terminated(), line.bytes(),
        columns_used);
  return pl_num;
}

void clean_manpage(char *text)
{
  size_t length = strlen(text);
  std::string cleaned;
  cleaned.reserve(length);
  // Size of the piece last appended, which a backspace takes off again: "_", backspace, "X" leaves
  // "X". The size check below keeps a leading backspace from cutting below zero.
  size_t last_bytes = 0;
  const char *end = text + length;
  mbi_iterator_t iter;
  for (mbi_init(iter, text, length); mbi_avail(iter); mbi_advance(iter)) {
    const mbchar_t &ch = iter.cur;
    if (ch.bytes == 1 && (*ch.ptr == '\b' || *ch.ptr == '\f')) {
      if (cleaned.size() >= last_bytes)
        cleaned.resize(cleaned.size() - last_bytes);
      continue;
    }
    size_t escape = raw_escapes_p ? ansi_escape(ch.ptr, end) : 0;
    if (escape) {
      cleaned.append(ch.ptr, escape);
      last_bytes = escape;
      iter.cur.bytes = escape;  // the walk steps over it whole
    } else if (ch.bytes == 1) {
      if (ch.wc_valid || show_malformed_multibyte_p)
        cleaned += *ch.ptr;
      last_bytes = 1;
    } else {
      cleaned.append(ch.ptr, ch.bytes);
      last_bytes = ch.bytes;
    }
  }
  // No step appends more bytes than it passes over, so the result and its NUL fit in the old text.
  memcpy(text, cleaned.c_str(), cleaned.size() + 1);
}
