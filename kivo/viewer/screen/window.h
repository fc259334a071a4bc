// Windows on the screen: the chain of windows above the echo area, how
// they share the rows, which line each shows first and its mode line; where
// each line of a window's node starts and which text offset each column of
// point's line shows.
#pragma once

#include <cstddef>

#include "display-layout.h"
#include "nodes.h"
#include "window-index.h"

// Every offset into a node's text is a window_index.
static_assert(sizeof(window_index) >= sizeof(NODE::nodelen));

// The text offsets shown in the columns of one screen line: a character of
// n columns fills n consecutive slots, one of no columns none.
struct LINE_MAP {
  NODE *node = nullptr;    // the node the map was built for
  window_index nline = 0;  // the physical line it describes
  window_index size = 0;   // slots allocated
  window_index used = 0;   // slots filled: the columns of the line
  window_index *map = nullptr;
};

enum : int {
  WF_REDRAW = 0x01,
  WF_PERMANENT = 0x02,
  WF_VISIBLE = 0x04,
  WF_NO_MODELINE = 0x08,
  WF_TRUNCATE = 0x10,
  WF_TEMPORARY = 0x40,
};

// A key map: what each byte typed in a window runs; defined by the key
// maps. The first window takes the document-window map and the echo area
// its own when they are made; a window split off takes the map of the window
// it came from.
struct KEYMAP_ENTRY;
using Keymap = KEYMAP_ENTRY *;
// The two root maps, for document windows and for the echo area, which the
// key maps build (kivomap.h); null until they do.
extern Keymap kivo_keymap;
extern Keymap echo_area_keymap;

struct WINDOW {
  WINDOW *next = nullptr, *prev = nullptr;
  int width = 0;
  int height = 0;  // rows of text, the mode line not counted
  int first_row = 0;
  window_index goal_column = -1;  // a column of the line map; -1: none
  Keymap keymap = nullptr;
  NODE *node = nullptr;        // not owned
  window_index pagetop = 0;    // physical line shown in the first row
  window_index point = 0;      // offset into the node's text
  LINE_MAP line_map;
  char *modeline = nullptr;  // width columns of text, owned
  char **line_starts = nullptr;  // NULL after the last line
  window_index line_count = 0;
  window_index *log_line_no = nullptr;  // logical line of each physical line
  int flags = 0;

