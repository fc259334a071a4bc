/*
 * Runs the reading of one line in the echo area, with the prompt, the typed text and point kept in
 * one fixed buffer that is also the contents of the node on display. A read sets up the line,
 * notes the window it came from, hands control to the dispatch hook, then puts that window back
 * and copies the answer out. This state is global, so a read begun inside another first saves it
 * on a stack and restores it at the end. Messages borrow the space behind the typed text. Window
 * deletions and node releases are reported here, so that current and saved reads drop their
 * pointers.
 */
#include "echo-area-read.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "display.h"
#include "i18n.h"
#include "invariant.h"
#include "lasting.h"
#include "mbstring.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "window.h"
#include "xalloc.h"

int quit_kivo_immediately = 0;
// Set by ea_abort on an empty line and cleared by echo_area_after_read, which returns null for it.
int kivo_aborted_echo_area = 0;
// While this is nonzero, a kill joins the current ring entry instead of taking a new one;
// ea_kill_text raises it.
int echo_area_last_command_was_kill = 0;

// Holds the prompt up to input_line_beg and the typed text up to input_line_end, then a newline
// and blanks. No null ends the text, so it has to be copied out by range.
char input_line[input_line_size];
const char *input_line_prompt = nullptr;
// Byte offsets into input_line, in the order beg, point, end, with end at most input_line_max_end;
// echo_area_prep_read checks this.
int input_line_beg = 0, input_line_point = 0, input_line_end = 0;
NODE input_line_node;

REFERENCE **echo_area_completion_items = nullptr;
int echo_area_must_complete_p = 0;
WINDOW *echo_area_completions_window = nullptr;
char compwin_name[] = "*Completions*";

WINDOW *calling_window = nullptr;
// Null once the node has been released; the window is then left with whatever it shows.
NODE *calling_window_node = nullptr;
window_index calling_window_point = 0;
window_index calling_window_pagetop = 0;

namespace {

void read_no_keys() {}

// A read saved while a nested one runs.
struct PUSHED_EA {
  std::array<char, input_line_size> line;
  const char *prompt;
  REFERENCE **comp_items;
  int point, beg, end;
  int must_complete;
  NODE node;
  WINDOW *compwin;
  // The outer read's calling window, which the inner read replaces.
  WINDOW *caller;
  NODE *caller_node;
  window_index caller_point, caller_pagetop;
};

// The saved reads, the innermost last, growing by 4.
growable_array<PUSHED_EA *, entries_deleted> &pushed_echo_areas =
    lasting<growable_array<PUSHED_EA *, entries_deleted>>(4);

// How long a message stays beside the line when no key arrives.
constexpr long INFORM_MICROSECONDS = 2000000;

void blank_from(int from)
{
  memset(input_line + from, ' ', static_cast<size_t>(input_line_size - 1 - from));
  input_line[input_line_size - 1] = '\n';
}

// The echo area shows the line as it stands: laid out again, since the
// text changed under it, and scrolled to the row that holds point.
void draw_input_line()
{
  recalculate_line_starts(the_echo_area);
  the_echo_area->point = input_line_point;
  window_adjust_pagetop(the_echo_area);
  display_update_one_window(the_echo_area);
  display_cursor_at_point(active_window);
}

// A window to stand in for a calling window about to be deleted: the
// active one, else the first, never DELETED and, while any other is left,
// never one that shows the completion list, whose node a read puts back.
WINDOW *replacement_for(WINDOW *deleted)
{
  WINDOW *fallback = nullptr;
  auto fits = [&](WINDOW *win) {
    if (!win || win == deleted || win == the_echo_area)
      return false;
    // Noted before the test for a completion list, so a list window is returned just when no other
    // candidate turns up.
    if (!fallback)
      fallback = win;
    return !completions_window_p(win);
  };
  if (fits(active_window))
    return active_window;
  for (WINDOW *win = windows; win; win = win->next)
    if (fits(win))
      return win;
  return fallback;
}

}  // namespace

