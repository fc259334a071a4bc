// Error reports. Before the windows exist, and while keys are replayed from
// a file, every report, progress lines of a dump included, is "kivo: MESSAGE"
// on standard error, the message in the form the screen shows names in (so
// that no escape sequence from a name reaches a terminal there); otherwise
// it is the echo area's message, with the bell, or, while the echo area
// reads a line, a message beside that line.
#pragma once

#include <cstdarg>

#include "nodes.h"

void kivo_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vkivo_error(const char *format, va_list args);
// Shows a ready-made message node (not freed) in the echo area, or beside
// the line being read, once the windows exist.
void show_error_node(NODE *node);
// Set by every report; the command loop clears it before each key.
extern int kivo_error_was_printed;
// Whether a report rings the bell once the windows exist ("errors-ring-bell").
extern int kivo_error_rings_bell_p;
// Both flags as at start-up: nothing reported, the bell on, nothing held.
void session_error_reset_flags();

// Reports made while the session is set up, the key file's among them, come
// before there is a screen to show them on, and on standard error they
// would go by unseen as the screen is taken over. While HOLD is set they are
// kept instead, to be shown once the session's screen is up.
void kivo_hold_reports(int hold);
// Shows the reports kept, as one message in the echo area, and forgets
// them; whether there were any.
int kivo_show_held_reports();
// Writes the reports kept and not shown on standard error, and forgets them:
// for a session that opened with a message of its own, once the terminal is
// given back.
void kivo_report_held_on_stderr();

// Fills in the document store's hooks that every run mode shares: its error
// reports go through kivo_error, and manual pages are cleaned for display.
void kivo_install_store_hooks();
