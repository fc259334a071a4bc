#include "session-dispatch.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "display.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivodoc.h"
#include "lasting.h"
#include "session-error.h"
#include "session-input.h"
#include "terminal.h"
#include "window.h"

growable_array<char> &kivo_keyseq = lasting<growable_array<char>>(10);
int kivo_keyseq_displayed_p = 0;

int kivo_numeric_arg = 1, kivo_numeric_arg_sign = 1, kivo_explicit_arg = 0;

int kivo_quit_requested = 0;
VFunction kivo_last_executed_command = nullptr;
VFunction ea_last_executed_command = nullptr;

namespace {

// How long a sequence may wait for its next key before it is echoed.
constexpr long ECHO_DELAY_MICROSECONDS = 1000750;

bool runs(const KEYMAP_ENTRY &entry, VFunction func)
{
  return entry.type == KE_COMMAND && entry.function && entry.function->func == func;
}

// A count too big for an int stays at the largest one.
int times_plus(int value, int factor, int addend)
{
  if (value > (INT_MAX - addend) / factor)
    return INT_MAX;
  return value * factor + addend;
}

void remove_last_key_from_keyseq()
{
  if (!kivo_keyseq.empty())
    kivo_keyseq.pop_back();
}

// Commands that edit the line being read: run elsewhere they would edit a
// line that is not there, or scroll a window that is not.
constexpr std::string_view echo_area_command_prefix = "echo-area-";

bool echo_area_command_p(const KivoCommand *command)
{
  return command->func_name && std::string_view(command->func_name).starts_with(echo_area_command_prefix);
}

// Besides the editing commands, the commands that may run with the echo
// area as their window: those of keys and numeric arguments, moving between
// the line and the windows, redrawing, and those that only ask and tell
// (about keys, commands and variables). Any other would show a node in the
// echo area, or split it.
constexpr std::string_view commands_for_any_window[] = {
    "abort-key",           "quit",
    "do-lowercase-version", "add-digit-to-numeric-arg",
    "universal-argument",  "numeric-arg-digit-loop",
    "next-window",         "prev-window",
    "redraw-display",      "describe-key",
    "where-is",            "describe-command",
    "execute-command",     "describe-variable",
    "set-variable",
};

// A row of the command table, which the list above sorts; a command of a
// program's own runs wherever it is bound.
bool table_command_p(const KivoCommand *command)
{
  const KivoCommand *first = function_doc_array.data();
  return !std::less<>()(command, first) && std::less<>()(command, first + KIVO_COMMAND_COUNT);
}

bool runs_in_echo_area(const KivoCommand *command)
{
  if (!table_command_p(command) || echo_area_command_p(command))
    return true;
  for (std::string_view name : commands_for_any_window)
    if (command->func_name && name == command->func_name)
      return true;
  return false;
}

void add_typed_char_to_keyseq(const typed_char &typed)
{
  for (int i = 0; i < typed.length; i++)
    add_char_to_keyseq(typed.bytes[i]);
}

// Follows KEY through MAP and the prefixes it leads to, reading their
// further keys, to the command the sequence ends at; every key joins the
// sequence and KEY becomes its last one. Null when the sequence is bound to
// nothing, which is reported.
const KivoCommand *command_of_sequence(unsigned char &key, Keymap map)
{
  // A key lowered for do-lowercase-version was not typed, so it begins no
  // character.
  bool typed = true;
  for (;;) {
    const KEYMAP_ENTRY &entry = map[key];
    if (entry.type == KE_PREFIX) {
      add_char_to_keyseq(static_cast<char>(key));
      if (!entry.keymap) {
        dispatch_error(kivo_keyseq.data());
        return nullptr;
      }
      map = entry.keymap;
      key = kivo_get_another_input_char();
      typed = true;
      continue;
    }
    if (entry.type != KE_COMMAND)
      return nullptr;
    kivo_dispatched_char = typed ? kivo_read_char_from(key) : typed_char{{static_cast<char>(key)}, 1};
    const KivoCommand *command = entry.function;
    if (kivo_dispatched_char.length > 1) {
      command = keymap_character_command(map, kivo_dispatched_char.wc);
    } else if (command && command->func == kivo_do_lowercase_version) {
      const unsigned char lower = lowercase_key(key);
      if (lower != key) {
        key = lower;
        typed = false;
        continue;
      }
      command = nullptr;
    }
    add_typed_char_to_keyseq(kivo_dispatched_char);
    if (!command || !command->func) {
      dispatch_error(kivo_keyseq.data());
      return nullptr;
    }
    return command;
  }
}

void run_command(const KivoCommand *command, unsigned char key)
{
  if (kivo_keyseq_displayed_p)
    display_kivo_keyseq(0);
  WINDOW *window = active_window;
  if (!kivo_command_may_run_in(command, window))
    return;
  VFunction func = command->func;
  func(window, kivo_numeric_arg * kivo_numeric_arg_sign, key);
  // A Control-G typed meanwhile cut the command short.
  if (kivo_input_pending_p())
    return;
  if (window == the_echo_area)
    ea_last_executed_command = func;
  else
    kivo_last_executed_command = func;
}

// Whether KEY, just read and looked up in MAP, is the first byte of a
// character of several bytes rather than a key of its own.
bool key_begins_character(Keymap map, unsigned char key)
{
  return map[key].type != KE_PREFIX && kivo_char_length_after(key, nullptr) > 0;
}

// Adds KEY, Meta or not, to the argument when it is a digit, or a '-'
// before any digit.
bool add_argument_key(unsigned char key)
{
  if (key > 128)
    key &= static_cast<unsigned char>(~META_BIT);
  if (key >= '0' && key <= '9') {
    int digit = key - '0';
    kivo_numeric_arg = kivo_explicit_arg ? times_plus(kivo_numeric_arg, 10, digit) : digit;
    kivo_explicit_arg = 1;
    return true;
  }
  if (key == '-' && !kivo_explicit_arg) {
    kivo_numeric_arg_sign = -1;
    kivo_numeric_arg = 1;
    return true;
  }
  return false;
}

bool argument_command_p(const KivoCommand *command)
{
  return command->func == kivo_add_digit_to_numeric_arg ||
         command->func == kivo_numeric_arg_digit_loop || command->func == kivo_universal_argument;
}

// Gathers digits, '-' and further universal-argument keys, starting with KEY
// (0: read one), then dispatches the key that ends the argument. A key that
// ends it but is itself bound to an argument command would only start the
// argument again: it ends the argument and runs nothing. One reached through
// a prefix (ESC 2) goes on with it, in this loop rather than a new one, so
// that no sequence of keys nests the loop.
void numeric_arg_loop(WINDOW *window, unsigned char key)
{
  Keymap map = window->keymap;
  for (;; key = 0) {
    if (key == 0) {
      if (display_was_interrupted_p && !kivo_any_buffered_input_p())
        display_update_display(windows);
      if (active_window != the_echo_area)
        display_cursor_at_point(active_window);
      key = kivo_get_another_input_char();
      add_char_to_keyseq(static_cast<char>(key));
    }
    // A character typed whole is not the Meta key of its first byte.
    if (!key_begins_character(map, key)) {
      if (runs(map[key], kivo_universal_argument)) {
        kivo_numeric_arg = times_plus(kivo_numeric_arg, 4, 0);
        continue;
      }
      if (add_argument_key(key))
        continue;
    }
    remove_last_key_from_keyseq();
    unsigned char last = key;
    const KivoCommand *command = command_of_sequence(last, map);
    if (!command)
      return;
    if (!argument_command_p(command)) {
      run_command(command, last);
      return;
    }
    if (command->func == kivo_universal_argument)
      kivo_numeric_arg = times_plus(kivo_numeric_arg, 4, 0);
    else if (!add_argument_key(last))
      return;
  }
}

}  // namespace

