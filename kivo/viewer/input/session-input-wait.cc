#include "session-input-wait.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>

#include "nodes-hooks.h"
#include "session-input.h"

namespace {

bool quit_waits()
{
  return kivo_input_pending_p() == CONTROL_G;
}

// What the ring can still take, and whether a key is pushed back: a read of
// the terminal that changes neither found its end.
struct ring_state {
  int space;
  unsigned char pending;
  bool operator==(const ring_state &) const = default;
};

ring_state current_ring()
{
  return {kivo_input_buffer_space_available(), kivo_input_pending_p()};
}

}  // namespace

bool kivo_wait_unless_quit(int fd, short events)
{
  // Keys replayed from a file are no interrupt; they wait for the next key
  // read, as do keys that find the ring full.
  bool watch_terminal = kivo_input_stream == stdin;
  for (;;) {
    kivo_gather_typeahead();
    if (quit_waits())
      return false;
    const bool watching = watch_terminal && kivo_input_buffer_space_available() > 0;
    struct pollfd waits[] = {{fd, events, 0}, {watching ? fileno(stdin) : -1, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      // Nothing to wait with: the caller finds out what FD has.
      return true;
    }
    if (waits[0].revents)
      return true;
    if (waits[1].revents & (POLLERR | POLLNVAL)) {
      watch_terminal = false;
    } else if (waits[1].revents) {
      const ring_state before = current_ring();
      kivo_gather_typeahead();
      if (quit_waits())
        return false;
      watch_terminal = current_ring() != before;
    }
  }
}

void input_wait_install_store_hooks()
{
  search_wait_hook = [](int fd) { return kivo_wait_unless_quit(fd, POLLIN); };
}
