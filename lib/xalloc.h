// Allocation that never fails: on exhausted memory the program reports it
// and ends with status exit_failure.
#pragma once

#include <cstddef>

extern int exit_failure;

void *xmalloc(size_t size);
void *xzalloc(size_t size);
void *xrealloc(void *block, size_t size);
void *xmemdup(const void *bytes, size_t count);
char *xstrdup(const char *string);
void *x2realloc(void *block, size_t *size);
void *x2nrealloc(void *array, size_t *count, size_t item_size);
[[noreturn]] void xalloc_die();

// Asks for the pages of [BLOCK, BLOCK + SIZE) in one go, for a block about to
// be written through: faulting in one page after another as the writes
// reach them costs more. Pages only partly inside are left alone. Only
// advice; where the system does not take it, nothing changes.
void populate_pages(void *block, size_t size);

// Called before the message, so that a program that took over the terminal
// gives it back first and the message stays visible.
extern void (*xalloc_die_hook)();

// Makes operator new end the program the way xalloc_die does, so that
// containers running out of memory behave like the helpers above.
void xalloc_install_new_handler();
