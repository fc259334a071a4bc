#include "tag.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "kivo-utils.h"
#include "mbchar.h"
#include "xalloc.h"

namespace {

// One keyword=value pair of a tag's arguments.
struct kivo_tag {
  kivo_tag *next = nullptr;
  char *kw = nullptr;
  char *val = nullptr;
};

int tag_image(const char *args, text_buffer *output);

struct tag_handler {
  const char *name;
  size_t len;
  int (*handler)(const char *args, text_buffer *output);
};

constexpr tag_handler tagtab[] = {
  {"image", 5, tag_image},
  {nullptr, 0, nullptr},
};

// The first row whose name begins the word.
const tag_handler *find_tag_handler(const char *word, size_t length)
{
  for (const tag_handler *row = tagtab; row->name; row++)
    if (length >= row->len && memcmp(word, row->name, row->len) == 0)
      return row;
  return nullptr;
}

void kivo_tag_free(kivo_tag *list)
{
  while (list) {
    kivo_tag *next = list->next;
    free(list->kw);
    free(list->val);
    delete list;
    list = next;
  }
}

const kivo_tag *kivo_tag_find(const kivo_tag *list, const char *keyword)
{
  for (; list; list = list->next)
    if (strcmp(list->kw, keyword) == 0)
      return list;
  return nullptr;
}

// Ends the keyword being read in the scratch buffer; the value follows its NUL.
void tag_found_keyword(text_buffer *scratch)
{
  text_buffer_add_char(scratch, '\0');
}

// Records the pair held in the scratch buffer (keyword, NUL, value) at the
// head of the list and empties the buffer. An '=' inside an unquoted value
// left a NUL there, which ends the recorded value.
void record_pair(text_buffer *scratch, kivo_tag **list)
{
  text_buffer_add_char(scratch, '\0');
  const char *keyword = scratch->base;
  const char *value = keyword + strlen(keyword) + 1;
  *list = new kivo_tag{*list, xstrdup(keyword), xstrdup(value)};
  scratch->off = 0;
}

bool is_char(const mbchar_t &c, wchar_t wc)
{
  return c.wc_valid && c.wc == wc;
}

bool is_space(const mbchar_t &c)
{
  return c.wc_valid && iswspace(static_cast<wint_t>(c.wc));
}

void add_character(text_buffer *scratch, const mbchar_t &c)
{
  text_buffer_add_string(scratch, c.ptr, c.bytes);
}

enum class image_state { first_keyword, value, quoted_value, between_pairs };

// Reads the keyword=value pairs of ARGS into a list, newest first, using
// SCRATCH for the pair being read.
kivo_tag *read_pairs(const char *args, text_buffer *scratch)
{
  kivo_tag *pairs = nullptr;
  image_state state = image_state::first_keyword;
  mbui_iterator_t iter;

  // After '=': a double quote right behind it opens a quoted value.
  auto keyword_ends = [&] {
    tag_found_keyword(scratch);
    mbui_advance(iter);
    if (mbui_avail(iter) && is_char(iter.cur, L'"')) {
      mbui_advance(iter);
      state = image_state::quoted_value;
    } else {
      state = image_state::value;
    }
  };

  mbui_init(iter, args);
  while (mbui_avail(iter)) {
    const mbchar_t &c = iter.cur;
    switch (state) {
    case image_state::first_keyword:
    case image_state::between_pairs:
      if (is_char(c, L'=')) {
        keyword_ends();
        continue;
      }
      if (state == image_state::first_keyword || !is_space(c))
        add_character(scratch, c);
      break;
    case image_state::value:
      if (is_space(c)) {
        record_pair(scratch, &pairs);
        state = image_state::between_pairs;
      } else if (is_char(c, L'"')) {
        state = image_state::quoted_value;
      } else if (is_char(c, L'=')) {
        text_buffer_add_char(scratch, '\0');
      } else {
        add_character(scratch, c);
      }
      break;
    case image_state::quoted_value:
      if (is_char(c, L'\\')) {
        mbui_advance(iter);
        if (!mbui_avail(iter))
          return pairs;
        add_character(scratch, iter.cur);
      } else if (is_char(c, L'"')) {
        record_pair(scratch, &pairs);
        state = image_state::between_pairs;
      } else {
        add_character(scratch, c);
      }
      break;
    }
    mbui_advance(iter);
  }
  return pairs;
}

// Replaced by the value of "text", else of "alt", else by nothing.
int tag_image(const char *args, text_buffer *output)
{
  text_buffer scratch;
  kivo_tag *pairs = read_pairs(args, &scratch);
  const kivo_tag *shown = kivo_tag_find(pairs, "text");
  if (!shown)
    shown = kivo_tag_find(pairs, "alt");
  if (shown)
    text_buffer_add_string(output, shown->val, strlen(shown->val));
  kivo_tag_free(pairs);
  text_buffer_free(&scratch);
  return 0;
}

constexpr char tag_open[] = {'\0', '\b', '['};
constexpr char tag_close[] = {'\0', '\b', ']'};

bool marker_at(const char *p, const char *end, const char (&marker)[3])
{
  return end - p >= 3 && memcmp(p, marker, 3) == 0;
}

}  // namespace

void tags_expand(char **text_ptr, size_t *length_ptr)
{
  char *const text = *text_ptr;
  const char *const end = text + *length_ptr;
  text_buffer expanded;
  bool replaced = false;
  const char *copied_to = text;  // bytes before this are in `expanded`

  const char *p = text;
  while ((p = static_cast<const char *>(memchr(p, '\0', end - p)))) {
    if (!marker_at(p, end, tag_open)) {
      p++;
      continue;
    }
    const char *tag = p + 3;
    const char *close = static_cast<const char *>(memchr(tag, '\0', end - tag));
    if (!close || !marker_at(close, end, tag_close)) {
      p++;
      continue;
    }
    size_t word_length = strcspn(tag, " \t");
    const tag_handler *row = find_tag_handler(tag, word_length);
    if (!row) {
      p++;
      continue;
    }
    const char *args = tag + word_length;
    args += strspn(args, " \t");

    text_buffer_add_string(&expanded, copied_to, p - copied_to);
    row->handler(args, &expanded);
    replaced = true;
    p = copied_to = close + 3;
  }

  if (!replaced)
    return;
  text_buffer_add_string(&expanded, copied_to, end - copied_to);
  if (!expanded.base)
    text_buffer_alloc(&expanded, 1);
  free(text);
  *text_ptr = expanded.base;
  *length_ptr = expanded.off;
}

void handle_tag(const char *)
{
}
