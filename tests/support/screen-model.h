// An in-memory screen of fixed size behind the terminal driver's hooks:
// whatever the reader draws lands in a grid of cells that tests read back.
#pragma once

#include <string>
#include <vector>

struct screen_cell {
  std::string text = " ";  // the bytes of the one character shown
  bool inverse = false;
};

class screen_model {
public:
  // Installs the hooks and makes the driver report this size; only one
  // model may exist at a time. Without scrolling the driver never asks to
  // move rows, as on a terminal without line insert and delete.
  screen_model(int width, int height, bool can_scroll = true);
  // Removes the hooks and puts back the driver settings it changed.
  ~screen_model();
  screen_model(const screen_model &) = delete;
  screen_model &operator=(const screen_model &) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The characters of row y, trailing blanks dropped.
  std::string row(int y) const;
  // Every row joined by newlines, trailing empty rows dropped.
  std::string text() const;
  const screen_cell &cell(int x, int y) const { return rows_[y][x]; }
  bool inverse(int x, int y) const { return rows_[y][x].inverse; }
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  int bells() const { return bells_; }
  // Inside a stretch of raw mode: after a prep and before its unprep.
  bool prepared() const { return prepared_; }
  // A new size, blank, as after the terminal window was resized; the driver
  // reports it the next time it reads the screen size.
  void resize(int width, int height);

private:
  friend struct screen_model_hooks;
  void put(const char *bytes, size_t length);
  void blank_from(int x, int y);
  void delete_lines(int start, int count);
  void insert_lines(int start, int count);
  void scroll(int start, int end, int amount);

  int width_, height_;
  bool can_scroll_;
  std::vector<std::vector<screen_cell>> rows_;
  int cursor_x_ = 0, cursor_y_ = 0;
  bool inverse_ = false;
  int bells_ = 0;
  bool prepared_ = false;
  int saved_width_, saved_height_, saved_can_scroll_, saved_dumb_;
};
