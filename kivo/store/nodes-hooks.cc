/*
 * Keeps the function pointers and the two settings through which the store reaches its host,
 * starting from the same defaults that nodes_reset_hooks puts back. The variadic functions pack
 * their arguments into a va_list and pass it to whichever hook is set at that moment.
 * kivo_error_hook is called without a null test, so it must point at a function at all times,
 * while the two echo-area hooks may be null.
 */
#include "nodes-hooks.h"

#include <poll.h>

#include <cerrno>

#include "report.h"

namespace {

void report_store_error(const char *format, va_list args)
{
  vreport_on_stderr(nullptr, format, args);
}

bool wait_for_search(int fd)
{
  struct pollfd waiting = {fd, POLLIN, 0};
  // The timeout of -1 sets no limit, and a signal that interrupts poll only starts the wait again.
  while (poll(&waiting, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

void (*kivo_error_hook)(const char *, va_list) = report_store_error;
void (*message_in_echo_area_hook)(const char *, va_list) = nullptr;
void (*unmessage_in_echo_area_hook)() = nullptr;
void (*clean_manpage_hook)(char *) = nullptr;
void (*manpage_text_moved_hook)(FILE_BUFFER *, const char *, size_t) = nullptr;
bool (*search_wait_hook)(int) = wait_for_search;

int kivo_windows_initialized_p = 0;
int strict_node_location_p = 0;

void nodes_reset_hooks()
{
  kivo_error_hook = report_store_error;
  message_in_echo_area_hook = nullptr;
  unmessage_in_echo_area_hook = nullptr;
  clean_manpage_hook = nullptr;
  manpage_text_moved_hook = nullptr;
  search_wait_hook = wait_for_search;
  kivo_windows_initialized_p = 0;
  strict_node_location_p = 0;
}

void store_error(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  kivo_error_hook(format, args);
  va_end(args);
}

void store_message(const char *format, ...)
{
  if (!message_in_echo_area_hook)
    return;
  va_list args;
  va_start(args, format);
  message_in_echo_area_hook(format, args);
  va_end(args);
}

void store_unmessage()
{
  if (unmessage_in_echo_area_hook)
    unmessage_in_echo_area_hook();
}