typed_char kivo_dispatched_char;

bool kivo_command_may_run_in(const KivoCommand *command, const WINDOW *window)
{
  if (window == the_echo_area) {
    if (runs_in_echo_area(command))
      return true;
    kivo_error("%s", _("Cannot execute a window command in the echo area."));
    return false;
  }
  if (!echo_area_command_p(command))
    return true;
  kivo_error("%s", _("Cannot execute an `echo-area' command here."));
  return false;
}

unsigned char lowercase_key(unsigned char key)
{
  // Meta stays on a Meta key: its low seven bits are lowered.
  if (key <= 128)
    return static_cast<unsigned char>(tolower(key));
  return static_cast<unsigned char>(tolower(key & ~META_BIT) | META_BIT);
}

void session_dispatch_reset()
{
  kivo_keyseq.reset();
  kivo_keyseq_displayed_p = 0;
  kivo_initialize_numeric_arg();
  kivo_dispatched_char = typed_char{};
  kivo_quit_requested = 0;
  kivo_last_executed_command = nullptr;
  ea_last_executed_command = nullptr;
}

void kivo_initialize_numeric_arg()
{
  kivo_numeric_arg = 1;
  kivo_numeric_arg_sign = 1;
  kivo_explicit_arg = 0;
}

void initialize_keyseq()
{
  kivo_keyseq.clear();
  kivo_keyseq_displayed_p = 0;
}

