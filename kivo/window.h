// Windows on the screen: the window record, and where each line of a
// window's node starts and which text offset each column of point's line
// shows.
#pragma once

#include <cstddef>

#include "nodes.h"

// The text offsets shown in the columns of one screen line: a character of
// n columns fills n consecutive slots, one of no columns none.
struct LINE_MAP {
  NODE *node = nullptr;  // the node the map was built for
  unsigned nline = 0;    // the physical line it describes
  unsigned size = 0;     // slots allocated
  unsigned used = 0;     // slots filled: the columns of the line
  long *map = nullptr;
};

enum : int {
  WF_REDRAW = 0x01,
  WF_PERMANENT = 0x02,
  WF_VISIBLE = 0x04,
  WF_NO_MODELINE = 0x08,
  WF_TRUNCATE = 0x10,
  WF_TEMPORARY = 0x40,
};

struct WINDOW {
  WINDOW *next = nullptr, *prev = nullptr;
  int width = 0;
  int height = 0;  // rows of text, the mode line not counted
  int first_row = 0;
  int goal_column = -1;
  NODE *node = nullptr;  // not owned
  int pagetop = 0;       // physical line shown in the first row
  long point = 0;        // offset into the node's text
  LINE_MAP line_map;
  char *modeline = nullptr;
  char **line_starts = nullptr;  // NULL after the last line
  long line_count = 0;
  int *log_line_no = nullptr;  // logical line of each physical line
  int flags = 0;
};

// Line starts: where each physical line of the node starts and which
// logical line it belongs to. The first expects the arrays freed, the
// second frees them.
void calculate_line_starts(WINDOW *win);
void recalculate_line_starts(WINDOW *win);
// The first physical line from index ln on whose logical number is at
// least ln; line_count when none is, 0 when ln is past line_count.
unsigned window_log_to_phys_line(WINDOW *win, long ln);
// 1 + the newlines of the node's text; 0 without a node.
int window_physical_lines(NODE *node);
// Index of the physical line that holds point.
int window_line_of_point(WINDOW *win);

// The line map of point's line, rebuilt only when point left the line it
// describes.
void window_line_map_init(WINDOW *win);
void window_compute_line_map(WINDOW *win);
// Receives each character that window_scan_line walks: its text offset and
// columns.
using window_column_callback = void (*)(void *closure, long offset, int columns);
// Walks physical line `line`: to the next line's start, or with phys to the
// end of the logical line (after its newline). Returns the offset reached.
long window_scan_line(WINDOW *win, int line, int phys, window_column_callback fun, void *closure);
// Offset of the newline that ends point's logical line (of the last
// character when the text ends without one); 0 without a node.
long window_end_of_line(WINDOW *win);
// Column of offset on point's line; *np (when given) gets the offset of the
// first byte of the character shown there.
int window_point_to_column(WINDOW *win, long offset, long *np);