// Until another function is put here, a read returns at once with an empty answer.
void (*kivo_read_and_dispatch_hook)() = read_no_keys;

void echo_area_read_reset()
{
  pushed_echo_areas.reset();
  echo_area_is_active = 0;
  quit_kivo_immediately = 0;
  kivo_aborted_echo_area = 0;
  echo_area_last_command_was_kill = 0;
  initialize_input_line(nullptr);
  input_line_node = NODE{};
  calling_window = nullptr;
  calling_window_node = nullptr;
  calling_window_point = calling_window_pagetop = 0;
  echo_area_completion_items = nullptr;
  echo_area_must_complete_p = 0;
  echo_area_completions_window = nullptr;
}

// Called before a read changes anything, so a refused one leaves the read in progress as it was.
bool echo_area_read_refused()
{
  if (echo_area_is_active < max_nested_reads)
    return false;
  kivo_error("%s", _("Too many prompts in progress."));
  return true;
}

owned_cstring kivo_read_in_echo_area(WINDOW *window, const char *prompt)
{
  if (echo_area_read_refused())
    return nullptr;
  // The outer read's line must be saved before the next step overwrites it.
  if (echo_area_is_active)
    push_echo_area();
  initialize_input_line(prompt);
  echo_area_initialize_node();
  remember_calling_window(window);
  echo_area_enter_read();
  kivo_read_and_dispatch_hook();
  echo_area_leave_read();
  // The answer is copied before the pop, which puts the outer read's text into the same buffer.
  owned_cstring result = echo_area_after_read();
  if (echo_area_is_active)
    pop_echo_area();
  return result;
}

void initialize_input_line(const char *prompt)
{
  input_line_prompt = prompt;
  size_t length = prompt ? strlen(prompt) : 0;
  // A long prompt is cut so that input_line_answer_room bytes remain for the answer.
  length = mbs_cut_length(prompt, length, input_line_max_end - input_line_answer_room);
  // A null prompt has length 0 and must not be handed to memcpy.
  if (length)
    memcpy(input_line, prompt, length);
  input_line_beg = input_line_point = input_line_end = static_cast<int>(length);
  blank_from(input_line_end);
}

void echo_area_initialize_node()
{
  // Wipes whatever stood behind the typed text, such as a message, without touching the text.
  blank_from(input_line_end);
  input_line_node.contents = input_line;
  input_line_node.nodelen = input_line_size - 1;
  window_set_node_of_window(the_echo_area, &input_line_node);
  input_line[input_line_end] = '\n';
}

void echo_area_prep_read()
{
  CHECK_INVARIANT(0 <= input_line_beg && input_line_beg <= input_line_point &&
                  input_line_point <= input_line_end && input_line_end <= input_line_max_end);
  // A message may have given the echo area another node since the last key.
  if (the_echo_area->node != &input_line_node)
    echo_area_initialize_node();
  // Needed before each drawing, since echo_area_remove_text leaves a blank at the new end.
  input_line[input_line_end] = '\n';
  draw_input_line();
}

void echo_area_enter_read()
{
  echo_area_is_active++;
  active_window = the_echo_area;
}

void echo_area_leave_read()
{
  echo_area_is_active--;
  // The calling window is null if it was deleted with no other window to take its place.
  active_window = calling_window ? calling_window : windows;
  // Relies on this read's calling window, so a nested read must not be popped before this.
  restore_calling_window();
  display_cursor_at_point(active_window);
}

owned_cstring echo_area_after_read()
{
  if (kivo_aborted_echo_area) {
    // Cleared as it is consumed, so that the abort does not carry over to the next read.
    kivo_aborted_echo_area = 0;
    return nullptr;
  }
  return owned_cstring(echo_area_copy_text(input_line_beg, input_line_end));
}

int completions_window_p(WINDOW *window)
{
  // The name alone is not enough: a node that is not internal but bears the same name is not taken
  // for the list.
  return window && internal_kivo_node_p(window->node) && window->node->nodename &&
         strcmp(window->node->nodename, compwin_name) == 0;
}

