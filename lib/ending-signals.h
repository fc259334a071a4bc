// The signals whose default action ends the program. A program that must
// not leave a half-done job behind when it ends (a temporary file, a
// terminal in raw mode) catches every one of them. SIGKILL, which nothing
// can catch, is not among them.
#pragma once

#include <csignal>
#include <span>

// In ascending order, the real-time signals included.
std::span<const int> ending_signals();

// Adds every one of them to SET.
void add_ending_signals(sigset_t *set);
