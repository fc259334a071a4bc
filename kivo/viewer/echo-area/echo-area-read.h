// Reading a line in the echo area. Every question the reader asks is
// answered there: the prompt and the typed text share one line, the command
// loop runs again with the echo area as the active window so that each key
// runs an editing command (echo-area-edit.h), and the read returns what was
// typed. Reads nest: one started during another saves the outer line and
// puts it back when it returns. While a line is read, messages appear beside
// it in brackets for a moment instead of in its place.
#pragma once

#include "doc.h"
#include "echo-area.h"
#include "kivo-utils.h"
#include "nodes.h"
#include "owned.h"
#include "session-dispatch.h"
#include "window-index.h"

struct WINDOW;

// Reads a line on behalf of WINDOW: the text typed, owned by the caller, ""
// for an empty line, null when the user aborted. PROMPT is borrowed until
// the read returns; one too long to leave room for an answer is shown cut.
owned_cstring kivo_read_in_echo_area(WINDOW *window, const char *prompt);

// Shows MESSAGE (its first line, cut to the room left) beside the line for
// up to two seconds or until a key arrives, then the line alone again.
void inform_in_echo_area(const char *message);
// Told of every window deleted while a line is read, before it goes: no
// read, saved or current, keeps pointing at it.
void echo_area_inform_of_deleted_window(WINDOW *window);
// Told of every node record a history lets go, before it is freed: no read,
// saved or current, keeps it as its calling window's node, which is then
// no longer put back when the read ends.
void echo_area_inform_of_released_node(const NODE *node);
// Run by the command loop before each key of a read: the line drawn again,
// the cursor on its point.
void echo_area_prep_read();

// Each key of a read runs through the command loop, which the read runs
// within itself until the line is accepted or the read aborted: at first a
// loop that reads nothing, so that a read ends at once; the viewer's wiring
// puts the command loop here (kivo_read_and_dispatch).
extern void (*kivo_read_and_dispatch_hook)();
// Set when quit ran while a line was read: every level of the loop ends.
extern int quit_kivo_immediately;

// State shared with the command loop and the key dispatcher, besides the
// count of reads in progress (echo_area_is_active, echo-area.h) and the last
// command run with the echo area as its window (ea_last_executed_command,
// session-dispatch.h).
//
// Set when the user aborted the read; cleared when the read returns.
extern int kivo_aborted_echo_area;
// Non-zero only right after a command that killed text.
extern int echo_area_last_command_was_kill;

// The line of the innermost read, for the editing commands and completion.
//
// The prompt then the typed text; while shown, a newline ends the text and
// blanks fill the rest, index 256 holding a newline too. No NUL.
inline constexpr int input_line_size = 257;
// The end never passes it: prompt and text hold at most 255 bytes.
inline constexpr int input_line_max_end = 255;
// A prompt is cut to leave at least this much room for the answer.
inline constexpr int input_line_answer_room = 64;
extern char input_line[input_line_size];
extern const char *input_line_prompt;
// Start of the typed text (the prompt's length), cursor and end:
// beg <= point <= end <= 255.
extern int input_line_beg, input_line_point, input_line_end;
// The node the echo area shows while a line is read: input_line itself.
extern NODE input_line_node;

// The completion of the read in progress (echo-area-complete.h), which
// nested reads save.
//
// Its labels, or null in a plain read.
extern REFERENCE **echo_area_completion_items;
// Non-zero when only one of them may be accepted.
extern int echo_area_must_complete_p;
// The window split off to list the matches during this read, or null.
extern WINDOW *echo_area_completions_window;
// The node name of every completion list.
extern char compwin_name[];
// Whether WINDOW shows a completion list.
int completions_window_p(WINDOW *window);

// The window the innermost read was started for, with its node, point and
// top line as they were then; the node is null once a history dropped it.
extern WINDOW *calling_window;
extern NODE *calling_window_node;
extern window_index calling_window_point;
extern window_index calling_window_pagetop;

// The steps of a read, which completing reads share.
//
// Reads within reads run the command loop within itself: so many are in
// progress that another is refused, reported, and taken as aborted (true).
inline constexpr int max_nested_reads = 100;
bool echo_area_read_refused();
// A new line with PROMPT (null: none) and nothing typed.
void initialize_input_line(const char *prompt);
// Blanks after the text, and the echo area shows the line.
void echo_area_initialize_node();
// Records WINDOW and where it stands, unless it shows the completion list
// while other windows exist.
void remember_calling_window(WINDOW *window);
// Puts the calling window's own node back where a completion list took its
// place, and deletes a list window split off for this read.
void restore_calling_window();
// One more read in progress, with the echo area as the active window;
// and, once its command loop has returned, one less, with the calling
// window active again, restored, and the cursor on its point.
void echo_area_enter_read();
void echo_area_leave_read();
// The result alone: null when aborted (the flag is cleared), else a copy of
// the typed text.
owned_cstring echo_area_after_read();
// Saves the read in progress, completion state and calling window with it,
// and leaves no completion for the next; pop puts the last one saved back.
void push_echo_area();
void pop_echo_area();
// Whether a saved read has a completion-list window of its own.
int echo_area_stack_contains_completions_p();

// A new string of the line's bytes from FROM to TO.
char *echo_area_copy_text(int from, int to);
// Removes the typed bytes from FROM to TO (beg <= FROM <= TO <= end), the
// text after them moving down; point is the caller's to set.
void echo_area_remove_text(int from, int to);

// No read in progress and none saved, no completion and no calling window,
// an empty line, no quit: as at start-up.
void echo_area_read_reset();