void add_char_to_keyseq(char character)
{
  kivo_keyseq.push_back(character);
}

void display_kivo_keyseq(int expecting_future_input)
{
  std::string shown = pretty_keyseq(kivo_keyseq.data() ? kivo_keyseq.data() : "");
  if (expecting_future_input)
    shown += '-';
  if (echo_area_is_active) {
    inform_in_echo_area_hook(shown.c_str());
  } else {
    window_message_in_echo_area("%s", shown.c_str());
    display_cursor_at_point(active_window);
  }
  kivo_keyseq_displayed_p = 1;
}

unsigned char kivo_get_another_input_char()
{
  bool echo = kivo_keyseq_displayed_p;
  if (!echo && !kivo_input_pending_p() && !kivo_any_buffered_input_p())
    echo = kivo_wait_for_input(ECHO_DELAY_MICROSECONDS) == 0;
  if (echo)
    display_kivo_keyseq(1);
  return kivo_get_input_char();
}

void dispatch_error(const char *keyseq)
{
  const char *shown = pretty_keyseq(keyseq);
  if (!echo_area_is_active) {
    kivo_error(_("Unknown command (%s)."), shown);
    return;
  }
  terminal_ring_bell();
  initialize_message_buffer();
  printf_to_message_buffer(_("`%s' is invalid"), shown);
  inform_in_echo_area_hook(message_buffer.base);
}

void kivo_dispatch_on_key(unsigned char key, Keymap map)
{
  if (const KivoCommand *command = command_of_sequence(key, map))
    run_command(command, key);
}

void kivo_abort_key(WINDOW *, int, unsigned char)
{
  // With the bell on, the report rings it.
  if (!kivo_error_rings_bell_p)
    terminal_ring_bell();
  kivo_error("%s", _("Quit"));
  kivo_initialize_numeric_arg();
  kivo_clear_pending_input();
  kivo_last_executed_command = nullptr;
}

void kivo_quit(WINDOW *, int, unsigned char)
{
  kivo_quit_requested = 1;
}

// Keys bound to it are lowered by the dispatcher; run by name it does nothing.
void kivo_do_lowercase_version(WINDOW *, int, unsigned char) {}

void kivo_add_digit_to_numeric_arg(WINDOW *window, int, unsigned char key)
{
  numeric_arg_loop(window, key);
}

void kivo_universal_argument(WINDOW *window, int, unsigned char)
{
  kivo_numeric_arg = times_plus(kivo_numeric_arg, 4, 0);
  numeric_arg_loop(window, 0);
}

void kivo_numeric_arg_digit_loop(WINDOW *window, int, unsigned char key)
{
  numeric_arg_loop(window, key);
}
