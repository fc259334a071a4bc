/*
 * Wraps the malloc family so that a failed request ends in xalloc_die, which runs the hook,
 * flushes stdout, prints the message and exits. The zeroing, copying and growing helpers build on
 * xmalloc and xrealloc, so they need no check of their own. A null result is possible only for
 * size 0.
 */
#include "xalloc.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "i18n.h"

int exit_failure = 1;
void (*xalloc_die_hook)() = nullptr;

void xalloc_die()
{
  if (xalloc_die_hook)
    xalloc_die_hook();
  fflush(stdout);
  fprintf(stderr, "%s: %s\n", program_name ? program_name : PACKAGE, _("memory exhausted"));
  exit(exit_failure);
}

void populate_pages(void *block, size_t size)
{
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(block);
  // Start rounds up and end rounds down. With 4096-byte pages, a block at 5000 of 10000 bytes
  // gives 8192 to 12288, one page; a block without a whole page inside gives no call.
  const uintptr_t first = (start + page - 1) & ~(page - 1);
  const uintptr_t end = (start + size) & ~(page - 1);
  if (end > first)
    madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)size;
#endif
}

void *xmalloc(size_t size)
{
  void *block = malloc(size);
  if (!block && size != 0)
    xalloc_die();
  return block;
}

void *xzalloc(size_t size)
{
  void *block = xmalloc(size);
  if (block)
    memset(block, 0, size);
  return block;
}

void *xrealloc(void *block, size_t size)
{
  // Size 0 frees the block here, so the result does not depend on what realloc does with it.
  if (size == 0 && block) {
    free(block);
    return nullptr;
  }
  void *grown = realloc(block, size);
  if (!grown && size != 0)
    xalloc_die();
  return grown;
}

void *xmemdup(const void *bytes, size_t count)
{
  void *copy = xmalloc(count);
  if (count)
    memcpy(copy, bytes, count);
  return copy;
}

char *xstrdup(const char *string)
{
  return static_cast<char *>(xmemdup(string, strlen(string) + 1));
}

void *x2nrealloc(void *array, size_t *count, size_t item_size)
{
  size_t n = *count;
  if (!array) {
    if (n == 0) {
      // A first array takes about 64 bytes: 2 items of 24 bytes, or 1 of 100. A nonzero count from
      // the caller is used as it is.
      n = 64 / item_size;
      if (n == 0)
        n = 1;
    }
  } else {
    // Two thirds of the 32-bit size range: growing further could overflow.
    if (n >= 0xAAAAAAAAu / item_size)
      xalloc_die();
    // Grows by half, rounded up: 1 becomes 2, 64 becomes 96.
    n += (n + 1) / 2;
  }
  *count = n;
  return xrealloc(array, n * item_size);
}

void *x2realloc(void *block, size_t *size)
{
  return x2nrealloc(block, size, 1);
}

void xalloc_install_new_handler()
{
  std::set_new_handler([] { xalloc_die(); });
}
