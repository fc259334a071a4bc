// Naming keys, finding the keys of commands and expanding command
// references.
#include "kivodoc.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "display-layout.h"
#include "i18n.h"
#include "key.h"
#include "mbchar.h"
#include "terminal.h"

namespace {

// The buffers the routines return; each one's text is built aside first,
// so that an argument pointing into the buffer stays whole while it is read.
std::string rep_buffer;     // pretty_keyname
std::string keyseq_rep;     // pretty_keyseq, and so where_is_internal
std::string where_is_rep;   // where_is, when it names execute-command
std::string result;         // replace_in_documentation

constexpr int EXECUTE_COMMAND = kivo_command_code("execute-command");
constexpr int ADD_DIGIT_TO_NUMERIC_ARG = kivo_command_code("add-digit-to-numeric-arg");
constexpr int HISTORY_NODE = kivo_command_code("history-node");
constexpr int DELETE_WINDOW = kivo_command_code("delete-window");
static_assert(EXECUTE_COMMAND < KIVO_COMMAND_COUNT && ADD_DIGIT_TO_NUMERIC_ARG < KIVO_COMMAND_COUNT &&
              HISTORY_NODE < KIVO_COMMAND_COUNT && DELETE_WINDOW < KIVO_COMMAND_COUNT);

// TEXT, now kept in BUFFER.
char *kept_in(std::string &buffer, std::string text)
{
  buffer = std::move(text);
  return buffer.data();
}

// The keys named by a word of their own, or null.
const char *word_of_key(unsigned char key)
{
  switch (key) {
    case '\t':
      return "TAB";
    case '\n':
      return "LFD";
    case '\r':
      return "RET";
    case '\033':
      return "ESC";
    case ' ':
      return "SPC";
    case '\177':
      return "DEL";
    default:
      return nullptr;
  }
}

void append_keyname(std::string &out, unsigned char key)
{
  // Byte 128, the Meta form of C-@, is shown as itself.
  if (key > META_BIT) {
    out += "M-";
    key &= ~META_BIT;
  }
  if (const char *word = word_of_key(key)) {
    out += word;
    return;
  }
  if (key < ' ') {
    const char shown = static_cast<char>(key + '@');
    out += "C-";
    out += shown >= 'A' && shown <= 'Z' ? static_cast<char>(shown - 'A' + 'a') : shown;
    return;
  }
  out += static_cast<char>(key);
}

// The terminal's special keys in the order they are tried, which decides
// between two keys when the string of one begins the string of the other.
struct terminal_key_word {
  termkey_code code;
  const char *word;
};
constexpr terminal_key_word terminal_key_words[] = {
  {TERMKEY_PAGE_UP, "PgUp"}, {TERMKEY_PAGE_DOWN, "PgDn"}, {TERMKEY_HOME, "Home"},
  {TERMKEY_END, "End"},      {TERMKEY_INSERT, "INS"},     {TERMKEY_DELETE, "DEL"},
  {TERMKEY_UP, "Up"},        {TERMKEY_DOWN, "Down"},      {TERMKEY_LEFT, "Left"},
  {TERMKEY_RIGHT, "Right"},
};

// Appends the word of the terminal key whose string REST begins with and
// steps past the string; false when it begins with none.
bool take_terminal_key(std::string &out, std::string_view &rest)
{
  for (const terminal_key_word &key : terminal_key_words) {
    const char *sent = terminal_key_string(key.code);
    // An empty string would match everywhere and step nowhere.
    if (!sent || !*sent || !rest.starts_with(sent))
      continue;
    out += key.word;
    rest.remove_prefix(strlen(sent));
    return true;
  }
  return false;
}

// A command reference read from a text.
struct reference {
  size_t length = 0;  // from the backslash through the "]"
  bool left_justified = false;
  std::optional<int> min_width, max_width;
  int argument = 0;
  std::string_view name;
};

// Reads the decimal number of type T at the start of TEXT and steps past
// it; none when TEXT does not start with one or it is out of range.
template <typename T>
std::optional<T> take_number(std::string_view &text)
{
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc())
    return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

// Reads the field width after "\%": sets it in REF and steps past it;
// false when there is none.
bool take_field_width(std::string_view &text, reference &ref)
{
  if (text.starts_with('-')) {
    ref.left_justified = true;
    text.remove_prefix(1);
  }
  // Digits only: the sign was read above.
  if (text.empty() || text[0] < '0' || text[0] > '9')
    return false;
  ref.min_width = take_number<int>(text);
  if (!ref.min_width)
    return false;
  if (!text.starts_with('.'))
    return true;
  text.remove_prefix(1);
  if (text.empty() || text[0] < '0' || text[0] > '9')
    return false;
  ref.max_width = take_number<int>(text);
  return ref.max_width.has_value();
}

// The reference that TEXT, which starts with a backslash, begins with;
// none when it begins with no reference that can be read.
std::optional<reference> read_reference(std::string_view text)
{
  reference ref;
  std::string_view rest = text.substr(1);
  if (rest.starts_with('%')) {
    rest.remove_prefix(1);
    if (!take_field_width(rest, ref))
      return std::nullopt;
  }
  if (!rest.starts_with('['))
    return std::nullopt;
  rest.remove_prefix(1);
  const bool digits_follow = !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
  const bool negative_follows = rest.size() > 1 && rest[0] == '-' && rest[1] >= '0' && rest[1] <= '9';
  if (digits_follow || negative_follows) {
    const std::optional<int> argument = take_number<int>(rest);
    if (!argument)
      return std::nullopt;
    ref.argument = *argument;
  }
  const size_t close = rest.find(']');
  ref.name = rest.substr(0, close);
  // Through the "]", or to the end of a text that has none.
  ref.length = static_cast<size_t>(ref.name.data() + ref.name.size() - text.data()) +
               (close == std::string_view::npos ? 0 : 1);
  return ref;
}

// The command a reference names, or null.
const KivoCommand *command_of_reference(const reference &ref, int help_is_only_window_p)
{
  if (ref.name == "quit-help")
    return &function_doc_array[help_is_only_window_p ? HISTORY_NODE : DELETE_WINDOW];
  return named_function(std::string(ref.name).c_str());
}

// The keys that type ARGUMENT as a numeric argument, from those bound to
// add-digit-to-numeric-arg: all before its last digit or minus key, then the
// number. None when those keys hold no digit or minus.
std::optional<std::string> argument_keys(int argument)
{
  const char *digit_keys = where_is(kivo_keymap, &function_doc_array[ADD_DIGIT_TO_NUMERIC_ARG]);
  const char *last = digit_keys ? strrpbrk(digit_keys, "0123456789-") : nullptr;
  if (!last)
    return std::nullopt;
  return std::string(digit_keys, last) + std::to_string(argument);
}

// What a reference to CMD is replaced by, before its field width.
std::string keys_of_reference(const reference &ref, const KivoCommand *cmd)
{
  const char *own = where_is(kivo_keymap, cmd);
  std::string keys = own ? own : "";
  if (ref.argument == 0)
    return keys;
  std::optional<std::string> typed = argument_keys(ref.argument);
  if (!typed)
    return _("N/A");
  return *typed + " " + keys;
}

// Field widths count the columns the text takes on the screen.
std::string fitted_to_width(std::string text, const reference &ref)
{
  long columns;
  text.resize(leading_bytes_within(text, ref.max_width ? *ref.max_width : LONG_MAX, &columns));
  if (ref.min_width && columns < *ref.min_width)
    text.insert(ref.left_justified ? text.size() : 0, static_cast<size_t>(*ref.min_width - columns),
                ' ');
  return text;
}

}  // namespace

