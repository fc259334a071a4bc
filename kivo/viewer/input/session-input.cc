#include "session-input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display.h"
#include "dribble.h"
#include "mbchar.h"
#include "session-error.h"
#include "terminal.h"
#include "window.h"

void (*kivo_key_wait_hook)() = nullptr;
int kivo_key_wait_fd = -1;
int kivo_input_end_ends_session = 0;
int kivo_input_ended = 0;

FILE *kivo_input_stream = nullptr;

namespace {

constexpr int KIVO_INPUT_BUFFER_SIZE = 512;
// A terminal sends the bytes of a character together; this covers a pause
// on the way. A byte whose character goes no further in that time is a key
// of its own, a Meta key, as one that begins no character is.
constexpr long CHARACTER_REST_MICROSECONDS = 100000;

unsigned char kivo_input_buffer[KIVO_INPUT_BUFFER_SIZE];
int push_index = 0;  // where the next key goes
int pop_index = 0;   // the oldest key; equal to push_index: empty
unsigned char pending_input_character = 0;
// The pushed-back key was returned, and so recorded, before: a key put
// back rather than a Control-G that interrupted.
bool pending_was_returned = false;
// Counts the keys that came to wait, so that a wait for more of them can
// tell when some did.
unsigned keys_arrived = 0;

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
  keys_arrived++;
}

// A key that came from the input, into the ring. Keys replayed from a file
// are keys like any other: a recorded Control-G is the command it was, not
// an interrupt of the keys before it.
void queue_key(unsigned char key)
{
  if (kivo_input_stream == stdin)
    kivo_push_typeahead(key);
  else
    store_typeahead(key);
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

// The pushed-back key, else the oldest key of the ring, into *key;
// *RETURNED_BEFORE tells whether it is a key put back.
bool take_waiting_key(unsigned char *key, bool *returned_before)
{
  *returned_before = false;
  if (pending_input_character) {
    *key = pending_input_character;
    *returned_before = pending_was_returned;
    pending_input_character = 0;
    return true;
  }
  return kivo_get_key_from_typeahead(key);
}

// One byte from FD, retried while signals cut the wait or the read short;
// false at the end of the input or on an error. A key that the hook's
// redraw gathered while it looked for typed-ahead input comes first.
bool read_key(int fd, unsigned char *key, bool *returned_before)
{
  *returned_before = false;
  for (;;) {
    if (kivo_key_wait_hook) {
      kivo_key_wait_hook();
      if (take_waiting_key(key, returned_before))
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

unsigned char read_blocking(bool *returned_before)
{
  unsigned char key;
  while (!read_key(input_descriptor(), &key, returned_before)) {
    if (kivo_input_stream && kivo_input_stream != stdin) {
      resume_from_terminal();
      continue;
    }
    if (!kivo_input_end_ends_session)
      end_of_input();
    // No key was typed: nothing to record.
    kivo_input_ended = 1;
    *returned_before = true;
    return CONTROL_G;
  }
  return key;
}

// Waits at most MICROSECONDS for more keys to wait to be read: false when
// none came.
bool wait_for_more_keys(long microseconds)
{
  const unsigned before = keys_arrived;
  kivo_gather_typeahead();
  int ready = 0;
  while (keys_arrived == before && (ready = kivo_wait_for_input(microseconds)) != 0)
    if (ready == 1) {
      // Readable with nothing to read: the end of the input.
      kivo_gather_typeahead();
      break;
    }
  return keys_arrived != before;
}

// Up to MAX of the keys that wait, in the order they will be read.
int waiting_keys(unsigned char *keys, int max)
{
  int held = 0;
  if (pending_input_character && held < max)
    keys[held++] = pending_input_character;
  for (int at = pop_index; at != push_index && held < max; at = (at + 1) % KIVO_INPUT_BUFFER_SIZE)
    keys[held++] = kivo_input_buffer[at];
  return held;
}

}  // namespace

void session_input_reset()
{
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = nullptr;
  push_index = pop_index = 0;
  pending_input_character = 0;
  pending_was_returned = false;
  keys_arrived = 0;
  kivo_key_wait_hook = nullptr;
  kivo_key_wait_fd = -1;
  kivo_input_end_ends_session = 0;
  kivo_input_ended = 0;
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
    pending_was_returned = false;
    keys_arrived++;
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
  for (ssize_t i = 0; i < count; i++)
    queue_key(chars[i]);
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
  pending_was_returned = true;
}

void kivo_clear_pending_input()
{
  pending_input_character = 0;
}

unsigned char kivo_get_input_char()
{
  kivo_gather_typeahead();
  unsigned char key;
  bool returned_before = false;
  if (!take_waiting_key(&key, &returned_before))
    key = read_blocking(&returned_before);
  if (!returned_before)
    dribble(key);
  return key;
}

int kivo_char_length_after(unsigned char key, wchar_t *wc)
{
  // Keys below 0x80 are characters of their own in every locale read here.
  if (MB_CUR_MAX == 1 || key < 0x80)
    return 0;
  char bytes[MB_LEN_MAX];
  bytes[0] = static_cast<char>(key);
  for (;;) {
    unsigned char waiting[MB_LEN_MAX - 1];
    const int held = waiting_keys(waiting, MB_LEN_MAX - 1);
    memcpy(bytes + 1, waiting, static_cast<size_t>(held));
    const int length = multibyte_char_length(bytes, static_cast<size_t>(held) + 1, wc);
    if (length >= 0)
      return length;
    if (!wait_for_more_keys(CHARACTER_REST_MICROSECONDS))
      return 0;
  }
}

typed_char kivo_read_char_from(unsigned char key)
{
  typed_char typed;
  typed.bytes[0] = static_cast<char>(key);
  typed.length = kivo_char_length_after(key, &typed.wc);
  if (typed.length == 0) {
    typed.length = 1;
    typed.wc = 0;
  }
  for (int i = 1; i < typed.length; i++)
    typed.bytes[i] = static_cast<char>(kivo_get_input_char());
  return typed;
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

void kivo_set_input_from_file(const char *filename)
{
  FILE *stream = fopen(filename, "r");
  if (!stream)
    return;
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = stream;
  display_inhibited = 1;
}
