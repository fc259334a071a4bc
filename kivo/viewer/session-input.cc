#include "session-input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "display.h"
#include "dribble.h"
#include "session-error.h"
#include "session.h"
#include "terminal.h"
#include "window.h"

void (*kivo_key_wait_hook)() = nullptr;
int kivo_key_wait_fd = -1;

namespace {

constexpr int KIVO_INPUT_BUFFER_SIZE = 512;
constexpr unsigned char CONTROL_G = 7;

unsigned char kivo_input_buffer[KIVO_INPUT_BUFFER_SIZE];
int push_index = 0;  // where the next key goes
int pop_index = 0;   // the oldest key; equal to push_index: empty
unsigned char pending_input_character = 0;

int input_descriptor()
{
  return kivo_input_stream ? fileno(kivo_input_stream) : -1;
}

void store_typeahead(unsigned char key)
{
  if (kivo_input_buffer_space_available() == 0)
    return;
  kivo_input_buffer[push_index] = key;
  push_index = (push_index + 1) % KIVO_INPUT_BUFFER_SIZE;
}

// Waits until FD has input (or its end) or the hook's descriptor has work,
// at most TIMEOUT (null: no limit): 1 for FD, 0 when the time ran out, -1
// when a signal or the hook's work ended the wait first.
int wait_for_input_or_work(int fd, const struct timespec *timeout)
{
  struct pollfd waits[] = {{fd, POLLIN, 0}, {kivo_key_wait_fd, POLLIN, 0}};
  int ready = ppoll(waits, 2, timeout, nullptr);
  if (ready <= 0)
    return ready;
  return waits[0].revents != 0 ? 1 : -1;
}

// Waits until FD has input (or its end) for a read: false when a signal or
// the hook's descriptor ended the wait first.
bool wait_for_key(int fd)
{
  if (kivo_key_wait_fd < 0)
    return true;
  return wait_for_input_or_work(fd, nullptr) == 1;
}

// The pushed-back key, else the oldest key of the ring, into *key.
bool take_waiting_key(unsigned char *key)
{
  if (pending_input_character) {
    *key = pending_input_character;
    pending_input_character = 0;
    return true;
  }
  return kivo_get_key_from_typeahead(key);
}

// One byte from FD, retried while signals cut the wait or the read short;
// false at the end of the input or on an error. A key that the hook's
// redraw gathered while it looked for typed-ahead input comes first.
bool read_key(int fd, unsigned char *key)
{
  for (;;) {
    if (kivo_key_wait_hook) {
      kivo_key_wait_hook();
      if (take_waiting_key(key))
        return true;
    }
    if (!wait_for_key(fd))
      continue;
    ssize_t count = read(fd, key, 1);
    if (count == 1)
      return true;
    if (count < 0 && errno == EINTR)
      continue;
    return false;
  }
}

[[noreturn]] void end_of_input()
{
  terminal_unprep_terminal();
  kivo_report_held_on_stderr();
  close_dribble_file();
  exit(0);
}

// The --restore file has ended: the terminal takes over, and the screen,
// on which the replay drew nothing but its errors, is drawn anew.
void resume_from_terminal()
{
  fclose(kivo_input_stream);
  kivo_input_stream = stdin;
  display_inhibited = 0;
  display_redraw_screen();
  display_cursor_at_point(active_window);
}

unsigned char read_blocking()
{
  unsigned char key;
  while (!read_key(input_descriptor(), &key)) {
    if (!kivo_input_stream || kivo_input_stream == stdin)
      end_of_input();
    resume_from_terminal();
  }
  return key;
}

}  // namespace

void session_input_reset()
{
  push_index = pop_index = 0;
  pending_input_character = 0;
  kivo_key_wait_hook = nullptr;
  kivo_key_wait_fd = -1;
}

int kivo_input_buffer_space_available()
{
  int held = (push_index - pop_index + KIVO_INPUT_BUFFER_SIZE) % KIVO_INPUT_BUFFER_SIZE;
  return KIVO_INPUT_BUFFER_SIZE - 1 - held;
}

void kivo_push_typeahead(unsigned char key)
{
  if (key == CONTROL_G) {
    push_index = pop_index;
    pending_input_character = key;
    return;
  }
  store_typeahead(key);
}

int kivo_get_key_from_typeahead(unsigned char *key)
{
  if (push_index == pop_index)
    return 0;
  *key = kivo_input_buffer[pop_index];
  pop_index = (pop_index + 1) % KIVO_INPUT_BUFFER_SIZE;
  return 1;
}

void kivo_gather_typeahead()
{
  int fd = input_descriptor();
  int space = kivo_input_buffer_space_available();
  if (fd < 0 || space == 0)
    return;
  // Mostly nothing is waiting: a walk through many nodes asks before each
  // one, and a poll answers in one call where the flag changes around the
  // read take four.
  struct pollfd waiting = {fd, POLLIN, 0};
  if (poll(&waiting, 1, 0) == 0)
    return;
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0)
    return;
  fcntl(fd, F_SETFL, flags | O_NDELAY);
  unsigned char chars[KIVO_INPUT_BUFFER_SIZE];
  ssize_t count = read(fd, chars, static_cast<size_t>(space));
  fcntl(fd, F_SETFL, flags);
  // Keys replayed from a file are keys like any other: a recorded Control-G
  // is the command it was, not an interrupt of the keys before it.
  bool from_terminal = kivo_input_stream == stdin;
  for (ssize_t i = 0; i < count; i++) {
    if (from_terminal)
      kivo_push_typeahead(chars[i]);
    else
      store_typeahead(chars[i]);
  }
}

int kivo_any_buffered_input_p()
{
  kivo_gather_typeahead();
  return push_index != pop_index;
}

unsigned char kivo_input_pending_p()
{
  return pending_input_character;
}

void kivo_set_pending_input(unsigned char key)
{
  pending_input_character = key;
}

void kivo_clear_pending_input()
{
  pending_input_character = 0;
}

unsigned char kivo_get_input_char()
{
  kivo_gather_typeahead();
  unsigned char key;
  if (!take_waiting_key(&key))
    key = read_blocking();
  dribble(key);
  return key;
}

int kivo_wait_for_input(long microseconds)
{
  int fd = input_descriptor();
  if (fd < 0)
    return -1;
  if (kivo_key_wait_hook)
    kivo_key_wait_hook();
  const struct timespec timeout = {microseconds / 1000000, microseconds % 1000000 * 1000};
  return wait_for_input_or_work(fd, &timeout);
}
