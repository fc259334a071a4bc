// The points where the document store calls into the viewer. The store owns
// them with defaults that suit a program without windows; the viewer fills
// them in once it exists.
#pragma once

#include <cstdarg>
#include <cstddef>

struct FILE_BUFFER;

// Reports a failure: by default "PROGRAM: MESSAGE" on standard error.
extern void (*kivo_error_hook)(const char *format, va_list args);
// Progress notice while a decompressor runs; by default nothing is shown.
extern void (*message_in_echo_area_hook)(const char *format, va_list args);
extern void (*unmessage_in_echo_area_hook)();

// Cleans a formatted manual page's text in place (overstriking removed);
// by default the text is left as the formatter wrote it.
extern void (*clean_manpage_hook)(char *text);

// Appending a page may move the manual-page buffer's text. The previous text
// stays readable for the run, but the viewer re-points the nodes its window
// histories hold that lie inside OLD_TEXT (OLD_SIZE bytes), through
// manpage_node_of_file_buffer. By default nothing is done.
extern void (*manpage_text_moved_hook)(FILE_BUFFER *file_buffer, const char *old_text,
                                       size_t old_size);

// Waits until FD has input while a search goes on in a child process: false
// when the user asked for the search to stop. By default it only waits.
extern bool (*search_wait_hook)(int fd);

// Set by the viewer: windows exist, and positions must be exact.
extern int kivo_windows_initialized_p;
extern int strict_node_location_p;

// Puts the defaults back in every hook and clears the two settings.
void nodes_reset_hooks();

// Calls kivo_error_hook on its own arguments.
void store_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void store_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void store_unmessage();
