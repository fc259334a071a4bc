// Reading a line: answers and aborts, the room in the line, messages beside
// it, reads within reads, and windows deleted while a read refers to them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "echo-area-read.h"
#include "echo-area.h"
#include "read-fixture.h"
#include "session-error.h"
#include "session-window.h"

namespace {

using EchoAreaRead = ReadFixture;

// A case hands its chunks to one whole read. An empty line is still an answer, "", while an abort
// gives no value at all, so a caller can tell the two apart.
TEST_F(EchoAreaRead, AnswersAndAborts)
{
  const struct {
    std::vector<std::string> chunks;
    std::optional<std::string> answer;
    int bells;
  } cases[] = {
      {{"\r"}, "", 0},
      {{"\007"}, std::nullopt, 0},
      // The first abort of a line with text only clears it.
      {{"abc", "\007", "xy", "\r"}, "xy", 1},
      {{"abc", "\007", "\007"}, std::nullopt, 1},
  };
  for (const auto &c : cases) {
    // The bell count runs on through the cases, so a case is judged by the difference. In the
    // third case the first abort rings and clears "abc", and the read goes on to answer "xy".
    int bells = screen->screen.bells();
    EXPECT_EQ(read(c.chunks), c.answer) << c.chunks[0];
    EXPECT_EQ(screen->screen.bells() - bells, c.bells) << c.chunks[0];
    // Answered or aborted, a read must hand back the window it was started from and drop the
    // active flag.
    EXPECT_EQ(active_window, windows);
    EXPECT_EQ(echo_area_is_active, 0);
  }
}

TEST_F(EchoAreaRead, TheLineHoldsPromptAndTextIn255Bytes)
{
  int bells = screen->screen.bells();
  // The prompt takes 11 of the 255 bytes, which leaves 244 for the text. The other 6 of the 250
  // typed are refused, with a bell for each one.
  EXPECT_EQ(read({std::string(250, 'x'), "\r"}, "Goto node: "), std::string(244, 'x'));
  EXPECT_EQ(screen->screen.bells() - bells, 6);
}

TEST_F(EchoAreaRead, APromptTooLongIsCutToLeaveRoom)
{
  // This prompt has 8 + 300 + 3 = 311 bytes, more than the whole line. It is cut at its end so
  // that the room for an answer stays free: 64 of the 70 letters typed fit.
  std::string prompt = "Search [" + std::string(300, 's') + "]: ";
  type({std::string(70, 'a')});
  type({"\r"});
  EXPECT_EQ(answer_of(kivo_read_in_echo_area(windows, prompt.c_str())), std::string(64, 'a'));
  EXPECT_EQ(input_line_beg, input_line_max_end - input_line_answer_room);
  EXPECT_EQ(std::string(input_line, 8), "Search [");

  // Never inside a character.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // These are 150 characters of two bytes. Keeping 64 bytes of the 255 for the answer would cut at
  // byte 191, in the middle of a character, so the prompt ends at 190.
  std::string wide;
  for (int i = 0; i < 150; i++)
    wide += "\xc3\xa9";
  EXPECT_EQ(read({"\r"}, wide.c_str()), "");
  // The locale belongs to the whole process, so it is put back before another test can depend on
  // it.
  setlocale(LC_ALL, "C");
  EXPECT_EQ(input_line_beg, 190);
}

TEST_F(EchoAreaRead, TheEchoAreaShowsTheLineAndTheCursorOnPoint)
{
  read({"hello", "\002\002", "\r"}, "Line: ");
  ASSERT_GE(seen.size(), 3u);
  // An entry of seen is the screen as it was before the chunk of the same index was read. Entry 1
  // therefore shows "hello" with the cursor at 6 + 5 = 11, and entry 2 shows the effect of the two
  // steps back, 9.
  EXPECT_EQ(seen[1].row, "Line: hello");
  EXPECT_EQ(seen[1].cursor_x, 11);
  EXPECT_EQ(seen[2].cursor_x, 9);
}

TEST_F(EchoAreaRead, AMessageStandsBesideTheLineUntilTheNextKey)
{
  // Point inside the text, so that the message is after the text, not
  // after point.
  EXPECT_EQ(read({"abc", "\002", "\031", "X", "\r"}), "abXc");
  std::vector<std::string> rows;
  for (const echo_seen &s : seen)
    rows.push_back(s.row);
  EXPECT_EQ(rows, (std::vector<std::string>{"P:", "P: abc", "P: abc", "P: abc [Kill ring is empty]",
                                            "P: abXc"}));
  // The message does not move the cursor: 3 columns of prompt and the 2 letters before point make
  // 5.
  EXPECT_EQ(seen[3].cursor_x, 5);
}

TEST_F(EchoAreaRead, AMessageIsCutToItsFirstLineAndToTheRoomLeft)
{
  // The prompt "P: " takes 3 of the 255 bytes and the text the next ones. With 240 typed 12 are
  // left: a space, two brackets and 9 letters. With 252 typed nothing is left.
  const struct {
    int typed;
    std::string message;
    std::string beside;
  } cases[] = {
      {3, "first line\nsecond line", " [first line]"},
      {240, std::string(300, 'm'), " [" + std::string(9, 'm') + "]"},
      {248, "message", " [m]"},
      {249, "message", " []"},
      // Less room than the brackets need, and none at all.
      {250, "message", " ["},
      {251, "message", " "},
      {252, "message", ""},
  };
  for (const auto &c : cases) {
    on_control_o = [&] {
      inform_in_echo_area(c.message.c_str());
      // The line's last byte lies beyond the room for messages, and a message that overran its
      // room would overwrite it.
      EXPECT_EQ(input_line[input_line_size - 1], '\n');
    };
    EXPECT_EQ(read({std::string(static_cast<size_t>(c.typed), 't'), "\017", "\r"}),
                   std::string(static_cast<size_t>(c.typed), 't'));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[seen.size() - 1].beside, c.beside) << c.typed;
    // Entries pile up from read to read. Without this the size check of the next case could be met
    // by old ones.
    seen.clear();
  }
}

