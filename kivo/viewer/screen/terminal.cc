#include "terminal.h"

#include <sys/ioctl.h>
#include <termcap.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "scoped-signal.h"
#include "xalloc.h"

int screenwidth = 0, screenheight = 0;
int terminal_is_dumb_p = 0;
int terminal_can_scroll = 0;
int terminal_has_visible_bell_p = 0;
int terminal_use_visible_bell_p = 0;
volatile sig_atomic_t terminal_prepared_p = 0;

char *term_kr = nullptr, *term_kl = nullptr, *term_ku = nullptr, *term_kd = nullptr;
char *term_kP = nullptr, *term_kN = nullptr, *term_kh = nullptr, *term_ke = nullptr;
char *term_kx = nullptr, *term_ki = nullptr;

struct termios original_termios = {};
struct termios ttybuff = {};

void (*terminal_goto_xy_hook)(int, int) = nullptr;
void (*terminal_put_text_hook)(const char *) = nullptr;
void (*terminal_write_chars_hook)(const char *, int) = nullptr;
void (*terminal_clear_to_eol_hook)() = nullptr;
void (*terminal_clear_screen_hook)() = nullptr;
void (*terminal_up_line_hook)() = nullptr;
void (*terminal_down_line_hook)() = nullptr;
void (*terminal_begin_inverse_hook)() = nullptr;
void (*terminal_end_inverse_hook)() = nullptr;
void (*terminal_ring_bell_hook)() = nullptr;
void (*terminal_scroll_terminal_hook)(int, int, int) = nullptr;
void (*terminal_new_terminal_hook)(const char *) = nullptr;
void (*terminal_get_screen_size_hook)() = nullptr;
void (*terminal_initialize_terminal_hook)(const char *) = nullptr;
void (*terminal_prep_terminal_hook)() = nullptr;
void (*terminal_unprep_terminal_hook)() = nullptr;