char *echo_area_copy_text(int from, int to)
{
  // FROM must not exceed TO, or the unsigned length would wrap to a huge value. The copy is the
  // caller's to free.
  size_t length = static_cast<size_t>(to - from);
  char *copy = static_cast<char *>(xmalloc(length + 1));
  memcpy(copy, input_line + from, length);
  copy[length] = '\0';
  return copy;
}

void remember_calling_window(WINDOW *window)
{
  // A read begun from the completion list keeps the calling window remembered before, so that
  // leaving does not return to the list. When the list fills the sole window, there is nothing
  // else to remember. WINDOW must not be null.
  if (completions_window_p(window) && !(window == windows && !window->next))
    return;
  calling_window = window;
  calling_window_node = window->node;
  calling_window_point = window->point;
  calling_window_pagetop = window->pagetop;
}

// Undoes a completion list in one of two ways: a list shown in the calling window gives way to the
// node remembered, and a list in a window of its own is deleted.
void restore_calling_window()
{
  WINDOW *list_window = nullptr;
  for (WINDOW *win = windows; win; win = win->next) {
    if (!completions_window_p(win))
      continue;
    if (win == calling_window) {
      // The list was put into the calling window itself. When its own node
      // has gone from every history since, the window shows what its
      // history gave it instead.
      if (calling_window_node) {
        window_set_node_of_window(win, calling_window_node);
        win->point = calling_window_point;
        win->pagetop = calling_window_pagetop;
      }
      // Forgets a list window met earlier in the chain, so that none is deleted below.
      list_window = nullptr;
      break;
    }
    list_window = win;
  }
  // The last remaining window is kept, and so is a list that a saved read still has on display.
  if (!list_window || (list_window == windows && !list_window->next) ||
      echo_area_stack_contains_completions_p())
    return;

  // The window below takes the list's rows; the rows it showed move up on
  // the terminal rather than being drawn again.
  WINDOW *below = list_window->next;
  // Taken before the deletion, which changes the layout, because the scroll has to name the rows
  // where the text still stands on the terminal.
  int start = below ? below->first_row : 0;
  int end = below ? below->first_row + below->height : 0;
  window_index pagetop = below ? below->pagetop : 0;
  int list_height = list_window->height;
  kivo_delete_window_internal(list_window);
  if (below) {
    // A negative amount moves rows up: after a list 5 rows high the shift is -6.
    display_scroll_display(start, end, -(list_height + 1));
    // Keeps the window below starting at the same line of its text in spite of its new height.
    below->pagetop = pagetop;
    display_update_display(windows);
  }
}

void push_echo_area()
{
  auto *pushed = new PUSHED_EA{
      {},
      input_line_prompt,
      echo_area_completion_items,
      input_line_point,
      input_line_beg,
      input_line_end,
      echo_area_must_complete_p,
      input_line_node,
      echo_area_completions_window,
      calling_window,
      calling_window_node,
      calling_window_point,
      calling_window_pagetop,
  };
  memcpy(pushed->line.data(), input_line, input_line_size);
  pushed_echo_areas.push_back(pushed);
  // A plain read nested in a completing one must not offer the outer read's items. A completing
  // one sets its own after this.
  echo_area_completion_items = nullptr;
}

void pop_echo_area()
{
  CHECK_INVARIANT(!pushed_echo_areas.empty());
  const PUSHED_EA *pushed = pushed_echo_areas.back();
  memcpy(input_line, pushed->line.data(), input_line_size);
  input_line_prompt = pushed->prompt;
  echo_area_completion_items = pushed->comp_items;
  input_line_point = pushed->point;
  input_line_beg = pushed->beg;
  input_line_end = pushed->end;
  echo_area_must_complete_p = pushed->must_complete;
  // The contents of this node point to input_line itself, so it shows the text copied back above.
  input_line_node = pushed->node;
  // The list's window may have been deleted during the inner read, so it is looked up among the
  // existing windows first.
  echo_area_completions_window = window_in_chain(pushed->compwin) ? pushed->compwin : nullptr;
  calling_window = pushed->caller;
  calling_window_node = pushed->caller_node;
  calling_window_point = pushed->caller_point;
  calling_window_pagetop = pushed->caller_pagetop;
  // Comes last because it deletes the record that pushed points to.
  pushed_echo_areas.pop_back();
}

