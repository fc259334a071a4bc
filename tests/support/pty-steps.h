// The steps the end-to-end tests of the reader share: type keys, then wait
// with a deadline for what the screen should show. Every wait is for a screen
// that differs from the one before the keys, so that a screen not yet redrawn
// is never taken for the result.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kivo-pty.h"

// The window'th window shows NAME, "(file)node".
inline bool shows(kivo_pty &run, const std::string &name, int window = 0)
{
  const std::string start = "-----Kivo: " + name + ", ";
  const bool found = run.wait_until([&] { return run.mode_line(window).rfind(start, 0) == 0; });
  EXPECT_TRUE(found) << "expected " << name << "\n" << run.text();
  return found;
}

// Types KEYS and waits for the echo area to say MESSAGE. A message is drawn
// while its command runs, before the windows are: wait for what they show
// next as well.
inline bool says(kivo_pty &run, const std::string &keys, const std::string &message)
{
  run.send(keys);
  const bool said = run.wait_for_echo_area(message);
  EXPECT_TRUE(said) << keys << "\n" << run.text();
  return said;
}

inline bool cursor_at(kivo_pty &run, int x, int y)
{
  const bool there = run.wait_until([&] { return run.cursor_x() == x && run.cursor_y() == y; });
  EXPECT_TRUE(there) << "cursor at " << run.cursor_x() << "," << run.cursor_y() << ", expected "
                     << x << "," << y << "\n" << run.text();
  return there;
}

// Shows NAME with the cursor at X, Y once KEYS are typed.
inline bool lands(kivo_pty &run, const std::string &keys, const std::string &name, int x, int y)
{
  run.send(keys);
  return shows(run, name) && cursor_at(run, x, y);
}