namespace {

constexpr size_t termcap_buffer_size = 2048;

char *term_buffer = nullptr;         // the entry, for tgetent
char *term_string_buffer = nullptr;  // the capability strings we keep
size_t term_string_used = 0;

char *term_name = nullptr;
char *term_goto = nullptr, *term_clreol = nullptr, *term_clrpag = nullptr;
char *term_up = nullptr, *term_dn = nullptr;
char *term_invbeg = nullptr, *term_invend = nullptr;
char *term_AL = nullptr, *term_DL = nullptr, *term_al = nullptr, *term_dl = nullptr;
char *visible_bell = nullptr, *audible_bell = nullptr;
char *term_begin_use = nullptr, *term_end_use = nullptr;
char *term_keypad_on = nullptr, *term_keypad_off = nullptr;

char bel_string[] = "\007";

// The termcap names of the special keys, in terminal-key code order.
struct key_capability {
  char **string;
  const char *name;
};
constexpr key_capability key_capabilities[] = {
  {&term_kr, "kr"}, {&term_kl, "kl"}, {&term_ku, "ku"}, {&term_kd, "kd"},
  {&term_kP, "kP"}, {&term_kN, "kN"}, {&term_kh, "kh"}, {&term_ke, "@7"},
  {&term_kx, "kD"}, {&term_ki, "kI"},
};

// Whether the last tgetent found an entry. Without one the library goes on
// answering from the entry loaded before, which must read as absent.
bool entry_found = false;

// Whether original_termios holds modes that were actually read.
bool original_modes_read = false;
pid_t prepared_by = 0;

// What a signal handler writes to give the terminal back: the last row
// cleared and full-screen use ended, rendered by the prep, since a handler
// may go neither through the termcap library nor through stdio. Left empty
// when it does not fit: the modes alone are then given back.
constexpr size_t leave_bytes_size = 1024;
char leave_bytes[leave_bytes_size];
size_t leave_length = 0;
bool leave_overflow = false;

// The library's own copy of a string capability, or null; it lasts until
// the next tgetent.
const char *capability(const char *id)
{
  if (!entry_found)
    return nullptr;
  const char *value = tgetstr(id, nullptr);
  if (value == reinterpret_cast<const char *>(-1))
    return nullptr;
  return value;
}

// Copies a capability into our string area. The area has a fixed size; a
// string that would overflow it is treated as absent.
char *keep_capability(const char *id)
{
  const char *value = capability(id);
  if (!value)
    return nullptr;
  size_t length = strlen(value) + 1;
  if (length > termcap_buffer_size - term_string_used)
    return nullptr;
  char *kept = term_string_buffer + term_string_used;
  memcpy(kept, value, length);
  term_string_used += length;
  return kept;
}

int number_capability(const char *id)
{
  return entry_found ? tgetnum(id) : -1;
}

void send_capability(const char *string, int affected_lines = 1)
{
  if (string)
    tputs(string, affected_lines, output_character_function);
}

int render_character(int c)
{
  if (leave_length < leave_bytes_size)
    leave_bytes[leave_length++] = static_cast<char>(c);
  else
    leave_overflow = true;
  return c;
}

void render_capability(const char *string)
{
  if (string)
    tputs(string, 1, render_character);
}

void render_leave_bytes()
{
  leave_length = 0;
  leave_overflow = false;
  if (term_goto)
    render_capability(tgoto(term_goto, 0, screenheight - 1));
  render_capability(term_clreol);
  render_capability(term_keypad_off);
  render_capability(term_end_use);
  if (leave_overflow)
    leave_length = 0;
}

// write() until all is written; only async-signal-safe calls.
void write_from_signal(int fd, const char *bytes, size_t length)
{
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

void forget_bells_and_keys()
{
  visible_bell = audible_bell = nullptr;
  terminal_has_visible_bell_p = 0;
  term_up = term_dn = nullptr;
  for (const key_capability &key : key_capabilities)
    *key.string = nullptr;
}

void read_output_speed()
{
  const char *pad = capability("pc");
  PC = pad ? pad[0] : '\0';
  struct termios modes;
  if (tcgetattr(fileno(stdout), &modes) == 0)
    ospeed = static_cast<short>(cfgetospeed(&modes));
  else
    ospeed = B9600;
}

void read_screen_capabilities()
{
  term_clreol = keep_capability("ce");
  term_clrpag = keep_capability("cl");
  term_goto = keep_capability("cm");
  term_AL = keep_capability("AL");
  term_DL = keep_capability("DL");
  term_al = keep_capability("al");
  term_dl = keep_capability("dl");
  terminal_can_scroll = (term_AL || term_al) && (term_DL || term_dl);
  term_invbeg = keep_capability("mr");
  term_invend = term_invbeg ? keep_capability("me") : nullptr;
}

void read_other_capabilities()
{
  term_up = keep_capability("up");
  term_dn = keep_capability("dn");
  visible_bell = keep_capability("vb");
  terminal_has_visible_bell_p = visible_bell != nullptr;
  audible_bell = keep_capability("bl");
  if (!audible_bell)
    audible_bell = bel_string;
  term_begin_use = keep_capability("ti");
  term_end_use = keep_capability("te");
  term_keypad_on = keep_capability("ks");
  term_keypad_off = keep_capability("ke");
  for (const key_capability &key : key_capabilities)
    *key.string = keep_capability(key.name);
}

// Gives a prepared terminal back when the program ends without doing so
// itself: an exit from anywhere, memory exhaustion included. A child that
// exits after a fork has no terminal of its own to give back.
void restore_terminal_at_exit()
{
  if (terminal_prepared_p && getpid() == prepared_by && !terminal_unprep_terminal_hook) {
    terminal_unprep_terminal();
    fflush(stdout);
  }
}

// Sends "ks" and then, with SIGWINCH ignored, the full-screen string.
void switch_full_screen(const char *keypad, const char *full_screen)
{
  send_capability(keypad);
  if (!full_screen || !*full_screen)
    return;
  scoped_signal_action winch_ignored(SIGWINCH, SIG_IGN);
  send_capability(full_screen);
  fflush(stdout);
  if (term_name && strcmp(term_name, "sun-cmd") == 0)
    sleep(1);
}

void make_raw(struct termios &modes)
{
  modes.c_iflag &= ~(IXON | ICRNL | IGNCR | INLCR | ISTRIP);
  modes.c_oflag &= ~(ONLCR | OCRNL);
  modes.c_lflag &= ~(ICANON | ECHO);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  // DEL and C-v reach the reader as keys; the platform's disable value
  // keeps every real byte, 0xFF included, free of special meaning.
  if (modes.c_cc[VINTR] == 0x7f)
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
  if (modes.c_cc[VQUIT] == 0x7f)
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (modes.c_cc[VLNEXT] == 0x16)
    modes.c_cc[VLNEXT] = _POSIX_VDISABLE;
}

// Deletes or inserts count lines at row start, with the multi-line
// capability when there is one.
void change_lines(int start, int count, const char *multi, const char *single)
{
  if (start < 0)
    start = 0;
  terminal_goto_xy(0, start);
  int affected = screenheight - start;
  if (multi) {
    send_capability(tgoto(multi, 0, count), affected);
  } else if (single) {
    for (int i = 0; i < count; i++)
      send_capability(single, affected);
  }
  fflush(stdout);
}

}  // namespace

void terminal_reset_hooks()
{
  terminal_goto_xy_hook = nullptr;
  terminal_put_text_hook = nullptr;
  terminal_write_chars_hook = nullptr;
  terminal_clear_to_eol_hook = nullptr;
  terminal_clear_screen_hook = nullptr;
  terminal_up_line_hook = nullptr;
  terminal_down_line_hook = nullptr;
  terminal_begin_inverse_hook = nullptr;
  terminal_end_inverse_hook = nullptr;
  terminal_ring_bell_hook = nullptr;
  terminal_scroll_terminal_hook = nullptr;
  terminal_new_terminal_hook = nullptr;
  terminal_get_screen_size_hook = nullptr;
  terminal_initialize_terminal_hook = nullptr;
  terminal_prep_terminal_hook = nullptr;
  terminal_unprep_terminal_hook = nullptr;
}

void terminal_reset_driver()
{
  terminal_reset_hooks();
  terminal_unprep_terminal();
  // The two buffers stay for the run: the library keeps the entries it read
  // by the address of the entry buffer, and one given anew each time would
  // leave the earlier entries behind.
  free(term_name);
  term_name = nullptr;
  term_string_used = 0;
  entry_found = false;
  for (char **kept : {&term_goto, &term_clreol, &term_clrpag, &term_AL, &term_DL, &term_al,
                      &term_dl, &term_invbeg, &term_invend, &term_begin_use, &term_end_use,
                      &term_keypad_on, &term_keypad_off})
    *kept = nullptr;
  forget_bells_and_keys();
  screenwidth = screenheight = 0;
  terminal_is_dumb_p = terminal_can_scroll = terminal_use_visible_bell_p = 0;
  original_termios = ttybuff = {};
  original_modes_read = false;
  prepared_by = 0;
  leave_length = 0;
}

int output_character_function(int c)
{
  putc(c, stdout);
  return c;
}

void terminal_initialize_terminal(const char *terminal_name)
{
  terminal_is_dumb_p = 0;
  if (terminal_initialize_terminal_hook) {
    terminal_initialize_terminal_hook(terminal_name);
    return;
  }
  if (!terminal_name)
    terminal_name = getenv("TERM");
  if (!terminal_name)
    terminal_name = "dumb";
  free(term_name);
  term_name = xstrdup(terminal_name);

  if (!term_buffer) {
    term_buffer = static_cast<char *>(xmalloc(termcap_buffer_size));
    term_string_buffer = static_cast<char *>(xmalloc(termcap_buffer_size));
  }
  term_clreol = term_clrpag = nullptr;

  int found = tgetent(term_buffer, term_name);
  entry_found = found > 0;
  if (found < 0) {
    terminal_is_dumb_p = 1;
    screenwidth = 80;
    screenheight = 24;
    forget_bells_and_keys();
    return;
  }

  term_string_used = 0;
  read_output_speed();
  read_screen_capabilities();
  terminal_get_screen_size();
  read_other_capabilities();
  if (!term_goto)
    terminal_is_dumb_p = 1;
}

void terminal_new_terminal(const char *terminal_name)
{
  if (terminal_new_terminal_hook) {
    terminal_new_terminal_hook(terminal_name);
    return;
  }
  terminal_initialize_terminal(terminal_name);
}

void terminal_get_screen_size()
{
  if (terminal_get_screen_size_hook) {
    terminal_get_screen_size_hook();
    return;
  }
  screenwidth = screenheight = 0;
  struct winsize size = {};
  if (ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0) {
    screenwidth = size.ws_col;
    screenheight = size.ws_row;
  }
  if (screenwidth < 1) {
    if (const char *columns = getenv("COLUMNS"))
      screenwidth = atoi(columns);
    if (screenwidth < 1)
      screenwidth = number_capability("co");
    if (screenwidth < 1)
      screenwidth = 80;
  }
  if (screenheight < 1) {
    if (const char *lines = getenv("LINES"))
      screenheight = atoi(lines);
    if (screenheight < 1)
      screenheight = number_capability("li");
    if (screenheight < 1)
      screenheight = 24;
  }
}

void terminal_prep_terminal()
{
  if (terminal_prep_terminal_hook) {
    terminal_prep_terminal_hook();
    return;
  }
  // Preparing twice would save the raw modes as the ones to give back.
  if (terminal_prepared_p)
    return;
  static bool exit_restore_registered = false;
  if (!exit_restore_registered)
    exit_restore_registered = atexit(restore_terminal_at_exit) == 0;
  xalloc_die_hook = restore_terminal_at_exit;

  // Everything a signal handler needs to give the terminal back is ready
  // before the terminal counts as prepared, and it counts as prepared before
  // anything in it changes.
  render_leave_bytes();
  int in = fileno(stdin);
  original_modes_read = tcgetattr(in, &original_termios) == 0;
  tcgetattr(in, &ttybuff);
  prepared_by = getpid();
  terminal_prepared_p = 1;
  terminal_begin_using_terminal();
  if (original_modes_read) {
    make_raw(ttybuff);
    tcsetattr(in, TCSANOW, &ttybuff);
    tcflow(in, TCOOFF);
    tcflow(in, TCOON);
  }
}

void terminal_unprep_terminal()
{
  if (terminal_unprep_terminal_hook) {
    terminal_unprep_terminal_hook();
    return;
  }
  if (!terminal_prepared_p)
    return;
  // Prepared until the modes are back, so that a signal meanwhile still
  // gives them back.
  if (original_modes_read)
    tcsetattr(fileno(stdin), TCSANOW, &original_termios);
  terminal_prepared_p = 0;
  terminal_end_using_terminal();
}

int terminal_restore_from_signal()
{
  if (terminal_unprep_terminal_hook) {
    terminal_unprep_terminal_hook();
    return 1;
  }
  if (!terminal_prepared_p || getpid() != prepared_by)
    return 0;
  write_from_signal(STDOUT_FILENO, leave_bytes, leave_length);
  if (original_modes_read)
    tcsetattr(STDIN_FILENO, TCSANOW, &original_termios);
  terminal_prepared_p = 0;
  return 1;
}

void terminal_flush_output()
{
  fflush(stdout);
}

void terminal_begin_using_terminal()
{
  switch_full_screen(term_keypad_on, term_begin_use);
}

void terminal_end_using_terminal()
{
  switch_full_screen(term_keypad_off, term_end_use);
}

void terminal_goto_xy(int x, int y)
{
  if (terminal_goto_xy_hook) {
    terminal_goto_xy_hook(x, y);
    return;
  }
  if (term_goto)
    send_capability(tgoto(term_goto, x, y));
}

void terminal_put_text(const char *string)
{
  if (terminal_put_text_hook) {
    terminal_put_text_hook(string);
    return;
  }
  fputs(string, stdout);
}

void terminal_write_chars(const char *string, int length)
{
  if (terminal_write_chars_hook) {
    terminal_write_chars_hook(string, length);
    return;
  }
  if (length > 0)
    fwrite(string, 1, length, stdout);
}

void terminal_clear_to_eol()
{
  if (terminal_clear_to_eol_hook) {
    terminal_clear_to_eol_hook();
    return;
  }
  send_capability(term_clreol);
}

void terminal_clear_screen()
{
  if (terminal_clear_screen_hook) {
    terminal_clear_screen_hook();
    return;
  }
  send_capability(term_clrpag);
}

void terminal_up_line()
{
  if (terminal_up_line_hook) {
    terminal_up_line_hook();
    return;
  }
  send_capability(term_up);
}

void terminal_down_line()
{
  if (terminal_down_line_hook) {
    terminal_down_line_hook();
    return;
  }
  send_capability(term_dn);
}

void terminal_begin_inverse()
{
  if (terminal_begin_inverse_hook) {
    terminal_begin_inverse_hook();
    return;
  }
  send_capability(term_invbeg);
}

void terminal_end_inverse()
{
  if (terminal_end_inverse_hook) {
    terminal_end_inverse_hook();
    return;
  }
  send_capability(term_invend);
}

void terminal_ring_bell()
{
  if (terminal_ring_bell_hook) {
    terminal_ring_bell_hook();
    return;
  }
  if (terminal_has_visible_bell_p && terminal_use_visible_bell_p)
    send_capability(visible_bell);
  else
    send_capability(audible_bell);
}

void terminal_delete_lines(int start, int count)
{
  change_lines(start, count, term_DL, term_dl);
}

void terminal_insert_lines(int start, int count)
{
  change_lines(start, count, term_AL, term_al);
}

void terminal_scroll_terminal(int start, int end, int amount)
{
  if (!terminal_can_scroll || amount == 0)
    return;
  if (terminal_scroll_terminal_hook) {
    terminal_scroll_terminal_hook(start, end, amount);
    return;
  }
  if (amount > 0) {
    terminal_delete_lines(end, amount);
    terminal_insert_lines(start, amount);
  } else {
    int lines = -amount;
    terminal_delete_lines(start - lines, lines);
    terminal_insert_lines(end - lines, lines);
  }
}

const char *terminal_key_string(int code)
{
  if (code < 1 || code > static_cast<int>(std::size(key_capabilities)))
    return nullptr;
  return *key_capabilities[code - 1].string;
}
