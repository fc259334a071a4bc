// Signals while the full-screen reader runs. One handler takes the signals
// that concern the terminal: job-control stop and background read and write,
// quit and interrupt (the stop group); window-size change, the first user
// signal and continue (the redraw group); and every other signal whose
// default ends the program, terminate and hang-up among them. It gives the
// terminal back before a signal takes its usual effect and leaves the rest
// to the command loop's wait for a key, which takes the terminal again,
// reads the screen size, lays the windows out anew and redraws everything.
// A fault of the program (a bad address, a bad instruction, a division by
// zero) has a handler of its own, which gives the terminal back and lets
// the fault end the program.
#pragma once

#include <csignal>

// The one action installed for every signal above but the faults:
// kivo_signal_proc, no restart of interrupted calls (the key wait resumes
// them itself), and all of the signals blocked while it runs.
extern struct sigaction kivo_signal_handler;

// Installs the handlers and the key wait's share of the work. The stop and
// redraw groups are taken whatever their actions were; terminate, hang-up
// and the faults unless the program was started with them ignored; the
// other signals only where their action is the default, which ends the
// program.
void initialize_kivo_signal_handler();

// The handler. Only async-signal-safe work: a signal that is passed on to
// its previous action has the terminal given back first and the handler put
// back after; every signal then leaves the redraw to the key wait. A redraw
// signal whose previous action is the default or to ignore it is not passed
// on, since the default of the first user signal ends the program.
void kivo_signal_proc(int sig);

// The work a signal left, done in the key wait: nothing when none is left.
void kivo_finish_signal_work();

// Takes the terminal at its current size: a new screen image, the windows
// laid out for it, and everything redrawn.
void reset_kivo_window_sizes();
// Clears the terminal and draws every window and the echo area again, with
// the cursor at the active window's point.
void redisplay_after_signal();

// Puts back the action SIG had before the reader's handler took it.
void restore_termsig(int sig);

// Puts back every signal's previous action and forgets the work left, for
// tests.
void kivo_signals_reset();
