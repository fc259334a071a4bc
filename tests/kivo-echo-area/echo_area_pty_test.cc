// Lines read in the echo area, end to end: the reader's session in a
// pseudo-terminal, with the test driver's keys that ask for a line, typed at
// as a user types.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kivo-pty.h"

namespace {

constexpr auto node = fixture::plain_node;

std::string numbered_lines(int count)
{
  std::string text;
  for (int i = 1; i <= count; i++)
    text += "Line number " + std::to_string(i) + " of the document.\n";
  return text;
}

// "item01" to "item20": labels of 6 bytes.
std::vector<std::string> twenty_items()
{
  std::vector<std::string> items;
  for (int i = 1; i <= 20; i++)
    items.push_back((i < 10 ? "item0" : "item") + std::to_string(i));
  return items;
}

class EchoArea : public testing::Test {
protected:
  // Starts the driver on a document of one long node, with LABELS to
  // complete, and waits until it is ready for keys; ENV as for kivo_launch.
  void start(const std::vector<std::string> &labels = {}, const std::vector<std::string> &env = {})
  {
    std::string document = reader.write_document("doc", {node("Top", "\n" + numbered_lines(60))});
    std::string label_lines;
    for (const std::string &label : labels)
      label_lines += label + "\n";
    std::string labels_file = reader.write("labels", label_lines);
    kivo_launch launch;
    launch.program = READ_DRIVER;
    launch.args = {document, reader.path("answers"), labels_file};
    launch.env = env;
    ASSERT_TRUE(reader.start(launch));
    ASSERT_TRUE(reader.wait_for_echo_area("Ready.")) << reader.text();
    ASSERT_TRUE(reader.wait_for_windows(1)) << reader.text();
  }

