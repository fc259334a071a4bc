// The matches of a regular expression are kept for a text known by its
// address. A text that is freed, and another of the same size that the
// allocator puts at that address, must not share them: each way a searched
// text goes away forgets them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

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

// What the owner of a searched text does when it frees it.
void free_searched(char *text)
{
  free(text);
  forget_regexp_matches();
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

TEST_P(FreedText, ItsMatchesAreNotTakenForTheNextTextAtItsAddress)
{
  char *first = new_text("alpha beta gamma");
  long offset = -1;
  ASSERT_EQ(search_beta(first, &offset), search_success);
  EXPECT_EQ(offset, 6);

  GetParam().free_text(first);
  char *second = new_text("alpha delta gamma");
  if (second != first) {
    free_searched(second);
    GTEST_SKIP() << "the allocator put the second text elsewhere";
  }
  EXPECT_EQ(search_beta(second, &offset), search_not_found) << "offset " << offset;
  free_searched(second);
}

INSTANTIATE_TEST_SUITE_P(Ways, FreedText, testing::ValuesIn(ways),
                         [](const testing::TestParamInfo<way_to_go> &way) {
                           std::string name;
                           for (const char *c = way.param.name; *c; c++)
                             if (isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

}  // namespace