TEST_F(EchoAreaRead, AReportLeavesTheLineAsItWas)
{
  for (int bell : {1, 0}) {
    kivo_error_rings_bell_p = bell;
    on_control_o = [] {
      kivo_error("No `%s' pointer for this node.", "Next");
      EXPECT_EQ(kivo_error_was_printed, 1);
    };
    int bells = screen->screen.bells();
    // The X lands before the "c", which shows that the report moved neither point nor text. Entry
    // 3 below is the screen between the report and the X.
    EXPECT_EQ(read({"abc", "\002", "\017", "X", "\r"}), "abXc");
    EXPECT_EQ(screen->screen.bells() - bells, bell);
    EXPECT_EQ(seen[3].row, "P: abc [No `Next' pointer for this node.]");
    seen.clear();
  }
  NODE *node = format_message_node("Cannot find node `%s'.", "Gone");
  on_control_o = [&] { show_error_node(node); };
  EXPECT_EQ(read({"ab", "\017", "\r"}), "ab");
  EXPECT_EQ(seen[2].row, "P: ab [Cannot find node `Gone'.]");
  // Showing the node does not take it over, so it is freed here, once the read that showed it has
  // ended.
  free_message_node(node);
}

// An inner read run by a key of the outer one, its answer kept.
std::optional<std::string> inner_answer;
void read_inner(WINDOW *window, int, unsigned char)
{
  const owned_cstring text = kivo_read_in_echo_area(window, "Inner: ");
  EXPECT_EQ(active_window, the_echo_area);
  inner_answer = answer_of(text);
}
KivoCommand inner_command{read_inner, "test-inner-read"};

TEST_F(EchoAreaRead, AReadWithinAReadGivesTheOuterOneBackAsItWas)
{
  const KEYMAP_ENTRY entry{KE_COMMAND, &inner_command, nullptr};
  keymap_bind_keyseq(echo_area_keymap, "\022", &entry);
  REFERENCE apple{const_cast<char *>("apple")}, apricot{const_cast<char *>("apricot")};
  REFERENCE *items[] = {&apple, &apricot, nullptr};
  // The inner read has no completion: TAB is typed. The outer one has its
  // text, point and completion back.
  WINDOW *inner_calling_window = nullptr;
  on_control_o = [&] { inner_calling_window = calling_window; };
  type({"pr", "\001", "\022", "x\ty", "\017", "\r", "a", "\t", "\r"});
  const owned_cstring outer = kivo_read_maybe_completing(windows, "Outer: ", items);
  EXPECT_EQ(inner_answer, "x\ty");
  EXPECT_EQ(inner_calling_window, the_echo_area);
  EXPECT_EQ(answer_of(outer), "apricot");
  EXPECT_EQ(active_window, windows);
  EXPECT_EQ(echo_area_is_active, 0);
}

// Two windows show the same node, and the notifier is installed so that deleting one of them
// during a read reaches the read's record of its calling window.
class DeletedDuringARead : public EchoAreaRead {
protected:
  DeletedDuringARead()
  {
    window_deletion_notifier = kivo_forget_deleted_window;
    active_window = windows;
    lower = window_make_window(nullptr);
    remember_window_and_node(lower, windows->node);
  }
  WINDOW *lower = nullptr;
};

TEST_F(DeletedDuringARead, TheCallingWindowIsReplacedByALiveOne)
{
  on_control_o = [&] {
    kivo_delete_window_internal(lower);
    // The window and its node change together, since a node left over from the deleted window
    // would not belong to the new one.
    EXPECT_EQ(calling_window, windows);
    EXPECT_EQ(calling_window_node, windows->node);
  };
  type({"ab", "\017", "\r"});
  EXPECT_EQ(answer_of(kivo_read_in_echo_area(lower, "P: ")), "ab");
  EXPECT_EQ(active_window, windows);
}

TEST_F(DeletedDuringARead, ASmallerScreenLeavesNoReadOnADeletedWindow)
{
  // Reads within reads, each started for the window that goes.
  WINDOW *upper = windows;
  // This runs inside the inner read, whose own calling window is the echo area. The upper window
  // is then known only to the outer read's saved state, so that state must be mended too.
  on_control_o = [&] {
    window_new_screen_size(width, 6);
    ASSERT_EQ(windows, lower);
  };
  const KEYMAP_ENTRY entry{KE_COMMAND, &inner_command, nullptr};
  keymap_bind_keyseq(echo_area_keymap, "\022", &entry);
  type({"\022", "\017", "in", "\r", "out", "\r"});
  EXPECT_EQ(answer_of(kivo_read_in_echo_area(upper, "P: ")), "out");
  EXPECT_EQ(inner_answer, "in");
  // The outer read got its state back after the deletion, and it names the window that survived.
  EXPECT_EQ(calling_window, lower);
  EXPECT_EQ(active_window, lower);
}

}  // namespace
