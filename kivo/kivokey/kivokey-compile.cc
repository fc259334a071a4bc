/*
 * Turns key-binding source text into section bytes with a state machine fed one byte at a time.
 * run() reads a byte, step() passes it to the handler for the current line state, and a handler
 * can set rescan to have the same byte seen again in the state it has just chosen. Keys, names and
 * values gather in fixed arrays and reach the current section through add_to_section() once
 * complete. The section stays chosen across lines, and the first failure sets error, which ends
 * the loop.
 */
#include "kivokey-compile.h"

#include <cstdarg>
#include <cstring>
#include <string_view>

#include "i18n.h"  // N_
#include "kivokey-diag.h"

namespace {

// Meta is the high bit of the stored byte, so "\ma" and "\341" give the same key, 0xE1.
constexpr unsigned char META_BIT = 0x80;
// Text kept after the "#" of a section line: enough for "echo-area".
constexpr unsigned COMMENT_KEPT = 9;

// Line-level states.
enum state_e {
  start_of_line,
  start_of_comment,
  in_line_comment,
  in_trailing_comment,
  get_keyseq,
  got_keyseq,
  get_action,
  got_action,
  get_varname,
  get_value,
};

// Key-notation states inside a key sequence.
enum seqstate_e { normal, slosh, control, octal, special_key };

// The standard white-space bytes, whatever the locale.
bool is_blank(int c)
{
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The terminal-key code for the letter after backslash-k, or 0.
unsigned char termkey_for(int letter)
{
  switch (letter) {
  case 'r': return TERMKEY_RIGHT;
  case 'l': return TERMKEY_LEFT;
  case 'u': return TERMKEY_UP;
  case 'd': return TERMKEY_DOWN;
  case 'U': return TERMKEY_PAGE_UP;
  case 'D': return TERMKEY_PAGE_DOWN;
  case 'h': return TERMKEY_HOME;
  case 'e': return TERMKEY_END;
  case 'x': return TERMKEY_DELETE;
  default: return 0;
  }
}

// The key byte for the letter after a backslash, or -1 when it has none.
int escape_for(int letter)
{
  switch (letter) {
  case 'b': return 0x08;
  case 'e': return 0x1B;
  case 'n': return 0x0A;
  case 'r': return 0x0D;
  case 't': return 0x09;
  default: return -1;
  }
}

bool is_octal_digit(int c)
{
  return c >= '0' && c <= '7';
}

struct compiler {
  FILE *fp;
  const char *filename;
  sect *sections;

  state_e state = start_of_line;
  seqstate_e seqstate = normal;
  sect_e section = sect_e::kivo;
  unsigned lnum = 0;
  bool rescan = false;
  int error = 0;
  bool meta = false;
  unsigned ocnt = 0;
  unsigned char oval = 0;
  char comment[COMMENT_KEPT] = {};
  unsigned clen = 0;
  unsigned char seq[KEYSEQ_STORED_MAX] = {};
  unsigned slen = 0;
  char act[KEYFILE_ACTION_NAME_MAX + 1] = {};
  unsigned alen = 0;
  unsigned char varn[KEYFILE_VARNAME_MAX] = {};
  unsigned varlen = 0;
  unsigned char val[KEYFILE_VALUE_MAX] = {};
  unsigned vallen = 0;

  int run();
  void step(int c);
  void fail(const char *format, ...) __attribute__((format(printf, 2, 3)));

  sect *current() { return &sections[static_cast<int>(section)]; }

  void at_start_of_line(int c);
  void in_comment(int c);
  void apply_section_line();
  void in_keyseq(int c);
  void after_slosh(int c);
  void in_octal(int c);
  void after_special_key(int c);
  void in_action(int c);
  void after_action(int c);
  void in_varname(int c);
  void in_value(int c);

  bool store(unsigned char byte);
  void put_key(unsigned char key, int caret_char);
  void put_termkey(unsigned char code);
  void add_binding(int code);
  void add_setting();
};

int compiler::run()
{
  // Byte 0 of a key section is the flag that a stop line sets, so bindings start at offset 1.
  for (sect_e e : {sect_e::kivo, sect_e::ea}) {
    sect &s = sections[static_cast<int>(e)];
    s.cur = 1;
    s.data[0] = 0;
  }
  sections[static_cast<int>(sect_e::var)].cur = 0;

  int c = 0;
  while (!error) {
    if (!rescan) {
      c = getc(fp);
      if (c == EOF)
        break;
    }
    // Cleared before step() because the handler may set it again: in "\1 x" the blank is seen by
    // in_octal(), in_keyseq() and the got_keyseq case in turn.
    rescan = false;
    step(c);
  }
  return error == 0;
}

// Returns to its caller, and only run() looks at error, so a handler with more to do must stop by
// itself.
void compiler::fail(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vsyntax_error(filename, lnum, format, args);
  va_end(args);
  error = 1;
}

void compiler::step(int c)
{
  switch (state) {
  case start_of_line: at_start_of_line(c); break;
  case start_of_comment:
    clen = 0;
    // Set before in_comment() runs, because a newline right after the "#" makes that call move on
    // to start_of_line.
    state = in_line_comment;
    in_comment(c);
    break;
  case in_line_comment: in_comment(c); break;
  case in_trailing_comment:
    if (c == '\n')
      state = start_of_line;
    break;
  case get_keyseq: in_keyseq(c); break;
  // Blanks are skipped, but a newline goes on to in_action(), which then reports the missing name.
  case got_keyseq:
    if (c == '\n' || !is_blank(c)) {
      alen = 0;
      state = get_action;
      in_action(c);
    }
    break;
  case get_action: in_action(c); break;
  case got_action: after_action(c); break;
  case get_varname: in_varname(c); break;
  case get_value: in_value(c); break;
  }
}

void compiler::at_start_of_line(int c)
{
  // Counted on a line's first byte rather than at its newline, so an error found at the newline
  // still names the right line.
  lnum++;
  if (c == '#') {
    state = start_of_comment;
  } else if (c == '\n') {
    // An empty line.
  } else if (section == sect_e::var) {
    varlen = 0;
    state = get_varname;
    rescan = true;
  } else {
    seqstate = normal;
    slen = 0;
    meta = false;
    state = get_keyseq;
    rescan = true;
  }
}

void compiler::in_comment(int c)
{
  if (c == '\n') {
    apply_section_line();
    state = start_of_line;
  } else if (clen < COMMENT_KEPT) {
    comment[clen++] = static_cast<char>(c);
  }
}

// Compares the kept text as a whole: "#echo-area keys" still selects its section because the rest
// was cut off, while "#kivo keys" matches nothing. A stop line is ignored in the variable section,
// where byte 0 belongs to the first setting.
void compiler::apply_section_line()
{
  std::string_view word(comment, clen);
  if (word == "kivo")
    section = sect_e::kivo;
  else if (word == "echo-area")
    section = sect_e::ea;
  else if (word == "var")
    section = sect_e::var;
  else if (word == "stop" && section != sect_e::var)
    current()->data[0] = 1;
}

void compiler::in_keyseq(int c)
{
  switch (seqstate) {
  case normal:
    if (is_blank(c)) {
      // A key line that begins with a blank ends here, even one holding nothing else.
      if (slen == 0) {
        fail(N_("missing key sequence"));
        return;
      }
      state = got_keyseq;
      rescan = true;
    } else if (c == '\\') {
      seqstate = slosh;
    } else if (c == '^') {
      seqstate = control;
    } else {
      put_key(static_cast<unsigned char>(c), 0);
    }
    break;
  case slosh: after_slosh(c); break;
  case control:
    seqstate = normal;
    // Keeping the low five bits makes "^a" and "^A" both 0x01. "^@" gives 0, which put_key()
    // refuses, quoting the character passed as its second argument.
    put_key(static_cast<unsigned char>(c & 0x1F), c);
    break;
  case octal: in_octal(c); break;
  case special_key: after_special_key(c); break;
  }
}

void compiler::after_slosh(int c)
{
  seqstate = normal;
  if (c == 'm') {
    meta = true;
  } else if (c == 'k') {
    seqstate = special_key;
  } else if (is_octal_digit(c)) {
    ocnt = 1;
    oval = static_cast<unsigned char>(c - '0');
    seqstate = octal;
  } else {
    int escape = escape_for(c);
    // A character with no escape stands for itself, which is how a backslash, a caret or a leading
    // "#" is written as a key.
    put_key(static_cast<unsigned char>(escape >= 0 ? escape : c), 0);
  }
}

// Takes at most three digits, the first already in oval: "\101" goes 1, 8, 65. A shorter number
// ends at the first other byte, so "\18" is the key 1 and then the key "8".
void compiler::in_octal(int c)
{
  if (is_octal_digit(c)) {
    // Held in 8 bits: a value of 256 or more loses its high bits.
    oval = static_cast<unsigned char>(oval * 8 + (c - '0'));
    if (++ocnt < 3)
      return;
  } else {
    rescan = true;
  }
  seqstate = normal;
  put_key(oval, 0);
}

// A known letter is used up with the "\k"; in "\kq" the q is read again as a second key.
void compiler::after_special_key(int c)
{
  seqstate = normal;
  unsigned char code = termkey_for(c);
  if (code) {
    put_termkey(code);
  } else {
    // Backslash-k alone is the key C-k; the character after it is a key of
    // its own.
    put_termkey(TERMKEY_LITERAL);
    rescan = true;
  }
}

// The limit counts stored bytes, not keys, and a terminal key takes two. Callers chain two calls
// with && so that a full buffer is reported once.
bool compiler::store(unsigned char byte)
{
  if (slen == KEYSEQ_STORED_MAX) {
    fail(N_("key sequence too long"));
    return false;
  }
  seq[slen++] = byte;
  return true;
}

// Stores one key, giving it the pending Meta. A zero byte would end the
// sequence in the file, so it is refused however it was written; CARET_CHAR
// is the character after a caret when the key was written that way. A byte
// that reads as the terminal-key marker is stored as the marker and the code
// for C-k itself.
void compiler::put_key(unsigned char key, int caret_char)
{
  // Meta goes on before the zero test, so "\m\000" becomes 0x80 and is accepted.
  if (meta) {
    key |= META_BIT;
    meta = false;
  }
  if (key == 0) {
    if (caret_char)
      fail(N_("NUL character (^%c) not permitted"), caret_char);
    else
      fail(N_("NUL character (\\000) not permitted"));
    return;
  }
  if ((key & ~META_BIT) == KEYSEQ_TERMKEY) {
    store(key) && store(TERMKEY_LITERAL);
    return;
  }
  store(key);
}

// The marker takes the pending Meta; the code byte stays plain.
void compiler::put_termkey(unsigned char code)
{
  unsigned char marker = KEYSEQ_TERMKEY;
  if (meta) {
    marker |= META_BIT;
    meta = false;
  }
  store(marker) && store(code);
}

void compiler::in_action(int c)
{
  if (is_blank(c)) {
    if (alen == 0) {
      fail(N_("missing action name"));
      return;
    }
    // act is one byte longer than the name limit to leave room for this; the messages print it as
    // a string.
    act[alen] = '\0';
    int code = lookup_action(act);
    if (code < 0) {
      fail(N_("unknown action `%s'"), act);
      return;
    }
    add_binding(code);
    state = got_action;
    rescan = true;
  } else if (alen < KEYFILE_ACTION_NAME_MAX) {
    act[alen++] = static_cast<char>(c);
  } else {
    fail(N_("action name too long"));
  }
}

// A binding is its keys, a zero byte and the action code: "\mx" with action 5 adds F8 00 05. The
// zero marks the end of the keys, which is why put_key() lets none through.
void compiler::add_binding(int code)
{
  static constexpr unsigned char end_of_keys = 0;
  const unsigned char action = static_cast<unsigned char>(code);
  sect *s = current();
  if (!(add_to_section(s, seq, slen) && add_to_section(s, &end_of_keys, 1) &&
        add_to_section(s, &action, 1)))
    fail(N_("section too long"));
}

// A "#" starts a comment only here, after the blank that ended the action name; without that blank
// it is part of the name. Newline is tested before is_blank(), which would also accept it.
void compiler::after_action(int c)
{
  if (c == '#')
    state = in_trailing_comment;
  else if (c == '\n')
    state = start_of_line;
  else if (!is_blank(c))
    fail(N_("extra characters following action `%s'"), act);
}

// The first "=" ends the name and later ones belong to the value, so "A=b=c" sets A to "b=c". A
// line without "=" fails at its newline, which counts as a blank.
void compiler::in_varname(int c)
{
  if (c == '=') {
    if (varlen == 0) {
      fail(N_("missing variable name"));
      return;
    }
    vallen = 0;
    state = get_value;
  } else if (is_blank(c)) {
    fail(N_("missing `=' immediately after variable name"));
  } else if (c == '\0') {
    // It would end the name early in the file.
    fail(N_("NUL character (\\000) not permitted"));
  } else if (varlen < KEYFILE_VARNAME_MAX) {
    varn[varlen++] = static_cast<unsigned char>(c);
  } else {
    fail(N_("variable name too long"));
  }
}

// The value is kept as written up to the newline, blanks and "#" included, and may be empty.
void compiler::in_value(int c)
{
  if (c == '\n') {
    add_setting();
    state = start_of_line;
  } else if (c == '\0') {
    fail(N_("NUL character (\\000) not permitted"));
  } else if (vallen < KEYFILE_VALUE_MAX) {
    val[vallen++] = static_cast<unsigned char>(c);
  } else {
    fail(N_("value too long"));
  }
}

// "A=b" is stored as 41 00 62 00, and an empty value leaves two zero bytes in a row.
void compiler::add_setting()
{
  static constexpr unsigned char end_of_text = 0;
  sect *s = current();
  if (!(add_to_section(s, varn, varlen) && add_to_section(s, &end_of_text, 1) &&
        add_to_section(s, val, vallen) && add_to_section(s, &end_of_text, 1)))
    fail(N_("section too long"));
}

}  // namespace

int compile(FILE *fp, const char *filename, sect sections[KEYFILE_SECTION_COUNT])
{
  compiler state{fp, filename, sections};
  return state.run();
}

// cur is the next free offset. The room is checked before copying, and a section may be filled
// exactly to its capacity.
int add_to_section(sect *s, const unsigned char *str, unsigned len)
{
  if (s->cur + len > KEYFILE_SECT_CAPACITY)
    return 0;
  if (len)
    memcpy(s->data + s->cur, str, len);
  s->cur += len;
  return 1;
}

// Codes in the table are unsigned bytes, so -1 cannot be mistaken for one. The row with the null
// name ends the search.
int lookup_action(const char *actname)
{
  if (strcmp(actname, "invalid") == 0)
    return KEYFILE_ACTION_INVALID;
  for (const FUNCTION_KEY *row = function_key_array.data(); row->name; row++)
    if (strcmp(row->name, actname) == 0)
      return row->code;
  return -1;
}
