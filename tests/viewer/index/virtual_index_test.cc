// The virtual index: the menu line of each entry and the node that lists
// every entry containing a topic.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "index-document.h"
#include "indices.h"
#include "key-input.h"
#include "session-error.h"
#include "session-index.h"
#include "session-search.h"

namespace {

// The target starts at column 41 and the line number at column 62, counted from 0. For apple, "*
// apple: " takes 9 columns and 32 blanks, then "Second. " takes 8 and 13 blanks: 41 + 21 = 62. The
// long label ends at 43, so its target follows there and the padding shrinks to 16, which still
// gives 62.
TEST(FormatReference, LabelTargetAndLineNumberInTheirColumns)
{
  const std::string blanks(80, ' ');
  const struct {
    const char *label;
    const char *file;
    const char *node;
    int line;
    std::string expected;
  } cases[] = {
      {"apple", "doc", "Second", 3,
       "* apple: " + blanks.substr(0, 32) + "Second. " + blanks.substr(0, 13) + "(line    3)\n"},
      {"apple", "other", "Second", 12,
       "* apple: " + blanks.substr(0, 32) + "(other)Second. " + blanks.substr(0, 6) +
           "(line   12)\n"},
      // A label that fills the first column is followed by the target at once.
      {"a label as long as the first column is!", "doc", "N", 0,
       "* a label as long as the first column is!: N. " + blanks.substr(0, 16) + "(line    0)\n"},
      // A line past the second column: the number goes on the next line.
      {"apple", "doc", "A node with a name long enough", 12345,
       "* apple: " + blanks.substr(0, 32) + "A node with a name long enough. \n" +
           blanks.substr(0, 62) + "(line 12345)\n"},
      // Columns as the screen shows them: an accented letter takes one, a
      // combining accent none, a wide character two.
      {"caf\xc3\xa9", "doc", "Second", 3,
       "* caf\xc3\xa9: " + blanks.substr(0, 33) + "Second. " + blanks.substr(0, 13) +
           "(line    3)\n"},
      {"cafe\xcc\x81", "doc", "Second", 3,
       "* cafe\xcc\x81: " + blanks.substr(0, 33) + "Second. " + blanks.substr(0, 13) +
           "(line    3)\n"},
      {"\xe6\x97\xa5\xe6\x9c\xac", "doc", "\xe8\x8a\x82", 7,
       "* \xe6\x97\xa5\xe6\x9c\xac: " + blanks.substr(0, 33) + "\xe8\x8a\x82. " +
           blanks.substr(0, 17) + "(line    7)\n"},
  };
  // Column widths of multibyte letters depend on the locale; in the plain "C" locale the accented
  // and wide cases could not be measured as the table expects.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    REFERENCE ref;
    // The casts are needed because the fields are not const; the texts are string literals, so
    // formatting may read but never write them.
    ref.label = const_cast<char *>(c.label);
    ref.filename = const_cast<char *>(c.file);
    ref.nodename = const_cast<char *>(c.node);
    ref.line_number = c.line;
    text_buffer buf;
    text_buffer_init(&buf);
    // "doc" is the file the list is made for: a target in that same file is written without a file
    // name, while "other" becomes "(other)Second".
    format_reference(&ref, "doc", &buf);
    EXPECT_EQ(std::string(buf.base, buf.off), c.expected);
    text_buffer_free(&buf);
  }
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  setlocale(LC_ALL, "C");
}

class VirtualIndex : public IndexDocument {
protected:
  void SetUp() override
  {
    // Of the three entries only Abacus and "tab stops" contain "ab", each in a different case or
    // place. The second points into a document that is not written here, so its target can only be
    // listed, not visited.
    IndexDocument::SetUp();
    write_doc("doc", {
                         index_node("Top", "\nThe top.\n"),
                         index_node("First", "\nline 1\nline 2\n"),
                         index_node("Index", "\n* Menu:\n\n* Abacus: First. (line 2)\n"
                                             "* tab stops: (other)Elsewhere.\n* zebra: Top.\n"),
                     });
    show("doc", "Top");
  }

  void virtual_index(const std::string &keys)
  {
    // The keys are typed before the command runs, because it reads the topic from standard input.
    // The terminal lives for this one call.
    keys_on_stdin terminal;
    terminal.type(keys);
    kivo_error_was_printed = 0;
    kivo_virtual_index(windows, 1, 0);
  }
};

TEST_F(VirtualIndex, ListsTheEntriesContainingTheTopicInAnyCase)
{
  virtual_index("AB\r");
  const std::string file = path("doc");
  // The name keeps the topic as it was typed, though the matching ignores case.
  EXPECT_EQ(shown_node(), "Index for `AB'");
  EXPECT_EQ(echo_area(), "");
  const NODE *node = windows->node;
  // The header is everything before body_start; the character at that offset is the newline ending
  // the header line.
  EXPECT_EQ(std::string(node->contents, static_cast<size_t>(node->body_start)),
            "File: " + file + ",  Node: Index for `AB',  Up: Top");
  // The command only sets the window's node; the rows can be read after the display is updated.
  display_update_display(windows);
  // Below the header line, which the long name of the scratch folder wraps.
  int first = 0;
  // The search stops at row 20, so a missing title makes the comparisons below fail instead of
  // looping on.
  while (first < 20 && session.screen.row(first) != "Kivo Virtual Index")
    first++;
  const std::vector<std::string> rows = {
      "Kivo Virtual Index",
      "******************",
      "",
      "Index entries that match `AB':",
      "",
      "* Menu:",
      "",
      "* Abacus:                                First.               (line    2)",
      "* tab stops:                             (other)Elsewhere.    (line    0)",
      "",
  };
  for (size_t row = 0; row < rows.size(); row++)
    EXPECT_EQ(session.screen.row(first + static_cast<int>(row)), rows[row]) << row;

  // A node of its own, kept apart from the document's.
  EXPECT_STREQ(node->filename, file.c_str());
  EXPECT_EQ(node->flags, 0);
  EXPECT_EQ(node->contents[node->body_start], '\n');
  EXPECT_EQ(std::string(node->contents, 5), "File:");
  // The document's own nodes must still be found after the virtual one was made under the same
  // file name.
  NODE *top = kivo_get_node(file.c_str(), "Top", PN_VERBATIM);
  ASSERT_NE(top, nullptr);
  release_node(top);
}

TEST_F(VirtualIndex, ReportsATopicTooShortOrFoundNowhere)
{
  const struct {
    const char *keys;
    const char *message;
  } cases[] = {
      {"\r", "Search string too short"},
      {"quagga\r", "No index entries containing `quagga'."},
  };
  // An empty topic is refused before any search, a longer one after it; in both cases the window
  // stays on Top.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    virtual_index(c.keys);
    EXPECT_EQ(echo_area(), c.message);
    EXPECT_EQ(shown_node(), "Top");
  }
  write_doc("plain", {index_node("Top", "\nNo index here.\n")});
  show("plain", "Top");
  // No key is typed, as the lack of an index is reported before a topic is asked for.
  virtual_index("");
  EXPECT_EQ(echo_area(), "No index");
}

}  // namespace