  // Every answer so far, as "KEY:TEXT".
  std::vector<std::string> answers() const
  {
    std::istringstream in(fixture::read_file(reader.path("answers")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  // Types KEYS and returns the answer they lead to, "" when none came.
  std::string answer_to(const std::string &keys)
  {
    size_t before = answers().size();
    reader.send(keys);
    if (!reader.wait_until([&] { return answers().size() > before; }))
      return "";
    return answers().back();
  }

  // Each read with the plain prompt, one after another: its keys and
  // the answer they give.
  struct read_case {
    std::string keys;
    std::string answer;
  };
  void expect_answers(const std::vector<read_case> &cases)
  {
    for (const read_case &c : cases)
      EXPECT_EQ(answer_to(std::string("r") + c.keys), std::string("r:") + c.answer) << c.keys;
  }

  kivo_pty reader;
};

TEST_F(EchoArea, TypingMovingAndDeleting)
{
  start();
  expect_answers({
      {"hello\r", "hello"},
      {"world\001hello \r", "hello world"},               // C-a
      {"abc\002\002X\r", "aXbc"},                         // C-b
      {"abc\001\006Y\005Z\r", "aYbcZ"},                   // C-f, C-e
      {"one two\033bX\r", "one Xtwo"},                    // ESC b
      {"one two\001\033fX\r", "oneX two"},                // ESC f
      {"abcd\002\002\004\r", "abd"},                      // C-d
      {"abcd\177\r", "abc"},                              // DEL
      {"ab\033[DX\033[C\033[CY\r", "aXbY"},               // Left, Right
      {"abcdef\001\0253\004\r", "def"},                  // C-u 3 C-d kills
      {"x\tq\r", "x\tq"},                                 // TAB inserts itself
  });
}

TEST_F(EchoArea, AcceptedLineIsShownAndTheWindowIsActiveAgain)
{
  start();
  reader.send("r");
  ASSERT_TRUE(reader.wait_for_echo_area("Line:")) << reader.text();
  reader.send("some text");
  // The cursor is placed once the row is drawn.
  EXPECT_TRUE(reader.wait_until([&] {
    return reader.echo_area() == "Line: some text" && reader.cursor_y() == 23 &&
           reader.cursor_x() == 15;
  })) << reader.text();
  reader.send("\r");
  ASSERT_TRUE(reader.wait_for_echo_area("Read `some text'")) << reader.text();
  // The keys are the document window's again.
  EXPECT_EQ(answer_to("r\r"), "r:");
}

TEST_F(EchoArea, CharactersOfSeveralBytesAreEditedWhole)
{
  start({}, {"LC_ALL=C.UTF-8"});
  // "Line: " leaves 249 bytes: a character that does not fit whole is
  // refused, and one that does is still taken.
  const std::string full(248, 'x');
  expect_answers({
      {"na\xc3\xafve\r", "na\xc3\xafve"},
      {"caf\xc3\xa9\002X\r", "cafX\xc3\xa9"},                         // C-b
      {"\xc3\xa9\xc3\xbc\001\006X\r", "\xc3\xa9X\xc3\xbc"},           // C-f
      {"caf\xc3\xa9\177\r", "caf"},                                   // DEL
      {"\xc3\xa9\xe2\x82\xac\001\004\r", "\xe2\x82\xac"},             // C-d
      {"\xc3\xa9\xe2\x82\xac\001\0252\004\r", ""},                  // C-u 2 C-d
      {"a\xc3\xa9\024\r", "\xc3\xa9" "a"},                          // C-t at the end
      {"\xc3\xa9" "a\xc3\xbc\002\024X\r", "\xc3\xa9\xc3\xbc" "aX"},   // C-t in the middle
      {"na\xc3\xafve caf\xc3\xa9\033bX\r", "na\xc3\xafve Xcaf\xc3\xa9"},  // ESC b
      {"na\xc3\xafve caf\xc3\xa9\001\033fX\r", "na\xc3\xafveX caf\xc3\xa9"},
      {"\021\xc3\xa9\r", "\xc3\xa9"},                               // C-q
      {full + "\xc3\xa9" "a\r", full + "a"},
  });
}

TEST_F(EchoArea, CompletionComparesCharacters)
{
  start({"\xc3\x84rger", "\xc3\x84ther", "\xc3\x96l"}, {"LC_ALL=C.UTF-8"});
  // ä is Ä, letter case aside; Ä and Ö share a byte but no character.
  reader.send("c\xc3\xa4\t");
  ASSERT_TRUE(reader.wait_for_echo_area("Choose: \xc3\x84")) << reader.text();
  EXPECT_EQ(answer_to("t\t\r"), "c:\xc3\x84ther");
  EXPECT_EQ(answer_to("c\xc3\xb6\r"), "c:\xc3\x96l");
}

TEST_F(EchoArea, KillingAndYanking)
{
  start();
  expect_answers({
      // Two kills in a row make one entry.
      {"one two three\001\033d\033d\005\031\r", " threeone two"},
      {"one two three\033\177\033\177\031\r", "one two three"},
      {"keep\001\013\r", ""},   // C-k
      {"\031\031\r", "keepkeep"},  // the ring outlives the read
      {"abc\030\177X\r", "X"},  // C-x DEL
      {"\031\r", "abc"},
  });
}

TEST_F(EchoArea, YankPopGoesBackThroughTheRing)
{
  start();
  // Each kill is an entry of its own, since typing ends a run of kills.
  EXPECT_EQ(answer_to("rfirst\001\013second\001\013third\001\013\r"), "r:");
  expect_answers({
      {"\031\r", "third"},
      {"<\031\033y>\r", "<second>"},
      {"\031\033y\033y\r", "third"},  // from second, round the ring
      {"\033y\r", ""},                 // not after a yank: nothing
  });
}

TEST_F(EchoArea, Transposition)
{
  start();
  expect_answers({
      {"ab\024X\r", "baX"},        // at the end: point stays
      {"abc\002\024X\r", "acbX"},  // in the middle: point moves on
      {"ab\001\024X\r", "Xab"},    // at the start: nothing
      // A count swaps at the end as often as it says, however large.
      {"ab\0252147483647\024X\r", "baX"},
      {"ab\0252147483647\024\0252147483646\024X\r", "baX"},
      {"abc\002\002\0252147483647\024X\r", "bacX"},
  });
}

TEST_F(EchoArea, AbortClearsALineWithTextAndEndsAnEmptyOne)
{
  start();
  reader.send("rabc");
  ASSERT_TRUE(reader.wait_for_echo_area("Line: abc")) << reader.text();
  int bells = reader.bells();
  reader.send("\007");
  ASSERT_TRUE(reader.wait_for_echo_area("Line:")) << reader.text();
  EXPECT_GT(reader.bells(), bells);
  EXPECT_EQ(answer_to("\007"), "r:");
  EXPECT_TRUE(reader.wait_for_echo_area("Quit")) << reader.text();
  // A Control-G typed ahead would take the key before it away too.
  reader.send("r");
  ASSERT_TRUE(reader.wait_for_echo_area("Line:")) << reader.text();
  EXPECT_EQ(answer_to("\007"), "r:");
}

TEST_F(EchoArea, AMessageStandsBesideTheLineForAMoment)
{
  start();
  reader.send("rabc\002");
  ASSERT_TRUE(reader.wait_for_echo_area("Line: abc")) << reader.text();
  const struct {
    const char *keys;
    const char *shown;
  } cases[] = {
      {"\031", "Line: abc [Kill ring is empty]"},
      {"\017", "Line: abc [Reported while reading]"},
      {"\027", "Line: abc [`C-w' is invalid]"},
  };
  for (const auto &c : cases) {
    reader.send(c.keys);
    EXPECT_TRUE(reader.wait_for_echo_area(c.shown)) << reader.text();
    // It goes by itself, and the cursor is back where it was.
    EXPECT_TRUE(reader.wait_until(
        [&] { return reader.echo_area() == "Line: abc" && reader.cursor_x() == 8; }))
        << reader.text();
  }
  // A key typed while it is shown takes it away at once and is not lost.
  reader.send("\031");
  ASSERT_TRUE(reader.wait_for_echo_area("Line: abc [Kill ring is empty]")) << reader.text();
  EXPECT_EQ(answer_to("X\r"), "r:abXc");
}

TEST_F(EchoArea, AFullLineTakesNoMoreAndStillShowsMessages)
{
  start();
  // "Line: " leaves 249 bytes.
  reader.send("r" + std::string(251, 'x'));
  ASSERT_TRUE(reader.wait_until([&] { return reader.bells() >= 2; })) << reader.text();
  reader.send("\031");
  EXPECT_EQ(answer_to("\r"), "r:" + std::string(249, 'x'));
  EXPECT_TRUE(reader.wait_for_text("Read `" + std::string(20, 'x'))) << reader.text();
}

TEST_F(EchoArea, APromptTooLongForTheLineLeavesRoomToType)
{
  start();
  EXPECT_EQ(answer_to("L" + std::string(70, 'a') + "\r"), "L:" + std::string(64, 'a'));
}

TEST_F(EchoArea, AReadWithinAReadGivesTheOuterLineBack)
{
  start();
  reader.send("rab");
  ASSERT_TRUE(reader.wait_for_echo_area("Line: ab")) << reader.text();
  reader.send("\022");
  ASSERT_TRUE(reader.wait_for_echo_area("Inner:")) << reader.text();
  EXPECT_EQ(answer_to("xy\r"), "i:xy");
  ASSERT_TRUE(reader.wait_for_echo_area("Line: ab")) << reader.text();
  EXPECT_EQ(answer_to("c\r"), "r:abc");
  // The document window has its keys again.
  EXPECT_EQ(answer_to("rz\r"), "r:z");
}

TEST_F(EchoArea, CompletionOfAPartialName)
{
  start({"apple pie", "apple tart", "apricot", "banana", "cherry"});
  // A sole match completes whole, in its own letter case.
  EXPECT_EQ(answer_to("cch\t\r"), "c:cherry");
  EXPECT_EQ(answer_to("cBAN\r"), "c:banana");
  // Several complete to what they share.
  reader.send("cappl\t");
  ASSERT_TRUE(reader.wait_until(
      [&] { return reader.echo_area() == "Choose: apple" && reader.cursor_x() == 14; }))
      << reader.text();
  reader.send("\r");
  EXPECT_TRUE(reader.wait_for_echo_area("Choose: apple  [Not complete]")) << reader.text();
  reader.send("x");
  ASSERT_TRUE(reader.wait_for_echo_area("Choose: apple x")) << reader.text();
  reader.send("\r");
  EXPECT_TRUE(reader.wait_for_echo_area("Choose: apple x [No completions]")) << reader.text();
  EXPECT_EQ(answer_to("\177t\r"), "c:apple tart");
  // A sole match is said so, not listed.
  reader.send("cche\t\t");
  EXPECT_TRUE(reader.wait_for_echo_area("Choose: cherry [Sole completion]")) << reader.text();
  // Control-G typed ahead is an interrupt that empties the typeahead, so
  // each waits for the one before it to be done.
  reader.send("\007");
  ASSERT_TRUE(reader.wait_for_echo_area("Choose:")) << reader.text();
  EXPECT_EQ(answer_to("\007"), "c:");
  // A read that need not complete takes anything, and a blank in it.
  EXPECT_EQ(answer_to("mgrape juice\r"), "m:grape juice");
}

TEST_F(EchoArea, TheListOfCompletionsHasAWindowOfItsOwn)
{
  start(twenty_items());
  std::string top = reader.row(0);
  reader.send("citem?");
  // Drawn once the rows below the calling window's new mode line are the
  // list's.
  const std::string last_row = "item03    item06    item09    item12    item15    item18";
  ASSERT_TRUE(reader.wait_until([&] {
    std::vector<int> rows = reader.mode_line_rows();
    return rows.size() == 2 && reader.row(rows[0] + 4) == last_row;
  })) << reader.text();
  std::vector<int> mode_lines = reader.mode_line_rows();
  int first = mode_lines[0] + 1;
  EXPECT_EQ(reader.row(first), "20 completions:");
  // Columns of 10 would fill the 80 columns exactly, so 7 of them, down.
  EXPECT_EQ(reader.row(first + 1),
            "item01    item04    item07    item10    item13    item16    item19");
  EXPECT_EQ(mode_lines[1] - mode_lines[0] - 1, 5);  // the rows and 2
  EXPECT_EQ(reader.row(0), top);
  // The list goes when the read ends; the document stays where it was.
  EXPECT_EQ(answer_to("07\r"), "c:item07");
  EXPECT_TRUE(reader.wait_for_windows(1)) << reader.text();
  EXPECT_EQ(reader.row(0), top);
  // Completing twice in a row lists too; aborting the text keeps the list
  // to the end of the read.
  reader.send("citem1\t\t");
  ASSERT_TRUE(reader.wait_for_text("10 completions:")) << reader.text();
  reader.send("\007");
  ASSERT_TRUE(reader.wait_for_echo_area("Choose:")) << reader.text();
  EXPECT_EQ(reader.mode_line_rows().size(), 2u);
  EXPECT_EQ(answer_to("\007"), "c:");
  EXPECT_TRUE(reader.wait_for_windows(1)) << reader.text();
}

TEST_F(EchoArea, TheTerminalShrinksDuringAPrompt)
{
  start(twenty_items());
  reader.send("citem?");
  ASSERT_TRUE(reader.wait_for_windows(2)) << reader.text();
  // Too few rows for two windows: the calling window goes.
  reader.screen().resize(80, 8);
  ASSERT_TRUE(reader.wait_for_windows(1)) << reader.text();
  ASSERT_TRUE(reader.wait_for_echo_area("Choose: item")) << reader.text();
  EXPECT_EQ(answer_to("02\r"), "c:item02");
  // The reader goes on, and a read after it starts from a live window.
  EXPECT_EQ(answer_to("rok\r"), "r:ok");
  reader.screen().resize(80, 24);
  EXPECT_EQ(answer_to("citem2\t\r"), "c:item20") << reader.text();
  reader.send("q");
  ASSERT_TRUE(reader.wait_for_exit()) << reader.text();
  EXPECT_EQ(reader.exit_status(), 0);
}

}  // namespace
