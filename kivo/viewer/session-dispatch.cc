/*
 * Turns typed keys into command calls. kivo_dispatch_on_key looks a key up in a map, calls itself
 * with the next key and map for a prefix, and otherwise hands the command to run_command with the
 * current count. The argument commands are run the same way, but loop over further keys and then
 * dispatch the one that ends the argument. The key sequence and the numeric argument are globals
 * shared by all of this, and nothing in the dispatch path resets them, so a caller does that with
 * initialize_keyseq and kivo_initialize_numeric_arg before a new sequence.
 */
#include "session-dispatch.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "display.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivodoc.h"
#include "session-error.h"
#include "session-input.h"
#include "session.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

// Null until the first key is added. The index counts the keys without the final NUL; the size is
// the space allocated.
char *kivo_keyseq = nullptr;
int kivo_keyseq_index = 0, kivo_keyseq_size = 0;
int kivo_keyseq_displayed_p = 0;

int kivo_numeric_arg = 1, kivo_numeric_arg_sign = 1, kivo_explicit_arg = 0;

namespace {

// How long a sequence may wait for its next key before it is echoed.
constexpr long ECHO_DELAY_MICROSECONDS = 1000750;

bool runs(const KEYMAP_ENTRY &entry, VFunction func)
{
  return entry.type == KE_COMMAND && entry.function && entry.function->func == func;
}

// Meta stays on a Meta key: its low seven bits are lowered.
unsigned char lowercase_key(unsigned char key)
{
  // For a Meta key the bit is taken off, the rest lowered and the bit put back: 193 (Meta-A)
  // becomes 225 (Meta-a).
  if (key <= 128)
    return static_cast<unsigned char>(tolower(key));
  return static_cast<unsigned char>(tolower(key & ~META_BIT) | META_BIT);
}

// A count too big for an int stays at the largest one.
int times_plus(int value, int factor, int addend)
{
  // Dividing first tests the limit without overflowing. With factor 10 and addend 8, 214748364
  // exceeds the quotient 214748363 and gives INT_MAX. Values must not be negative.
  if (value > (INT_MAX - addend) / factor)
    return INT_MAX;
  return value * factor + addend;
}

void remove_last_key_from_keyseq()
{
  if (kivo_keyseq_index > 0)
    kivo_keyseq[--kivo_keyseq_index] = '\0';
}

void run_command(const KivoCommand *command, unsigned char key)
{
  VFunction func = command->func;
  // Taken before the call, since the command may change active_window; the command is then
  // recorded for the window it was started in.
  WINDOW *window = active_window;
  func(window, kivo_numeric_arg * kivo_numeric_arg_sign, key);
  // A Control-G typed meanwhile cut the command short.
  if (kivo_input_pending_p())
    return;
  if (window == the_echo_area)
    ea_last_executed_command = func;
  else
    kivo_last_executed_command = func;
}

// Gathers digits, '-' and further universal-argument keys, starting with KEY
// (0: read one), then dispatches the key that ends the argument.
void numeric_arg_loop(WINDOW *window, unsigned char key)
{
  Keymap map = window->keymap;
  // The first key was already added to the sequence by the dispatcher; later passes start with 0
  // and read and add their own.
  for (;; key = 0) {
    if (key == 0) {
      if (display_was_interrupted_p && !kivo_any_buffered_input_p())
        display_update_display(windows);
      if (active_window != the_echo_area)
        display_cursor_at_point(active_window);
      key = kivo_get_another_input_char();
      add_char_to_keyseq(static_cast<char>(key));
    }
    // Kept with its Meta bit for the final dispatch, while the copy loses it so that Meta-5 counts
    // as the digit 5.
    unsigned char pure_key = key;
    if (runs(map[key], kivo_universal_argument)) {
      // From 1, two universal arguments give 4 and then 16. kivo_explicit_arg stays 0, so a
      // following 5 replaces the 16, and a 2 after that makes 52.
      kivo_numeric_arg = times_plus(kivo_numeric_arg, 4, 0);
      continue;
    }
    if (key > 128)
      key &= static_cast<unsigned char>(~META_BIT);
    if (key >= '0' && key <= '9') {
      int digit = key - '0';
      kivo_numeric_arg = kivo_explicit_arg ? times_plus(kivo_numeric_arg, 10, digit) : digit;
      kivo_explicit_arg = 1;
      continue;
    }
    // A minus is a sign only before the first digit; later it ends the argument and is dispatched
    // like another key.
    if (key == '-' && !kivo_explicit_arg) {
      kivo_numeric_arg_sign = -1;
      kivo_numeric_arg = 1;
      continue;
    }
    // The dispatcher adds the key itself, so without this it would stand in the sequence twice.
    remove_last_key_from_keyseq();
    kivo_dispatch_on_key(pure_key, map);
    return;
  }
}

}  // namespace

