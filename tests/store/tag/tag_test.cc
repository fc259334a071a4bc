// In-text tags: which tags are replaced, and what an image tag becomes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tag.h"

namespace {

// A tag as it stands in a text: NUL, backspace, '[', body, NUL, backspace, ']'.
std::string tag(const std::string &body)
{
  return std::string("\0\b[", 3) + body + std::string("\0\b]", 3);
}

std::string expand(const std::string &text)
{
  size_t length = text.size();
  char *copy = static_cast<char *>(malloc(length ? length : 1));
  memcpy(copy, text.data(), length);
  tags_expand(&copy, &length);
  std::string result(copy, length);
  free(copy);
  return result;
}

struct image_case {
  const char *args;
  const char *shown;
};

TEST(ImageTag, ShowsTheTextElseTheAltValue)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const image_case cases[] = {
    {R"(src="a.png" alt="Alt" text="Text")", "Text"},
    {R"(src="a.png" alt="Alt")", "Alt"},
    {R"(src="a.png")", ""},
    {R"(text="one" text="two")", "two"},
    {R"(text="a\"b\\c")", R"(a"b\c)"},
    {R"(text="a\)", ""},                 // unclosed quote: the pair is open
    {"text=plain", ""},                 // an unquoted last pair stays open
    {"text=plain ", "plain"},
    {"alt=a text=plain", "a"},
    {"text=a=b ", "a"},                 // '=' cuts an unquoted value
    {R"(text=ab"c d" )", "abc d"},      // a quote inside an unquoted value
    {R"(src="x"  te xt="y")", "y"},     // blanks between pairs are dropped
    {R"(te xt="y")", ""},               // but kept in the first keyword
    {R"(text="ü ✓")", "ü ✓"},
    {"text=a\u3000", "a"},              // a wide blank ends a value
  };
  for (const image_case &c : cases)
    EXPECT_EQ(expand("<" + tag(std::string("image ") + c.args) + ">"),
              std::string("<") + c.shown + ">")
        << c.args;
  setlocale(LC_ALL, "C");
}

TEST(TagsExpand, OnlyTagsWithAHandlerAndAClosingMarkerAreReplaced)
{
  const std::string other = tag("index-entry foo");
  const std::string unclosed = std::string("\0\b[image text=\"x\" ", 19) + std::string("\0\bX", 3);
  struct {
    std::string text;
    std::string expanded;
  } cases[] = {
    {"a" + tag("images text=\"I\" ") + "b", "aIb"},
    {"a" + tag("image\t \ttext=\"T\"") + "b", "aTb"},
    {other + tag("image text=\"I\"") + other + "\0z", other + "I" + other + "\0z"},
    {tag("image alt=\"\""), ""},
    {tag("image text=\"1\"") + tag("image text=\"2\""), "12"},
    {"a" + tag("img text=\"I\" ") + "b", "a" + tag("img text=\"I\" ") + "b"},
    {unclosed + "tail", unclosed + "tail"},
    {std::string("a\0\b", 3), std::string("a\0\b", 3)},
  };
  for (const auto &c : cases)
    EXPECT_EQ(expand(c.text), c.expanded) << testing::PrintToString(c.text);
}

TEST(TagsExpand, TextWithoutReplacedTagsKeepsItsStorage)
{
  for (const std::string &text : {std::string("plain text\n"), "x" + tag("other arg") + "y",
                                  std::string()}) {
    size_t length = text.size();
    char *storage = static_cast<char *>(malloc(length + 1));
    memcpy(storage, text.data(), length);
    char *before = storage;
    tags_expand(&storage, &length);
    EXPECT_EQ(storage, before);
    EXPECT_EQ(length, text.size());
    EXPECT_EQ(std::string(storage, length), text);
    free(storage);
  }
}

}  // namespace