char *pretty_keyname(unsigned char key)
{
  std::string name;
  append_keyname(name, key);
  return kept_in(rep_buffer, std::move(name));
}

size_t printable_char_length(std::string_view text)
{
  wchar_t wc = 0;
  const int length = multibyte_char_length(text.data(), text.size(), &wc);
  return length > 1 && iswprint(static_cast<wint_t>(wc)) ? static_cast<size_t>(length) : 0;
}

char *pretty_keyseq(const char *keyseq)
{
  return pretty_keyseq(std::string_view(keyseq));
}

char *pretty_keyseq(std::string_view keyseq)
{
  std::string rep;
  std::string_view rest = keyseq;
  while (!rest.empty()) {
    if (!rep.empty())
      rep += ' ';
    if (take_terminal_key(rep, rest))
      continue;
    if (const size_t length = printable_char_length(rest)) {
      rep += rest.substr(0, length);
      rest.remove_prefix(length);
      continue;
    }
    append_keyname(rep, static_cast<unsigned char>(rest[0]));
    rest.remove_prefix(1);
  }
  return kept_in(keyseq_rep, std::move(rep));
}

KivoCommand *named_function(const char *name)
{
  return command_of_action(static_cast<unsigned>(kivo_command_code(name)));
}

const char *function_name(const KivoCommand *cmd)
{
  return cmd->func_name;
}

char *function_documentation(const KivoCommand *cmd)
{
  return replace_in_documentation(cmd->doc && *cmd->doc ? _(cmd->doc) : "", 0);
}

char *where_is_internal(Keymap map, const KivoCommand *cmd)
{
  if (!cmd)
    return nullptr;
  for (const FUNCTION_KEYSEQ *record = cmd->keys; record; record = record->next)
    if (record->map == map)
      return pretty_keyseq(record->keyseq.c_str());
  return nullptr;
}

char *where_is(Keymap map, const KivoCommand *cmd)
{
  if (!cmd || !cmd->func_name)
    return nullptr;
  if (char *keys = where_is_internal(map, cmd))
    return keys;
  const char *execute_keys = where_is_internal(map, &function_doc_array[EXECUTE_COMMAND]);
  if (!execute_keys)
    return kept_in(where_is_rep, "");
  return kept_in(where_is_rep, std::string(execute_keys) + " " + cmd->func_name);
}

char *replace_in_documentation(const char *string, int help_is_only_window_p)
{
  std::string expanded;
  std::string_view rest(string);
  while (!rest.empty()) {
    const size_t backslash = rest.find('\\');
    expanded += rest.substr(0, backslash);
    if (backslash == std::string_view::npos)
      break;
    rest.remove_prefix(backslash);
    const std::optional<reference> ref = read_reference(rest);
    const KivoCommand *cmd = ref ? command_of_reference(*ref, help_is_only_window_p) : nullptr;
    if (!cmd) {
      expanded += '\\';
      rest.remove_prefix(1);
      continue;
    }
    expanded += fitted_to_width(keys_of_reference(*ref, cmd), *ref);
    rest.remove_prefix(ref->length);
  }
  return kept_in(result, std::move(expanded));
}

const char *strrpbrk(const char *s, const char *f)
{
  const std::string_view text(s);
  const size_t last = text.find_last_of(f);
  return last == std::string_view::npos ? nullptr : s + last;
}

void kivodoc_reset_buffers()
{
  for (std::string *buffer : {&rep_buffer, &keyseq_rep, &where_is_rep, &result}) {
    buffer->clear();
    buffer->shrink_to_fit();
  }
}