void session_dispatch_reset()
{
  free(kivo_keyseq);
  kivo_keyseq = nullptr;
  kivo_keyseq_index = kivo_keyseq_size = 0;
  kivo_keyseq_displayed_p = 0;
  kivo_initialize_numeric_arg();
}

void kivo_initialize_numeric_arg()
{
  kivo_numeric_arg = 1;
  kivo_numeric_arg_sign = 1;
  kivo_explicit_arg = 0;
}

void initialize_keyseq()
{
  kivo_keyseq_index = 0;
  if (kivo_keyseq)
    kivo_keyseq[0] = '\0';
  kivo_keyseq_displayed_p = 0;
}

void add_char_to_keyseq(char character)
{
  // Leaves room for the new key and the NUL after it; a buffer of 10 grows once the index reaches
  // 8.
  if (kivo_keyseq_index + 2 >= kivo_keyseq_size) {
    kivo_keyseq_size += 10;
    kivo_keyseq = static_cast<char *>(xrealloc(kivo_keyseq, kivo_keyseq_size));
  }
  kivo_keyseq[kivo_keyseq_index++] = character;
  kivo_keyseq[kivo_keyseq_index] = '\0';
}

void display_kivo_keyseq(int expecting_future_input)
{
  std::string shown = pretty_keyseq(kivo_keyseq ? kivo_keyseq : "");
  if (expecting_future_input)
    shown += '-';
  if (echo_area_is_active) {
    inform_in_echo_area(shown.c_str());
  } else {
    window_message_in_echo_area("%s", shown.c_str());
    display_cursor_at_point(active_window);
  }
  kivo_keyseq_displayed_p = 1;
}

unsigned char kivo_get_another_input_char()
{
  bool echo = kivo_keyseq_displayed_p;
  // The wait is skipped when a key is already there, and also once the sequence has been echoed,
  // after which each further key is awaited with an up-to-date echo.
  if (!echo && !kivo_input_pending_p() && !kivo_any_buffered_input_p())
    echo = kivo_wait_for_input(ECHO_DELAY_MICROSECONDS) == 0;
  if (echo)
    display_kivo_keyseq(1);
  return kivo_get_input_char();
}

void dispatch_error(const char *keyseq)
{
  const char *shown = pretty_keyseq(keyseq);
  // While the echo area is being read in, the report goes through inform_in_echo_area instead of
  // kivo_error.
  if (!echo_area_is_active) {
    kivo_error(_("Unknown command (%s)."), shown);
    return;
  }
  terminal_ring_bell();
  initialize_message_buffer();
  printf_to_message_buffer(_("`%s' is invalid"), shown);
  inform_in_echo_area(message_buffer.base);
}

void kivo_dispatch_on_key(unsigned char key, Keymap map)
{
  const KEYMAP_ENTRY &entry = map[key];
  // The prefix key joins the sequence before the next one is read, so that a slow user sees it
  // echoed. A prefix without a map is reported as unknown.
  if (entry.type == KE_PREFIX) {
    add_char_to_keyseq(static_cast<char>(key));
    if (!entry.keymap) {
      dispatch_error(kivo_keyseq);
      return;
    }
    kivo_dispatch_on_key(kivo_get_another_input_char(), entry.keymap);
    return;
  }
  if (entry.type != KE_COMMAND)
    return;
  const KivoCommand *command = entry.function;
  if (command && command->func == kivo_do_lowercase_version) {
    unsigned char lower = lowercase_key(key);
    // The upper-case key is not added, so the sequence shows the key that is run. A key that is
    // its own lower case is treated as unbound; dispatching it again would never end.
    if (lower != key) {
      kivo_dispatch_on_key(lower, map);
      return;
    }
    command = nullptr;
  }
  add_char_to_keyseq(static_cast<char>(key));
  if (!command || !command->func) {
    dispatch_error(kivo_keyseq);
    return;
  }
  // A partial echo still ends in "-"; it is redrawn as complete before the command runs.
  if (kivo_keyseq_displayed_p)
    display_kivo_keyseq(0);
  run_command(command, key);
}

void kivo_abort_key(WINDOW *, int, unsigned char)
{
  // With the bell on, the report rings it.
  if (!kivo_error_rings_bell_p)
    terminal_ring_bell();
  kivo_error("%s", _("Quit"));
  // A half-typed count and keys typed ahead are dropped, so that neither reaches the next command.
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
  // The first use turns the initial 1 into 4; passing 0 then makes the loop read the next key.
  kivo_numeric_arg = times_plus(kivo_numeric_arg, 4, 0);
  numeric_arg_loop(window, 0);
}

void kivo_numeric_arg_digit_loop(WINDOW *window, int, unsigned char key)
{
  numeric_arg_loop(window, key);
}
