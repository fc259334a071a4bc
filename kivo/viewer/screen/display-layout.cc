#include "display-layout.h"

#include <langinfo.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "tag.h"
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

// The blank to the tilde: one column, itself, in every locale.
bool is_plain_ascii(char c)
{
  return c >= 0x20 && c < 0x7f;
}

// A screen line being built: its printed bytes, NUL-terminated for the
// callback, in a buffer grown by half again when a piece would not fit. A
// line that is not kept has no printed form at all: null, of 0 bytes.
class printed_line {
public:
  printed_line(int width, bool kept) : text_(width > 0 ? width + 1 : 1, '\0'), kept_(kept) {}

  // Kept this small so that it is inlined into the layout loop.
  void add(const char *bytes, size_t count)
  {
    if (!kept_)
      return;
    if (bytes_ + count + 2 > text_.size())
      grow(count);
    char *to = &text_[bytes_];
    // A character's few bytes are copied without a call.
    if (count <= 4)
      for (size_t i = 0; i < count; i++)
        to[i] = bytes[i];
    else
      memcpy(to, bytes, count);
    bytes_ += count;
  }
  const char *terminated()
  {
    if (!kept_)
      return nullptr;
    text_[bytes_] = '\0';
    return text_.data();
  }
  size_t bytes() const { return bytes_; }
  void clear() { bytes_ = 0; }

private:
  void grow(size_t count);

  std::vector<char> text_;
  size_t bytes_ = 0;
  bool kept_;
};

void printed_line::grow(size_t count)
{
  size_t size = text_.size();
  while (bytes_ + count + 2 > size)
    size += (size + 1) / 2;
  text_.resize(size);
}

void append_octal(std::string &rep, unsigned char c)
{
  rep += '\\';
  rep += static_cast<char>('0' + (c >> 6));
  rep += static_cast<char>('0' + ((c >> 3) & 7));
  rep += static_cast<char>('0' + (c & 7));
}

// Whether a byte of 128 and up that is no printable character shows as its
// octal escape. C1 controls (0x80-0x9F) always do, for a terminal would act
// on them; in a multibyte locale every such byte does, being no character
// of its own; in a single-byte one the rest shows as itself with ISO-Latin.
bool high_byte_escaped(unsigned char c)
{
  return c < 0xa0 || !ISO_Latin_p || MB_CUR_MAX > 1;
}

constexpr signed char not_yet_asked = -2;
constexpr wchar_t first_not_kept = 0x10000;

// Asked once a character and locale: kept out of line, so that the layout's
// loop, which reads the known columns, stays small.
[[gnu::noinline]] int columns_asked_for(wchar_t wc)
{
  if (!iswprint(static_cast<wint_t>(wc)))
    return -1;
  return wcwidth(wc);
}

// Columns that a valid character takes when the locale prints it, else -1.
// A single-byte locale gives every printable character one column.
inline int printable_columns(wchar_t wc, const text_locale &locale)
{
  if (!locale.multibyte)
    return iswprint(static_cast<wint_t>(wc)) ? 1 : -1;
  if (!locale.known_columns || wc < 0 || wc >= first_not_kept)
    return columns_asked_for(wc);
  signed char &known = locale.known_columns[wc];
  if (known == not_yet_asked) [[unlikely]]
    known = static_cast<signed char>(columns_asked_for(wc));
  return known;
}

// The end of the run of plain ASCII from `at`, before limit. Sixteen bytes
// at a time where the processor compares them at once, else eight: a word
// holds none below the blank and none above the tilde. The first byte that
// is not plain is then found in the block by its bit, not by a walk.
const char *end_of_plain_run(const char *at, const char *limit)
{
#ifdef __SSE2__
  // One more than a plain byte is above the blank as a signed byte; one more
  // than any other is not (the tilde's successor and up are negative).
  const __m128i one = _mm_set1_epi8(1), blank = _mm_set1_epi8(0x20);
  while (limit - at >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    __m128i plain = _mm_cmpgt_epi8(_mm_add_epi8(block, one), blank);
    if (unsigned mask = ~static_cast<unsigned>(_mm_movemask_epi8(plain)) & 0xffff)
      return at + __builtin_ctz(mask);
    at += 16;
  }
#endif
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  while (limit - at >= 8) {
    uint64_t word;
    memcpy(&word, at, 8);
    uint64_t below_blank = (word - ones * 0x20) & ~word & highs;
    uint64_t above_tilde = ((word + ones) | word) & highs;
    if (uint64_t outside = below_blank | above_tilde) {
      // A borrow or carry marks only bytes after the first outside one,
      // which little-endian order puts in higher bits.
      if constexpr (std::endian::native == std::endian::little)
        return at + __builtin_ctzll(outside) / 8;
      break;
    }
    at += 8;
  }
  while (at < limit && is_plain_ascii(*at))
    at++;
  return at;
}

