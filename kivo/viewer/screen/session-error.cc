// Error reports: on standard error until the windows exist, then in the
// echo area.
#include "session-error.h"

#include <string>
#include <vector>

#include "display-layout.h"
#include "display.h"
#include "echo-area.h"
#include "nodes-hooks.h"
#include "report.h"
#include "string-printf.h"
#include "terminal.h"
#include "window.h"

int kivo_error_was_printed = 0;
int kivo_error_rings_bell_p = 1;

namespace {

bool holding_reports = false;
std::vector<std::string> held_reports;

// Standard error may be the terminal: a report shows there as a name shows
// on the screen, every character that the locale does not print as itself
// (an escape sequence in a node's name) in its escape form.
void report_printed_on_stderr(std::string &message)
{
  show_as_printed(message);
  report_on_stderr(nullptr, "%s", message.c_str());
}

}  // namespace

void session_error_reset_flags()
{
  kivo_error_was_printed = 0;
  kivo_error_rings_bell_p = 1;
  holding_reports = false;
  held_reports.clear();
}

void kivo_hold_reports(int hold)
{
  holding_reports = hold;
}

int kivo_show_held_reports()
{
  if (held_reports.empty())
    return 0;
  std::string message;
  for (const std::string &report : held_reports)
    message += (message.empty() ? "" : "  ") + report;
  held_reports.clear();
  kivo_error("%s", message.c_str());
  return 1;
}

void kivo_report_held_on_stderr()
{
  for (std::string &report : held_reports)
    report_printed_on_stderr(report);
  held_reports.clear();
}

void vkivo_error(const char *format, va_list args)
{
  kivo_error_was_printed = 1;
  if (holding_reports) {
    held_reports.push_back(vstring_printf(format, args));
    return;
  }
  // Keys replayed from a file draw nothing, so their errors go where the
  // user can see them.
  if (kivo_windows_initialized_p && !display_inhibited) {
    if (kivo_error_rings_bell_p)
      terminal_ring_bell();
    // A line being read stays; the report appears beside it for a moment.
    if (echo_area_is_active) {
      inform_in_echo_area_hook(vstring_printf(format, args).c_str());
    } else {
      vwindow_message_in_echo_area(format, args);
    }
    return;
  }
  // Kept from one report to the next: a dump reports every node it writes.
  static std::string message;
  message.clear();
  vappend_printf(message, format, args);
  report_printed_on_stderr(message);
}

void kivo_error(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vkivo_error(format, args);
  va_end(args);
}

void show_error_node(NODE *node)
{
  if (kivo_error_rings_bell_p)
    terminal_ring_bell();
  if (echo_area_is_active) {
    inform_in_echo_area_hook(node->contents);
    return;
  }
  free_echo_area();
  window_set_node_of_window(the_echo_area, node);
  display_update_one_window(the_echo_area);
}

void kivo_install_store_hooks()
{
  kivo_error_hook = vkivo_error;
  clean_manpage_hook = clean_manpage;
}
