// Messages in the echo area and the nodes built from message texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "fresh-viewer.h"
#include "nodes-hooks.h"
#include "windows-fixture.h"

using std::string;

namespace {

// The length comes from nodelen, so the newline and any byte after it are compared exactly.
string text_of(const NODE *node)
{
  return string(node->contents, node->nodelen);
}

}  // namespace

TEST(EchoArea, HiddenMessagesComeBackInOrder)
{
  screen_session session(80, 24);
  // Nothing shown: nothing to come back.
  message_in_echo_area("working");
  EXPECT_EQ(session.screen.row(23), "working");
  unmessage_in_echo_area();
  EXPECT_EQ(session.screen.row(23), "");
  // The message had hidden nothing, so taking it away leaves the echo area without a node, not
  // with an empty one.
  EXPECT_EQ(the_echo_area->node, nullptr);

  window_message_in_echo_area("first");
  message_in_echo_area("second");
  // Two messages are hidden by now, "first" and "second". Two calls bring them back, the last
  // hidden first, and a third finds none.
  message_in_echo_area("third %d", 3);
  EXPECT_EQ(session.screen.row(23), "third 3");
  unmessage_in_echo_area();
  EXPECT_EQ(session.screen.row(23), "second");
  unmessage_in_echo_area();
  EXPECT_EQ(session.screen.row(23), "first");
  // More than were hidden: the echo area ends empty.
  unmessage_in_echo_area();
  EXPECT_EQ(session.screen.row(23), "");
}

TEST(EchoArea, ALongMessageIsCutWithoutAMark)
{
  screen_session session(40, 24);
  window_message_in_echo_area("%s", string(60, 'm').c_str());
  string row = session.screen.row(23);
  EXPECT_EQ(row, string(row.size(), 'm'));
  // Either 39 or all 40 columns may be filled. The comparison above already rules out any
  // character but "m", such as a mark for the cut.
  EXPECT_GE(row.size(), 39u);
}

TEST(EchoArea, TheDocumentStoreShowsItsNoticesThere)
{
  fresh_viewer viewer;
  screen_session session(80, 24);
  echo_area_install_store_hooks();
  window_message_in_echo_area("before");
  // The hooks send the notice through the messages that hide and come back, so "before" must
  // return when the store takes its notice away.
  store_message("Uncompressing %s...", "big.kivo.gz");
  EXPECT_EQ(session.screen.row(23), "Uncompressing big.kivo.gz...");
  store_unmessage();
  EXPECT_EQ(session.screen.row(23), "before");
}

TEST(MessageNodes, HoldTheTextAndANewline)
{
  initialize_message_buffer();
  printf_to_message_buffer("a%s", "bc");
  NODE *node = message_buffer_to_node();
  EXPECT_EQ(text_of(node), "abc\n");
  EXPECT_EQ(node->nodename, nullptr);
  EXPECT_EQ(node->filename, nullptr);
  free_message_node(node);

  // Starting the buffer again drops "abc". An empty buffer still makes a node of one byte, the
  // newline.
  initialize_message_buffer();
  node = message_buffer_to_node();
  EXPECT_EQ(text_of(node), "\n");
  free_message_node(node);

  node = format_message_node("No node %s.", "X");
  EXPECT_EQ(text_of(node), "No node X.\n");
  free_message_node(node);

  char text[] = "abc";
  node = string_to_node(text);
  // The node points at the caller's own array and copies nothing. Its length of 4 takes in the
  // three letters and the byte after them.
  EXPECT_EQ(node->contents, text);
  EXPECT_EQ(node->nodelen, 4);
  // Only the record is released here: the text is a local array and must not be freed.
  release_node(node);
}

TEST(MessageNodes, MeasureAndPad)
{
  initialize_message_buffer();
  printf_to_message_buffer("x\nab\tc");
  EXPECT_EQ(message_buffer_length_this_line(), 9);
  initialize_message_buffer();
  EXPECT_EQ(message_buffer_length_this_line(), 0);

  // Columns as the screen shows the line: a wide character takes two, a
  // combining accent none, a control character its escape form's two.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  struct {
    const char *text;
    int count;
    const char *padded;
  } cases[] = {
      {"ab", 5, "ab   "},
      {"abc", 2, "abc "},
      {"abc", 3, "abc "},
      {"", 2, "  "},
      {"caf\xc3\xa9", 6, "caf\xc3\xa9  "},
      {"cafe\xcc\x81", 6, "cafe\xcc\x81  "},
      {"\xe6\x97\xa5\xe6\x9c\xac", 5, "\xe6\x97\xa5\xe6\x9c\xac "},
      {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 5, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e "},
      {"a\001", 5, "a\001  "},
  };
  for (const auto &c : cases) {
    string line = c.text;
    EXPECT_EQ(pad_to(c.count, line), static_cast<int>(strlen(c.padded))) << c.text;
    EXPECT_EQ(line, c.padded);
  }
  setlocale(LC_ALL, "C");
}