// The layout's walk over a text, one character at a time, in three kinds.
// Each describes the character at its position (avail), moves over a given
// number of bytes (advance), or starts again elsewhere (restart).

// Through the locale's multibyte iterator: right for every encoding.
class iterator_chars {
public:
  static constexpr bool takes_ascii_runs = false;

  iterator_chars(const char *at, const char *end) : end_(end) { restart(at); }
  void restart(const char *at) { mbi_init(iter_, at, static_cast<size_t>(end_ - at)); }
  bool avail() { return mbi_avail(iter_); }
  const mbchar_t &cur() const { return iter_.cur; }
  const char *at() const { return iter_.cur.ptr; }
  void advance(size_t bytes)
  {
    iter_.cur.bytes = bytes;
    mbi_advance(iter_);
  }

private:
  const char *end_;
  mbi_iterator_t iter_;
};

// A character as the C library describes it, from a fresh conversion
// state: what the iterator finds at a character boundary of a stateless
// encoding, which UTF-8 and every single-byte encoding are.
void describe_by_library(const char *at, size_t avail, mbchar_t &ch)
{
  mbstate_t state{};
  wchar_t wc = 0;
  size_t n = mbrtowc(&wc, at, avail, &state);
  ch.ptr = at;
  if (n == static_cast<size_t>(-1)) {
    ch.bytes = 1;
    ch.wc_valid = 0;
  } else if (n == static_cast<size_t>(-2)) {
    ch.bytes = avail;
    ch.wc_valid = 0;
  } else {
    ch.bytes = n ? n : 1;
    ch.wc = n ? wc : 0;
    ch.wc_valid = 1;
  }
}

