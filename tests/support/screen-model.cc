/*
 * Turns the terminal driver's output calls into changes to a grid of cells. The constructor points
 * the driver's hooks at static functions, which pass their calls to the one live model through a
 * shared pointer; the destructor resets the hooks and restores the settings saved at the start.
 * Text goes in at the cursor through put, while clearing and scrolling replace cells or whole
 * rows. Every change leaves height_ rows of width_ cells, which the reading methods index without
 * checking.
 */
#include "screen-model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "mbchar.h"
#include "terminal.h"

// The hooks are plain function pointers and carry no object, so these functions find the model
// through current.
struct screen_model_hooks {
  static screen_model *current;

  static void install()
  {
    terminal_goto_xy_hook = goto_xy;
    terminal_put_text_hook = put_text;
    terminal_write_chars_hook = write_chars;
    terminal_clear_to_eol_hook = clear_to_eol;
    terminal_clear_screen_hook = clear_screen;
    terminal_up_line_hook = up_line;
    terminal_down_line_hook = down_line;
    terminal_begin_inverse_hook = begin_inverse;
    terminal_end_inverse_hook = end_inverse;
    terminal_ring_bell_hook = ring_bell;
    terminal_scroll_terminal_hook = scroll_terminal;
    terminal_new_terminal_hook = initialize;
    terminal_get_screen_size_hook = get_screen_size;
    terminal_initialize_terminal_hook = initialize;
    terminal_prep_terminal_hook = prep;
    terminal_unprep_terminal_hook = unprep;
  }

  static void goto_xy(int x, int y)
  {
    current->cursor_x_ = x;
    current->cursor_y_ = y;
  }
  static void put_text(const char *string) { current->put(string, strlen(string)); }
  static void write_chars(const char *string, int length)
  {
    // A negative length would become a huge size_t in put.
    if (length > 0)
      current->put(string, length);
  }
  // After a full row the cursor stands at width_, one past the last cell, and nothing is cleared.
  static void clear_to_eol() { current->blank_from(current->cursor_x_, current->cursor_y_); }
  static void clear_screen()
  {
    for (int y = 0; y < current->height_; y++)
      current->blank_from(0, y);
    goto_xy(0, 0);
  }
  static void up_line()
  {
    // The cursor stops at the top row, as it does at the bottom one in down_line; neither scrolls.
    if (current->cursor_y_ > 0)
      current->cursor_y_--;
  }
  static void down_line()
  {
    if (current->cursor_y_ < current->height_ - 1)
      current->cursor_y_++;
  }
  static void begin_inverse() { current->inverse_ = true; }
  static void end_inverse() { current->inverse_ = false; }
  static void ring_bell() { current->bells_++; }
  static void scroll_terminal(int start, int end, int amount) { current->scroll(start, end, amount); }
  static void initialize(const char *)
  {
    terminal_can_scroll = current->can_scroll_;
    get_screen_size();
  }
  static void get_screen_size()
  {
    screenwidth = current->width_;
    screenheight = current->height_;
  }
  static void prep() { current->prepared_ = true; }
  static void unprep() { current->prepared_ = false; }
};

screen_model *screen_model_hooks::current = nullptr;

// The initializers read the driver's settings before the body overwrites them, so the destructor
// has the earlier values to put back.
screen_model::screen_model(int width, int height, bool can_scroll)
    : width_(width), height_(height), can_scroll_(can_scroll),
      rows_(height, std::vector<screen_cell>(width)),
      saved_width_(screenwidth), saved_height_(screenheight),
      saved_can_scroll_(terminal_can_scroll), saved_dumb_(terminal_is_dumb_p)
{
  if (screen_model_hooks::current) {
    fprintf(stderr, "screen_model: only one may exist at a time\n");
    abort();
  }
  screen_model_hooks::current = this;
  screen_model_hooks::install();
  screenwidth = width;
  screenheight = height;
  terminal_can_scroll = can_scroll;
  terminal_is_dumb_p = 0;
}

screen_model::~screen_model()
{
  // The hooks go first: with current null, a call through one of them would dereference a null
  // pointer.
  terminal_reset_hooks();
  screen_model_hooks::current = nullptr;
  screenwidth = saved_width_;
  screenheight = saved_height_;
  terminal_can_scroll = saved_can_scroll_;
  terminal_is_dumb_p = saved_dumb_;
}

