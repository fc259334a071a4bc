// A regular-expression search keeps nothing of the text it searched. A text
// that is freed, and another of the same size that the allocator puts at
// that address, share nothing, whichever way the first text goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "fresh-store.h"
#include "nodes.h"
#include "search.h"
#include "xalloc.h"

namespace {

// Long enough for an allocation size of its own.
constexpr size_t text_size = 300;

char *new_text(const char *words)
{
  auto *text = static_cast<char *>(xmalloc(text_size));
  memset(text, '.', text_size - 1);
  text[text_size - 1] = '\0';
  memcpy(text, words, strlen(words));
  return text;
}

void free_searched(char *text)
{
  free(text);
}

FILE_BUFFER *buffer_with(char *text)
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->filename = xstrdup("/docs/freed");
  fb->fullpath = xstrdup("/docs/freed");
  fb->contents = text;
  fb->filesize = text_size - 1;
  return fb;
}

search_result search_beta(char *text, long *offset)
{
  SEARCH_BINDING whole{text, 0, static_cast<long>(text_size - 1)};
  return regexp_search("beta", &whole, offset, nullptr);
}

struct way_to_go {
  const char *name;
  // Makes whatever owns TEXT, and frees TEXT through it.
  void (*free_text)(char *text);
};

const way_to_go ways[] = {
    {"freed by its owner", free_searched},
    {"a file buffer's text collected", [](char *text) {
       FILE_BUFFER *fb = buffer_with(text);
       collect_file_buffer_text(fb);
       free_file_buffer(fb);
     }},
    {"a file buffer's text replaced", [](char *text) {
       FILE_BUFFER *fb = buffer_with(text);
       replace_file_buffer_text(fb, xstrdup("other"), 5);
       free_file_buffer(fb);
     }},
    {"a dropped buffer released by its last node", [](char *text) {
       FILE_BUFFER *fb = buffer_with(text);
       NODE *whole = kivo_get_node_of_file_buffer("*", fb);
       free_file_buffer(fb);
       release_node(whole);
     }},
};

void PrintTo(const way_to_go &way, std::ostream *os)
{
  *os << way.name;
}

class FreedText : public testing::TestWithParam<way_to_go> {
protected:
  fresh_store store;
};

// Whether the allocator hands a freed text's address out again is its own
// affair (under the sanitizers it never does at once), so the next text at
// an address is played by a text that stays and changes in place. The
// matches kept are those of the last text searched, and every way a text
// goes forgets them.
TEST_P(FreedText, ItsMatchesAreNotTakenForTheNextTextAtItsAddress)
{
  char *text = new_text("alpha beta gamma");
  long offset = -1;
  ASSERT_EQ(search_beta(text, &offset), search_success);
  EXPECT_EQ(offset, 6);

  GetParam().free_text(new_text("alpha beta gamma"));
  const char next[] = "alpha delta gamma";
  memcpy(text, next, strlen(next));
  EXPECT_EQ(search_beta(text, &offset), search_not_found) << "offset " << offset;
  free_searched(text);
}

// Named, as this binary's other cases, by their printed values.
INSTANTIATE_TEST_SUITE_P(Ways, FreedText, testing::ValuesIn(ways));

}  // namespace