bool is_continuation(char c)
{
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Well-formed UTF-8 decoded in place, without a call per character; a
// sequence that is not (invalid, or cut short at the end of the text) goes
// to the library, which says the same as the iterator would.
class utf8_chars {
public:
  static constexpr bool takes_ascii_runs = true;

  utf8_chars(const char *at, const char *end) : at_(at), end_(end) {}
  void restart(const char *at) { at_ = at; }
  bool avail()
  {
    if (at_ >= end_)
      return false;
    decode();
    return true;
  }
  const mbchar_t &cur() const { return ch_; }
  const char *at() const { return at_; }
  void advance(size_t bytes) { at_ += bytes; }

private:
  void decode();

  const char *at_;
  const char *end_;
  mbchar_t ch_;
};

void utf8_chars::decode()
{
  const unsigned char *p = reinterpret_cast<const unsigned char *>(at_);
  size_t avail = static_cast<size_t>(end_ - at_);
  ch_.ptr = at_;
  ch_.wc_valid = 1;
  if (p[0] < 0x80) {
    ch_.bytes = 1;
    ch_.wc = p[0];
    return;
  }
  if (p[0] >= 0xc2 && p[0] <= 0xdf && avail >= 2 && is_continuation(at_[1])) {
    ch_.bytes = 2;
    ch_.wc = static_cast<wchar_t>(((p[0] & 0x1f) << 6) | (p[1] & 0x3f));
    return;
  }
  if (p[0] >= 0xe0 && p[0] <= 0xef && avail >= 3 && is_continuation(at_[1]) &&
      is_continuation(at_[2])) {
    wchar_t wc = static_cast<wchar_t>(((p[0] & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f));
    // Neither an overlong form nor a surrogate.
    if (wc >= 0x800 && (wc < 0xd800 || wc > 0xdfff)) {
      ch_.bytes = 3;
      ch_.wc = wc;
      return;
    }
  }
  if (p[0] >= 0xf0 && p[0] <= 0xf4 && avail >= 4 && is_continuation(at_[1]) &&
      is_continuation(at_[2]) && is_continuation(at_[3])) {
    wchar_t wc = static_cast<wchar_t>(((p[0] & 0x07) << 18) | ((p[1] & 0x3f) << 12) |
                                      ((p[2] & 0x3f) << 6) | (p[3] & 0x3f));
    if (wc >= 0x10000 && wc <= 0x10ffff) {
      ch_.bytes = 4;
      ch_.wc = wc;
      return;
    }
  }
  describe_by_library(at_, avail, ch_);
}

// A single-byte encoding: each byte one character, ASCII itself, the others
// asked of the library once each.
class byte_chars {
public:
  static constexpr bool takes_ascii_runs = true;

  byte_chars(const char *at, const char *end) : at_(at), end_(end) { ch_.bytes = 1; }
  void restart(const char *at) { at_ = at; }
  bool avail()
  {
    if (at_ >= end_)
      return false;
    unsigned char c = static_cast<unsigned char>(*at_);
    ch_.ptr = at_;
    if (c < 0x80) {
      ch_.wc_valid = 1;
      ch_.wc = c;
      return true;
    }
    high_byte &high = high_[c - 0x80];
    if (!high.known) {
      mbchar_t described;
      describe_by_library(at_, 1, described);
      high = {true, described.wc_valid != 0, described.wc};
    }
    ch_.wc_valid = high.valid;
    ch_.wc = high.wc;
    return true;
  }
  const mbchar_t &cur() const { return ch_; }
  const char *at() const { return at_; }
  void advance(size_t bytes) { at_ += bytes; }

private:
  struct high_byte {
    bool known, valid;
    wchar_t wc;
  };

  const char *at_;
  const char *end_;
  mbchar_t ch_;
  high_byte high_[128] = {};  // bytes 128-255, described when first met
};

// The layout engine, over one of the walks above.
template <typename Chars>
window_index lay_out(const layout_frame &frame, char *start, int do_tags, bool printing,
                     layout_line_callback fun, void *closure)
{
  const char *end = frame.end;
  const window_index width = frame.width;
  const char mark = frame.truncate ? '$' : '\\';
  const text_locale locale = current_text_locale();
  printed_line line(frame.width, printing);
  window_index columns_used = 0;
  size_t covered = 0;  // text bytes from the line's start
  window_index pl_num = 0, ll_num = 0;
  std::string carried;
  tag_finder tags(end);

  // Hands the line over and starts the next; true when the callback stops
  // the layout.
  auto end_line = [&](const char *line_start, bool newline) {
    int stop = fun(closure, pl_num, ll_num, const_cast<char *>(line_start), line.terminated(),
                   line.bytes(), columns_used);
    pl_num++;
    if (newline)
      ll_num++;
    line.clear();
    columns_used = 0;
    covered = 0;
    return stop != 0;
  };

  Chars chars(start, end);
  while (chars.avail()) {
    const char *here = chars.at();
    if constexpr (Chars::takes_ascii_runs) {
      // As many plain characters as fit before the column kept for the
      // mark, at once: each would be placed as it stands.
      window_index room = width - 1 - columns_used;
      if (room > 0 && is_plain_ascii(*here)) {
        // A line of plain text mostly ends in a newline, which ends it as
        // it stands; the lines of plain text that follow go the same way,
        // without the walk's general steps between them.
        for (;;) {
          const char *limit = end - here > room ? here + room : end;
          size_t length = static_cast<size_t>(end_of_plain_run(here + 1, limit) - here);
          line.add(here, length);
          columns_used += static_cast<window_index>(length);
          covered += length;
          here += length;
          if (here == end || *here != '\n')
            break;
          if (end_line(here - covered, true))
            return pl_num;
          here++;
          room = width - 1;
          if (here == end || !is_plain_ascii(*here))
            break;
        }
        chars.restart(here);
        continue;
      }
    }
    const mbchar_t &ch = chars.cur();
    if (size_t length = *here == '\0' ? skip_in_text_tag(tags, here, do_tags) : 0) {
      covered += length;
      chars.advance(length);
      continue;
    }
    size_t step = ch.bytes;
    layout_char shown;
    // The two commonest characters after plain ASCII, as classify_char has
    // them, without the call.
    if (*here == '\n') {
      shown = {"", 0, width - columns_used, true, false};
    } else if (int columns; ch.bytes > 1 && ch.wc_valid &&
                            (columns = printable_columns(ch.wc, locale)) >= 0) {
      shown = {here, ch.bytes, columns, false, false};
    } else {
      shown = classify_char(ch, end, width, columns_used, locale, &step);
    }

    if (columns_used + shown.columns < width) {
      line.add(shown.rep, shown.rep_len);
      columns_used += shown.columns;
      covered += step;
      chars.advance(step);
      continue;
    }

    // The screen line ends before or at this character. An escape form is
    // cut at the edge, a character the locale prints goes whole.
    window_index carried_columns = 0;
    carried.clear();
    const bool newline = is_newline_char(ch);
    if (!shown.delimiter) {
      size_t leading = 0;
      if (shown.splittable && shown.columns > 1) {
        window_index room = width - 1 - columns_used;
        leading = room > 0 ? static_cast<size_t>(room) : 0;
        line.add(shown.rep, leading);
        columns_used += static_cast<window_index>(leading);
      }
      carried.assign(shown.rep + leading, shown.rep_len - leading);
      carried_columns = shown.columns - static_cast<window_index>(leading);
      if (pl_num + 1 < frame.rows_to_screen_end) {
        line.add(&mark, 1);
        columns_used++;
      }
    }
    if (end_line(here - covered, newline))
      return pl_num;

    if (shown.delimiter) {
      chars.advance(step);
      continue;
    }
    line.add(carried.data(), carried.size());
    columns_used = carried_columns;
    covered = step;
    if (frame.truncate) {
      const char *next_line = static_cast<const char *>(memchr(here, '\n', end - here));
      chars.restart(next_line ? next_line + 1 : end);
      ll_num++;
      line.clear();
      columns_used = 0;
      covered = 0;
      continue;
    }
    chars.advance(step);
  }

  if (columns_used > 0)
    fun(closure, pl_num, ll_num, const_cast<char *>(end - covered), line.terminated(), line.bytes(),
        columns_used);
  return pl_num;
}

}  // namespace

text_locale current_text_locale()
{
  // A pure cache of what the locale says, so no reset goes with it.
  static std::string cached_for;
  static std::vector<signed char> known_columns;

  text_locale locale;
  locale.multibyte = MB_CUR_MAX > 1;
  if (!locale.multibyte)
    return locale;
  locale.utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char *name = setlocale(LC_CTYPE, nullptr);
  if (known_columns.empty() || !name || cached_for != name) {
    cached_for = name ? name : "";
    known_columns.assign(first_not_kept, not_yet_asked);
  }
  locale.known_columns = known_columns.data();
  return locale;
}

size_t ansi_escape(const char *at, const char *end)
{
  if (end - at < 3 || at[0] != '\033' || at[1] != '[')
    return 0;
  const char *p = at + 2;
  while (p < end && (is_digit(*p) || *p == ';'))
    p++;
  return p < end && *p == 'm' ? static_cast<size_t>(p + 1 - at) : 0;
}

size_t tag_finder::length_at(const char *at)
{
  static constexpr char opener[] = {'\0', '\b', '['};
  static constexpr char closer[] = {'\0', '\b', ']'};
  if (end_ - at < 6 || memcmp(at, opener, 3) != 0)
    return 0;
  const char *text = at + 3;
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

size_t skip_in_text_tag(tag_finder &tags, const char *at, int handle)
{
  size_t length = tags.length_at(at);
  if (length && handle) {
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
    if (c == '\t') {
      rep.append(8 - (hpos + rep.size()) % 8, ' ');
    } else if (c == '\n' || c == '\r') {
      rep += static_cast<char>(c);
    } else if (c < 0x20) {
      rep += '^';
      rep += static_cast<char>(c | 0x40);
    } else if (c == 0x7f) {
      rep += "^?";
    } else if (c > 127 && high_byte_escaped(c)) {
      append_octal(rep, c);
    } else {
      rep += static_cast<char>(c);
    }
  }
  *plen = rep.size();
  return rep.c_str();
}

layout_char classify_char(const mbchar_t &ch, const char *end, window_index width,
                          window_index hpos, const text_locale &locale, size_t *step)
{
  *step = ch.bytes;
  if (raw_escapes_p && *ch.ptr == '\033') {
    if (size_t length = ansi_escape(ch.ptr, end)) {
      *step = length;
      return {ch.ptr, length, 0, false, false};
    }
  }
  if (is_newline_char(ch))
    return {"", 0, width - hpos, true, false};
  if (ch.bytes == 1 && is_plain_ascii(*ch.ptr))
    return {ch.ptr, 1, 1, false, false};
  if (ch.wc_valid) {
    int columns = printable_columns(ch.wc, locale);
    if (columns >= 0)
      return {ch.ptr, ch.bytes, columns, false, false};
  }
  if (!ch.wc_valid && ch.bytes > 1 && !show_malformed_multibyte_p)
    return {ch.ptr, ch.bytes, 0, false, false};
  size_t length;
  const char *rep = printed_representation(ch.ptr, ch.bytes, static_cast<size_t>(hpos), &length);
  return {rep, length, static_cast<window_index>(length), ch.bytes == 1 && *ch.ptr == '\t', true};
}

int character_width(int byte, int hpos, int screen_width)
{
  // As printed_representation shows it: a backslash and three octal digits.
  if (byte > 255 || (byte > 127 && high_byte_escaped(static_cast<unsigned char>(byte))))
    return 4;
  if (byte == '\t')
    return 8 - hpos % 8;
  if (byte == '\n' || byte == '\r')
    return screen_width - hpos;
  if (byte < 0x20 || byte == 0x7f)
    return 2;
  return 1;
}

int string_width(const char *string, int hpos, int screen_width)
{
  const text_locale locale = current_text_locale();
  const size_t length = strlen(string);
  const char *end = string + length;
  window_index column = hpos;
  mbi_iterator_t iter;
  for (mbi_init(iter, string, length); mbi_avail(iter);) {
    size_t step;
    column += classify_char(iter.cur, end, screen_width, column, locale, &step).columns;
    iter.cur.bytes = step;
    mbi_advance(iter);
  }
  return static_cast<int>(column - hpos);
}

namespace {

// The escape forms of printed_name, character by character.
std::string printed_form(const char *name, size_t length)
{
  const text_locale locale = current_text_locale();
  std::string shown;
  mbi_iterator_t iter;
  for (mbi_init(iter, name, length); mbi_avail(iter); mbi_advance(iter)) {
    const mbchar_t &ch = iter.cur;
    if ((ch.bytes == 1 && is_plain_ascii(*ch.ptr)) ||
        (ch.wc_valid && printable_columns(ch.wc, locale) >= 0)) {
      shown.append(ch.ptr, ch.bytes);
      continue;
    }
    for (size_t i = 0; i < ch.bytes; i++) {
      unsigned char c = ch.ptr[i];
      // A TAB or a line end would move what follows: shown as the control
      // it is.
      if (c == '\t' || c == '\n' || c == '\r') {
        shown += '^';
        shown += static_cast<char>(c | 0x40);
      } else {
        size_t rep_length;
        const char *rep = printed_representation(ch.ptr + i, 1, 0, &rep_length);
        shown.append(rep, rep_length);
      }
    }
  }
  return shown;
}

// Most names are plain ASCII, shown as they stand.
bool all_plain(const char *text, size_t length)
{
  return end_of_plain_run(text, text + length) == text + length;
}

}  // namespace

std::string printed_name(const char *name)
{
  const size_t length = strlen(name);
  return all_plain(name, length) ? std::string(name, length) : printed_form(name, length);
}

void show_as_printed(std::string &text)
{
  if (!all_plain(text.data(), text.size()))
    text = printed_form(text.c_str(), strlen(text.c_str()));
}

size_t leading_bytes_within(const std::string &text, window_index columns, window_index *used)
{
  const text_locale locale = current_text_locale();
  const char *end = text.data() + text.size();
  window_index column = 0;
  size_t fits = 0;
  mbi_iterator_t iter;
  for (mbi_init(iter, text.data(), text.size()); mbi_avail(iter);) {
    size_t step;
    window_index next =
        column + classify_char(iter.cur, end, columns, column, locale, &step).columns;
    if (next > columns)
      break;
    column = next;
    fits += step;
    iter.cur.bytes = step;
    mbi_advance(iter);
  }
  if (used)
    *used = column;
  return fits;
}

namespace {

window_index lay_out_in_locale(const layout_frame &frame, char *start, int do_tags,
                               bool printing, layout_line_callback fun, void *closure)
{
  const text_locale locale = current_text_locale();
  if (locale.utf8)
    return lay_out<utf8_chars>(frame, start, do_tags, printing, fun, closure);
  if (!locale.multibyte)
    return lay_out<byte_chars>(frame, start, do_tags, printing, fun, closure);
  return lay_out<iterator_chars>(frame, start, do_tags, printing, fun, closure);
}

}  // namespace

window_index process_node_text(const layout_frame &frame, char *start, int do_tags,
                               layout_line_callback fun, void *closure)
{
  return lay_out_in_locale(frame, start, do_tags, true, fun, closure);
}

window_index process_node_text_starts(const layout_frame &frame, char *start,
                                      layout_line_callback fun, void *closure)
{
  return lay_out_in_locale(frame, start, 0, false, fun, closure);
}

window_index process_node_text_by_character(const layout_frame &frame, char *start,
                                            int do_tags, layout_line_callback fun, void *closure)
{
  return lay_out<iterator_chars>(frame, start, do_tags, true, fun, closure);
}

void clean_manpage(char *text)
{
  size_t length = strlen(text);
  std::string cleaned;
  cleaned.reserve(length);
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
  memcpy(text, cleaned.c_str(), cleaned.size() + 1);
}