std::string screen_model::row(int y) const
{
  std::string text;
  // The second cell of a wide character adds nothing, so an offset in the result can be less than
  // the screen column.
  for (const screen_cell &cell : rows_[y])
    text += cell.text;
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string screen_model::text() const
{
  std::string all;
  for (int y = 0; y < height_; y++)
    all += row(y) + '\n';
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

void screen_model::resize(int width, int height)
{
  width_ = width;
  height_ = height;
  rows_.assign(height, std::vector<screen_cell>(width));
  cursor_x_ = cursor_y_ = 0;
}

// One cell per character of the current locale; a colour escape takes none.
// What falls outside the screen is lost.
void screen_model::put(const char *bytes, size_t length)
{
  mbi_iterator_t iter;
  for (mbi_init(iter, bytes, length); mbi_avail(iter); mbi_advance(iter)) {
    const mbchar_t &ch = iter.cur;
    const char *at = ch.ptr;
    size_t left = bytes + length - at;
    // A colour escape changes no cell.
    if (*at == '\033' && left >= 3 && at[1] == '[') {
      size_t params = 0;
      while (2 + params < left && ((at[2 + params] >= '0' && at[2 + params] <= '9') || at[2 + params] == ';'))
        params++;
      if (2 + params < left && at[2 + params] == 'm') {
        // Makes the iterator step over the whole escape: for ESC [ 1 m params is 1 and 4 bytes are
        // skipped. One that is cut short or ends in another letter is drawn as ordinary
        // characters.
        iter.cur.bytes = 3 + params;
        continue;
      }
    }
    // As a terminal has it: a wide character fills two cells, the second
    // left empty, and a combining mark joins the cell before it.
    int columns = ch.wc_valid && static_cast<unsigned char>(*at) >= 0x80 ? wcwidth(ch.wc) : 1;
    // wcwidth gives -1 for a character that cannot be printed; it takes one column, as ASCII and
    // invalid bytes do.
    if (columns < 0)
      columns = 1;
    bool on_screen = cursor_y_ >= 0 && cursor_y_ < height_ && cursor_x_ >= 0;
    if (columns == 0) {
      // Column width_ is allowed so that a mark can still join the last cell of a full row.
      if (on_screen && cursor_x_ > 0 && cursor_x_ <= width_)
        rows_[cursor_y_][cursor_x_ - 1].text.append(at, ch.bytes);
      continue;
    }
    if (on_screen && cursor_x_ < width_)
      rows_[cursor_y_][cursor_x_] = screen_cell{std::string(at, ch.bytes), inverse_};
    cursor_x_++;
    if (columns == 2) {
      if (on_screen && cursor_x_ < width_)
        rows_[cursor_y_][cursor_x_] = screen_cell{"", inverse_};
      cursor_x_++;
    }
  }
  // The cursor runs on while characters past the edge are dropped: 85 of them from column 0 on a
  // screen of 80 leave it at 80.
  cursor_x_ = std::min(cursor_x_, width_);
}

void screen_model::blank_from(int x, int y)
{
  if (y < 0 || y >= height_)
    return;
  for (int column = std::max(x, 0); column < width_; column++)
    rows_[y][column] = screen_cell{};
}

void screen_model::delete_lines(int start, int count)
{
  start = std::clamp(start, 0, height_);
  // Keeps the erased range inside the grid; as many blank rows are then added at the bottom, so
  // the height stays the same.
  count = std::min(count, height_ - start);
  rows_.erase(rows_.begin() + start, rows_.begin() + start + count);
  rows_.insert(rows_.end(), count, std::vector<screen_cell>(width_));
  cursor_x_ = 0;
  cursor_y_ = start;
}

void screen_model::insert_lines(int start, int count)
{
  start = std::clamp(start, 0, height_);
  count = std::min(count, height_ - start);
  rows_.insert(rows_.begin() + start, count, std::vector<screen_cell>(width_));
  // Drops the rows that the new ones pushed past the bottom.
  rows_.resize(height_);
  cursor_x_ = 0;
  cursor_y_ = start;
}

// Moves rows the way the driver does on a real terminal: by deleting and
// inserting lines, so rows below the block are left where they were.
void screen_model::scroll(int start, int end, int amount)
{
  // Deleting first makes room, so the insertion pushes nothing off the bottom. With 5, 10, 2, rows
  // 10 and 11 go, then two blank rows at 5 push the old rows 5 to 9 down to 7 to 11 and those
  // below back into place.
  if (amount > 0) {
    delete_lines(end, amount);
    insert_lines(start, amount);
  } else if (amount < 0) {
    // With 7, 12, -2, rows 5 and 6 go, the old rows 7 to 11 become 5 to 9, and blank rows fill 10
    // and 11.
    delete_lines(start + amount, -amount);
    insert_lines(end + amount, -amount);
  }
}
