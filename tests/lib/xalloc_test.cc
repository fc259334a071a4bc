#include "xalloc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "i18n.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>

// The sanitizer's allocator ends the program on a request it cannot meet,
// unless told to return null as malloc does, which is what the helpers
// under test answer. ASAN_OPTIONS still overrides it.
extern "C" const char *__asan_default_options()
{
  return "allocator_may_return_null=1";
}
#endif

TEST(Xalloc, ZeroSizedRequestsMayBeNull)
{
  // A null result is acceptable here, since free accepts null.
  free(xmalloc(0));
  void *block = xmalloc(16);
  // Shrinking to zero returns null, and the block is not freed again afterwards.
  EXPECT_EQ(xrealloc(block, 0), nullptr);
}

TEST(Xalloc, X2reallocGrowsByHalf)
{
  size_t size = 0;
  void *block = nullptr;
  std::vector<size_t> sizes;
  for (int i = 0; i < 4; i++) {
    // Starting from null with size 0 gives 64 bytes; after that half is added each time: 64 + 32 =
    // 96, 96 + 48 = 144, 144 + 72 = 216.
    block = x2realloc(block, &size);
    sizes.push_back(size);
  }
  free(block);
  EXPECT_EQ(sizes, (std::vector<size_t>{64, 96, 144, 216}));
}

TEST(Xalloc, X2nreallocStartsWithSixtyFourBytesOfItems)
{
  size_t count = 0;
  void *array = x2nrealloc(nullptr, &count, 8);
  EXPECT_EQ(count, 8u);
  free(array);
  // 64 / 100 is 0 items, so the count is raised to 1.
  count = 0;
  array = x2nrealloc(nullptr, &count, 100);
  EXPECT_EQ(count, 1u);
  free(array);
  // A null array with a count already set is allocated at that count, without growth.
  count = 5;
  array = x2nrealloc(nullptr, &count, 4);
  EXPECT_EQ(count, 5u);
  free(array);
}

TEST(Xalloc, CopiesAreExact)
{
  char *copy = xstrdup("Top");
  EXPECT_STREQ(copy, "Top");
  free(copy);
  // The NUL in the middle shows that xmemdup goes by the length, not by a terminator.
  const char bytes[] = {'a', '\0', 'b'};
  char *dup = static_cast<char *>(xmemdup(bytes, 3));
  EXPECT_EQ(memcmp(dup, bytes, 3), 0);
  free(dup);
  char *zero = static_cast<char *>(xzalloc(32));
  for (int i = 0; i < 32; i++)
    EXPECT_EQ(zero[i], 0);
  free(zero);
}

// Asking for pages is advice: whatever part of a block it covers, from the
// middle of a page to the middle of another or less than a page, what the
// block holds stays as it was, and so do the bytes around it.
TEST(Xalloc, PopulatedPagesKeepWhatTheyHold)
{
  const size_t size = 5 << 20;
  auto *block = static_cast<unsigned char *>(xmalloc(size));
  for (size_t i = 0; i < size; i++)
    block[i] = static_cast<unsigned char>(i * 7 + 3);
  const struct {
    size_t from, length;
  } ranges[] = {{0, size}, {1, size - 2}, {4095, 8194}, {100, 10}, {size - 1, 1}, {0, 0}};
  for (auto [from, length] : ranges)
    populate_pages(block + from, length);
  populate_pages(nullptr, 0);
  size_t changed = 0;
  for (size_t i = 0; i < size; i++)
    changed += block[i] != static_cast<unsigned char>(i * 7 + 3);
  EXPECT_EQ(changed, 0u);
  free(block);
}

TEST(XallocDeathTest, ExhaustionEndsTheProgramWithItsName)
{
  program_name = "ombrel";
  EXPECT_EXIT(xmalloc(SIZE_MAX / 2), testing::ExitedWithCode(1), "ombrel: memory exhausted\n$");
  EXPECT_EXIT(
      {
        size_t count = 0xAAAAAAAAu;
        x2nrealloc(malloc(1), &count, 1);
      },
      testing::ExitedWithCode(1), "memory exhausted");
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's operator new aborts instead
  EXPECT_EXIT(
      {
        xalloc_install_new_handler();
        std::vector<char> huge;
        huge.reserve(SIZE_MAX / 4);
      },
      testing::ExitedWithCode(1), "^ombrel: memory exhausted\n$");
#endif
}