int echo_area_stack_contains_completions_p()
{
  for (const PUSHED_EA *pushed : pushed_echo_areas)
    if (pushed->compwin)
      return 1;
  return 0;
}

// Closes the gap and blanks the bytes freed at the end: removing 1 to 3 from "abcdef", with the
// text starting at 0, leaves "adef" and two blanks. Point is not adjusted, so callers move it when
// it lay beyond FROM.
void echo_area_remove_text(int from, int to)
{
  CHECK_INVARIANT(input_line_beg <= from && from <= to && to <= input_line_end);
  int removed = to - from;
  memmove(input_line + from, input_line + to, static_cast<size_t>(input_line_end - to));
  input_line_end -= removed;
  memset(input_line + input_line_end, ' ', static_cast<size_t>(removed));
}

void inform_in_echo_area(const char *message)
{
  // Room for the separator and the brackets after the line, with the
  // newline that ends them; a line so full that not even they fit shows
  // what does.
  const char *separator = echo_area_is_active ? " " : "";
  size_t length = strcspn(message, "\n");
  // The 2 stands for the brackets. The result is negative on a nearly full line, hence the lower
  // bound of 0 below.
  int room = input_line_max_end - 2 - static_cast<int>(strlen(separator)) - input_line_end;
  length = mbs_cut_length(message, length, static_cast<size_t>(std::max(room, 0)));
  std::string shown = std::string(separator) + "[" + std::string(message, length) + "]";
  shown.resize(std::min(shown.size(), static_cast<size_t>(input_line_max_end - input_line_end)));

  echo_area_initialize_node();
  // input_line_end does not move, so the message is no part of the answer. During a read, with the
  // end at 20, "Not complete" fills 20 to 34 as 15 bytes with blank and brackets, and the newline
  // goes to 35.
  memcpy(input_line + input_line_end, shown.data(), shown.size());
  input_line[input_line_end + shown.size()] = '\n';
  draw_input_line();

  // Waits until a key arrives or the time runs out; with input already waiting, the message goes
  // at once.
  if (!kivo_input_pending_p() && !kivo_any_buffered_input_p())
    kivo_wait_for_input(INFORM_MICROSECONDS);
  echo_area_initialize_node();
}

void echo_area_inform_of_released_node(const NODE *node)
{
  // With a null node, restore_calling_window leaves the window's contents alone instead of setting
  // a node that no longer exists.
  if (calling_window_node == node)
    calling_window_node = nullptr;
  for (PUSHED_EA *pushed : pushed_echo_areas)
    if (pushed->caller_node == node)
      pushed->caller_node = nullptr;
}

void echo_area_inform_of_deleted_window(WINDOW *window)
{
  if (window == calling_window) {
    // Node and position are taken over together with the window, so leaving the read puts the
    // replacement back as it is now, not with the deleted window's node.
    WINDOW *heir = replacement_for(window);
    calling_window = heir;
    calling_window_node = heir ? heir->node : nullptr;
    calling_window_point = heir ? heir->point : 0;
    calling_window_pagetop = heir ? heir->pagetop : 0;
  }
  if (window == echo_area_completions_window)
    echo_area_completions_window = nullptr;
  // Saved reads need the same care, since a later pop would otherwise bring back a pointer to the
  // deleted window.
  for (PUSHED_EA *pushed : pushed_echo_areas) {
    if (pushed->compwin == window)
      pushed->compwin = nullptr;
    if (pushed->caller == window) {
      WINDOW *heir = replacement_for(window);
      pushed->caller = heir;
      pushed->caller_node = heir ? heir->node : nullptr;
      pushed->caller_point = heir ? heir->point : 0;
      pushed->caller_pagetop = heir ? heir->pagetop : 0;
    }
  }
}
