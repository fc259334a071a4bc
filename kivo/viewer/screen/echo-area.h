// The echo area's messages: one shown at a time, drawn at once, with a stack
// of messages that a temporary one hides; and the shared message buffer in
// which the reader builds the texts of the nodes it makes.
#pragma once

#include <cstdarg>
#include <string>

#include "kivo-utils.h"
#include "nodes.h"

// Shows the formatted message in place of the current one.
void window_message_in_echo_area(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vwindow_message_in_echo_area(const char *format, va_list args);
// Hides the current message until unmessage_in_echo_area and shows this
// one; the two come in pairs around a lengthy operation.
void message_in_echo_area(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Discards the current message and shows again the one it hid, if any.
void unmessage_in_echo_area();
// Discards the current message and draws the empty echo area.
void window_clear_echo_area();
// Discards the current message without drawing.
void free_echo_area();
// Lets the document store show its progress notices in the echo area.
void echo_area_install_store_hooks();
// Frees the message shown, the hidden ones and the message buffer, leaving
// the echo-area window alone.
void echo_area_reset_messages();

// Reads in progress (echo-area-read.h); non-zero while the echo area reads
// a line.
extern int echo_area_is_active;
// While a line is read, a report goes beside it for a moment rather than in
// its place: the reads put their way here (inform_in_echo_area). Until they
// do, the report is shown as a message.
extern void (*inform_in_echo_area_hook)(const char *message);

// The message buffer, reused by every builder: turn it into a node before
// building the next text.
extern text_buffer message_buffer;
// Empties the buffer, keeping its memory.
void initialize_message_buffer();
void printf_to_message_buffer(const char *format, ...) __attribute__((format(printf, 1, 2)));
void build_message_buffer(const char *format, va_list args);
// Message nodes own their text: they are released with free_message_node,
// which takes a null node too. The node of string_to_node borrows its text and
// is released with release_node() alone.
void free_message_node(NODE *node);
// A new nameless node whose text is the formatted text and a newline.
NODE *build_message_node(const char *format, va_list args);
NODE *format_message_node(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A new nameless node holding a copy of the buffer's text and a newline.
NODE *message_buffer_to_node();
// A new nameless node over string itself, its closing NUL counted in.
NODE *string_to_node(char *string);
// Columns of the buffer's last line.
int message_buffer_length_this_line();
// Pads LINE with blanks to COUNT columns as the screen shows it, names of any
// width in it (one blank when it already takes that many). Returns its new
// length in bytes.
int pad_to(int count, std::string &line);
