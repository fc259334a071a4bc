// The terminal driver: the one part of the reader that knows the character
// terminal. Everything else draws and switches modes through these
// operations; each one first calls its hook when the hook is set, which is
// how the display is exercised without a terminal.
#pragma once

#include <csignal>

#include <termios.h>

// Reads the description of the named terminal (TERM, else "dumb", when
// null) and the screen size.
void terminal_initialize_terminal(const char *terminal_name);
void terminal_new_terminal(const char *terminal_name);
// Sets screenwidth and screenheight: window size of standard output, then
// COLUMNS and LINES, then the description, then 80 by 24.
void terminal_get_screen_size();

// Raw mode and full-screen use, bracketing every stretch of drawing. Only an
// unprepared terminal is prepared and only a prepared one is given back;
// a prepared terminal is also given back when the program exits.
void terminal_prep_terminal();
void terminal_unprep_terminal();
void terminal_begin_using_terminal();
void terminal_end_using_terminal();
// Gives a prepared terminal back from inside a signal handler, with nothing
// but write and tcsetattr: the bytes that clear the last row and end
// full-screen use, rendered by the prep, then the modes the prep found. The
// unprep hook, when set, is called instead. Non-zero when there was a
// terminal to give back; the next prep takes it again.
int terminal_restore_from_signal();
// Sends what the operations have buffered to the terminal. Output is
// buffered until then; every flush of the reader's drawing comes here.
void terminal_flush_output();

void terminal_goto_xy(int x, int y);
void terminal_put_text(const char *string);
void terminal_write_chars(const char *string, int length);
void terminal_clear_to_eol();
void terminal_clear_screen();
void terminal_up_line();
void terminal_down_line();
void terminal_begin_inverse();
void terminal_end_inverse();
void terminal_ring_bell();
void terminal_delete_lines(int start, int count);
void terminal_insert_lines(int start, int count);
// Moves rows start to end-1 by amount rows (down when positive), blanking
// the rows they leave.
void terminal_scroll_terminal(int start, int end, int amount);

// The character writer handed to tputs: one byte to buffered standard output.
int output_character_function(int c);

extern int screenwidth, screenheight;
extern int terminal_is_dumb_p;
extern int terminal_can_scroll;
extern int terminal_has_visible_bell_p;
extern int terminal_use_visible_bell_p;
// Non-zero between a prep and the unprep that ends it; the signal handler
// reads it to know whether there is a terminal to give back.
extern volatile sig_atomic_t terminal_prepared_p;

// What the terminal's special keys send, or null; see the terminal-key
// codes of the compiled key file.
extern char *term_kr, *term_kl, *term_ku, *term_kd;
extern char *term_kP, *term_kN, *term_kh, *term_ke, *term_kx, *term_ki;
// The string of terminal-key code CODE (1 right to 10 insert), or null when
// the terminal lacks that key or CODE is none of them.
const char *terminal_key_string(int code);

extern struct termios original_termios;  // modes found by the last prep
extern struct termios ttybuff;           // the raw modes installed

extern void (*terminal_goto_xy_hook)(int x, int y);
extern void (*terminal_put_text_hook)(const char *string);
extern void (*terminal_write_chars_hook)(const char *string, int length);
extern void (*terminal_clear_to_eol_hook)();
extern void (*terminal_clear_screen_hook)();
extern void (*terminal_up_line_hook)();
extern void (*terminal_down_line_hook)();
extern void (*terminal_begin_inverse_hook)();
extern void (*terminal_end_inverse_hook)();
extern void (*terminal_ring_bell_hook)();
extern void (*terminal_scroll_terminal_hook)(int start, int end, int amount);
extern void (*terminal_new_terminal_hook)(const char *terminal_name);
extern void (*terminal_get_screen_size_hook)();
extern void (*terminal_initialize_terminal_hook)(const char *terminal_name);
extern void (*terminal_prep_terminal_hook)();
extern void (*terminal_unprep_terminal_hook)();
// Removes every hook above: the driver speaks to the terminal again.
void terminal_reset_hooks();
// The driver as at start-up: no description read, the globals above cleared
// and no hooks (the buffers the description is read into are kept). A
// prepared terminal is given back first.
void terminal_reset_driver();
