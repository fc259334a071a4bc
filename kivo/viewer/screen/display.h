// The display update: an image of what every screen row shows, kept in step
// with the windows by redrawing the marked ones row by row, mode lines in
// inverse video, and giving up as soon as the user has typed ahead.
#pragma once

#include <cstddef>
#include <string>

#include "window-index.h"

struct WINDOW;

// One screen row as last written.
struct DISPLAY_LINE {
  std::string text;  // the bytes written
  int textlen = 0;   // their columns; 0: the row is blank
  int inverse = 0;   // 1: a mode line in inverse video

 private:
  // Rows are made and freed with the image alone (display.cc).
  friend struct display_line_records;
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

// The image, one row from the top each, null after the last.
extern DISPLAY_LINE **the_display;
// Non-zero while keys are replayed from a file: nothing is drawn.
extern int display_inhibited;
// Set when typed-ahead input or display_inhibited cut a redraw short.
extern int display_was_interrupted_p;
// Whether typed-ahead keys wait, asked after every row drawn; the key-input
// module installs its test here. While null no key waits.
extern int (*display_input_waiting_hook)();
// Frees the image and puts the globals above back to their first values.
void display_reset_display();

// A new blank image for a screen of this size, replacing the old one.
void display_initialize_display(int width, int height);
// Marks every row of the image blank without touching the terminal.
void display_clear_display(DISPLAY_LINE **display);
// Redraws the marked windows from first down the chain, then the echo area.
void display_update_display(WINDOW *first);
// Redraws one window and its mode line.
void display_update_one_window(WINDOW *win);
// Clears the terminal and draws every window and the echo area again, as
// after something other than the display wrote on the screen.
void display_redraw_screen();
// Moves rows start to end-1 by amount rows (down when positive), on the
// terminal and in the image; nothing while input waits or when the terminal
// cannot move rows.
void display_scroll_display(int start, int end, int amount);
// After a new layout of win with the same top line, moves the rows whose
// text lines kept their start instead of drawing them again.
void display_scroll_line_starts(WINDOW *win, window_index old_pagetop, char **old_starts,
                                window_index old_count);
// Puts the terminal's cursor on point.
void display_cursor_at_point(WINDOW *win);

// The one way to change a window's top line, clamped to the node's lines.
// Point that would leave the window goes to the start of the new top line;
// the rows that stay in view are moved on the terminal when that saves
// drawing.
void set_window_pagetop(WINDOW *window, window_index desired_top);
// Flips the window between wrapping and cutting long lines and lays its
// node out again; with the same top line, the rows that kept their text
// move on the terminal instead of being drawn again.
void window_toggle_wrap(WINDOW *win);