 private:
  // Made and freed by these two alone.
  friend WINDOW *new_window();
  friend void free_window(WINDOW *win);
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

// A window position saved by incremental search; the window functions copy
// the first three fields.
struct SEARCH_STATE {
  NODE *node = nullptr;
  window_index pagetop = 0;
  window_index point = 0;
  int search_index = 0;  // length of the search string
  int direction = 1;     // 1 forward, -1 backward
  int failing = 0;
};

// The text windows from the top; the echo area is not among them.
extern WINDOW *windows;
extern WINDOW *active_window;
// Holds only the screen's width and height (0 while it is too small).
extern WINDOW *the_screen;
// The one row at the bottom of the screen.
extern WINDOW *the_echo_area;
// Told of each window that a change of screen size deletes.
extern void (*window_deletion_notifier)(WINDOW *win);
// Lines to scroll when point leaves a window ("scroll-step").
extern int window_scroll_step;
// Frees every window, the echo area and the screen, and puts the globals
// above back as they were before window_initialize_windows.
void window_reset_windows();

// Window records. A new window has every field at its default and is in no
// chain; freeing one (null too) releases what it owns, not its node.
WINDOW *new_window();
void free_window(WINDOW *win);

// The window layout. Rows count from 0 at the top; each window's mode line
// is the row below its text, and the windows cover every row down to the
// echo area.
//
// Makes the screen, the echo area and the first window (which shows no
// node yet) for a screen of this size, with the root key maps as they stand.
void window_initialize_windows(int width, int height);
// Adapts the windows to a new screen size, deleting windows from the top
// (those marked WF_TEMPORARY first) while each would get 3 rows or fewer.
// Below 4 rows every window gets 0 rows.
void window_new_screen_size(int width, int height);
// Splits the active window, which keeps the upper half and stays active; the
// new window below shows node (null: the active window's node). Null when
// the active window has fewer than 6 rows.
WINDOW *window_make_window(NODE *node);
// The same for WINDOW, whether active or not; the active window stays so.
WINDOW *window_split_off(WINDOW *window, NODE *node);
// Removes win (never the only one or a permanent one); the active window
// next to it, else its successor, else its predecessor takes its rows.
void window_delete_window(WINDOW *win);
// Grows win by amount rows (shrinks for a negative amount) at the cost of
// its neighbours; refused when a grow would leave a neighbour fewer than 3
// rows or a shrink win fewer than 2.
void window_change_window_height(WINDOW *win, int amount);
enum : int { TILE_SKIP_INTERNAL = 0, TILE_ALL = 1 };
// Equal heights for all windows, or for those not showing reader-made nodes.
void window_tile_windows(int style);
// The bottom window of the chain.
WINDOW *window_last_in_chain();
// Whether win is one of the chain's windows (null and the echo area are
// not).
bool window_in_chain(const WINDOW *win);
// The first window of the chain with the most rows, or null when none has
// any.
WINDOW *tallest_window();
void window_mark_chain(WINDOW *first, int bits);
void window_unmark_chain(WINDOW *first, int bits);

// What a window shows.
//
// Shows node (or nothing) from its display position.
void window_set_node_of_window(WINDOW *win, NODE *node);
// Moves the top line, by scroll-step lines or centring, so that point's line
// is shown.
void window_adjust_pagetop(WINDOW *win);
// Point to the start of the top line, when the node has that line.
void window_point_to_top_line(WINDOW *win);
// Top line at percent % of the lines, point at its start.
void window_goto_percentage(WINDOW *win, int percent);
// -1 without a node, else the goal column, else the cursor column.
window_index window_get_goal_column(WINDOW *win);
// Column of point on its line; point moves to the first byte of the
// character shown in that column.
window_index window_get_cursor_column(WINDOW *win);
// Bytes from the start of point's line to the character shown at column
// (the last one for a column past the line's end).
window_index window_chars_to_goal(WINDOW *win, window_index column);
void window_get_state(WINDOW *win, SEARCH_STATE *state);
// Shows the state's node when it is not the window's, then its top line
// and point as they stand.
void window_set_state(WINDOW *win, SEARCH_STATE *state);
// The first window showing the reader-made node of that name, or null.
WINDOW *get_internal_kivo_window(const char *name);
// The first window showing this very node record, or null.
WINDOW *get_window_of_node(NODE *node);

// Reader-made nodes: no file (the empty name), a borrowed node name, and
// NF_INTERNAL. A null node is left alone.
void name_internal_node(NODE *node, char *name);
bool internal_kivo_node_p(const NODE *node);

// Rebuilds the mode line: node, file, lines and where the window stands.
void window_make_modeline(WINDOW *win);

// The layout of win's node from start (display-layout.h), at the window's
// width and with its WF_TRUNCATE, as the window stands on the screen.
window_index process_node_text(WINDOW *win, char *start, int do_tags, layout_line_callback fun,
                               void *closure);
window_index process_node_text_starts(WINDOW *win, char *start, layout_line_callback fun,
                                      void *closure);
window_index process_node_text_by_character(WINDOW *win, char *start, int do_tags,
                                            layout_line_callback fun, void *closure);

// Line starts: where each physical line of the node starts and which
// logical line it belongs to. The first expects the arrays freed, the
// second frees them.
void calculate_line_starts(WINDOW *win);
void recalculate_line_starts(WINDOW *win);
// The first physical line from index ln on whose logical number is at
// least ln; line_count when none is, 0 when ln is past line_count.
window_index window_log_to_phys_line(WINDOW *win, window_index ln);
// 1 + the newlines of the node's text; 0 without a node.
window_index window_physical_lines(NODE *node);
// Index of the physical line that holds point.
window_index window_line_of_point(WINDOW *win);

// The line map of point's line, rebuilt only when point left the line it
// describes.
void window_line_map_init(WINDOW *win);
void window_compute_line_map(WINDOW *win);
// Receives each character that window_scan_line walks: its text offset and
// columns.
using window_column_callback = void (*)(void *closure, window_index offset, window_index columns);
// Walks physical line `line`: to the next line's start, or with phys to the
// end of the logical line (after its newline). Returns the offset reached.
window_index window_scan_line(WINDOW *win, window_index line, int phys,
                              window_column_callback fun, void *closure);
// Offset of the newline that ends point's logical line (of the last
// character when the text ends without one); 0 without a node.
window_index window_end_of_line(WINDOW *win);
// Column of offset on point's line; *np (when given) gets the offset of the
// first byte of the character shown there.
window_index window_point_to_column(WINDOW *win, window_index offset, window_index *np);
