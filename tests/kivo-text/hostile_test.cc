// A hostile document in the built reader: escape sequences and C1 controls
// in its text and in its node names reach the terminal only as their escape
// forms, so that none sets the title, writes the clipboard or moves the
// cursor; colour escapes alone pass, with raw escapes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

namespace {

using std::string;

// A Next pointer whose name sets the title and writes the clipboard.
const string evil_name = "Evil\033]2;pwned\033\\\033]52;c;aGk=\007";
const string evil_shown = "Evil^[]2;pwned^[\\^[]52;c;aGk=^G";

const string evil_text =
    "\nTitle: \033]2;owned\007 clip: \033]52;c;aGk=\033\\ move: \033[2J\033[1;1Hgone\n"
    "C1: \xc2\x9b" "2J and \x9b" "2J here\n"
    "colour: \033[1mbold\033[0m\n";

class Hostile : public testing::Test {
protected:
  void SetUp() override
  {
    kivo.write_document("evil", {fixture::linked_node("Top", "Next: " + evil_name + ",  Up: (dir)",
                                                      evil_text),
                                 fixture::linked_node(evil_name, "Prev: Top,  Up: (dir)",
                                                      "\nThe next node.\n")});
  }
  void TearDown() override
  {
    kivo.send("q");
    EXPECT_TRUE(kivo.wait_for_exit()) << kivo.text();
    EXPECT_EQ(kivo.exit_status(), 0);
  }

  kivo_pty kivo{100, 24};
};

TEST_F(Hostile, NoEscapeFromTheTextOrTheNamesReachesTheTerminal)
{
  struct {
    const char *option;
    string colour_row;
  } cases[] = {
      {"--raw-escapes", "colour: bold"},
      {"--no-raw-escapes", "colour: ^[[1mbold^[[0m"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.option);
    kivo_pty run{100, 24};
    run.write_document("evil", {fixture::linked_node("Top", "Next: " + evil_name + ",  Up: (dir)",
                                                     evil_text),
                                fixture::linked_node(evil_name, "Prev: Top,  Up: (dir)",
                                                     "\nThe next node.\n")});
    ASSERT_TRUE(run.start({c.option, "--file", "evil"}, {"LC_ALL=C.UTF-8"}));
    // The header line is still on row 0: nothing cleared the screen or
    // moved the cursor.
    EXPECT_TRUE(run.wait_for_row(0, "File: evil,  Node: Top,  Next: " + evil_shown + ",  Up: (dir)"))
        << run.text();
    EXPECT_TRUE(run.wait_for_row(
        2, "Title: ^[]2;owned^G clip: ^[]52;c;aGk=^[\\ move: ^[[2J^[[1;1Hgone"))
        << run.text();
    EXPECT_TRUE(run.wait_for_row(3, "C1: \\302\\2332J and \\2332J here")) << run.text();
    EXPECT_TRUE(run.wait_for_row(4, c.colour_row)) << run.text();
    EXPECT_TRUE(run.wait_for_windows(1)) << run.text();
    // Following the pointer puts the name in the mode line.
    run.send("n");
    EXPECT_TRUE(run.wait_for_mode_line(0, "-----Kivo: (evil)" + evil_shown + ", 3 lines --All--"))
        << run.text();
    EXPECT_TRUE(run.wait_for_row(2, "The next node.")) << run.text();
    EXPECT_EQ(run.screen().title(), "");
    run.send("q");
    EXPECT_TRUE(run.wait_for_exit()) << run.text();
    EXPECT_EQ(run.exit_status(), 0);
  }
  // The fixture's own session ends as the others do.
  ASSERT_TRUE(kivo.start({"--file", "evil"}, {"LC_ALL=C.UTF-8"}));
  EXPECT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
}

TEST_F(Hostile, InASingleByteLocaleC1BytesShowAsEscapesToo)
{
  ASSERT_TRUE(kivo.start({"--file", "evil"}, {"LC_ALL=C"}));
  EXPECT_TRUE(kivo.wait_for_text("\\2332J and \\2332J here")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(0, "File: evil,  Node: Top,  Next: " + evil_shown + ",  Up: (dir)"))
      << kivo.text();
  kivo.send("n");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (evil)" + evil_shown + ", 3 lines --All--"))
      << kivo.text();
  EXPECT_EQ(kivo.screen().title(), "");
}

// Before the windows exist, and while keys are replayed from a file, reports
// go to standard error, which is the terminal here: the names in them show
// as they would on the screen.
TEST(HostileReports, NamesOnStandardErrorShowInTheirEscapeForms)
{
  const string gone = "Gone\033]2;pwned\007";
  const string gone_shown = "Gone^[]2;pwned^G";
  struct {
    const char *what;
    std::vector<string> args;  // after --file; "OUT" is a file in the run's tree
    string shown;
    int status;
  } batch[] = {
      {"a missing first node", {"--node", gone}, "kivo: Cannot find node `" + gone_shown + "'.", 1},
      {"an index search with no match",
       {"--index-search", gone},
       "no index entries found for `" + gone_shown + "'",
       1},
      {"a dump's progress",
       {"--node", evil_name, "--output", "OUT"},
       "kivo: Writing node (evil)" + evil_shown + "...",
       0},
  };
  for (const auto &c : batch) {
    SCOPED_TRACE(c.what);
    kivo_pty run;
    run.write_document("evil", {fixture::plain_node("Top", "\nText.\n"),
                                fixture::plain_node(evil_name, "\nThe evil node.\n")});
    std::vector<string> args = {"--file", "evil"};
    for (const string &arg : c.args)
      args.push_back(arg == "OUT" ? run.path("out") : arg);
    ASSERT_TRUE(run.start(args, {"LC_ALL=C.UTF-8"}));
    EXPECT_TRUE(run.wait_for_text(c.shown)) << run.text();
    EXPECT_TRUE(run.wait_for_exit()) << run.text();
    EXPECT_EQ(run.exit_status(), c.status);
    EXPECT_EQ(run.screen().title(), "");
    run.ends_another_way();
  }

  // A pointer to a missing node followed by a replayed key: the screen is
  // drawn over the report, so its bytes are read from a file the second
  // time.
  for (bool errors_to_file : {false, true}) {
    SCOPED_TRACE(errors_to_file ? "standard error in a file" : "standard error on the terminal");
    kivo_pty run;
    run.write_document("evil",
                       {fixture::linked_node("Top", "Next: " + gone + ",  Up: (dir)", "\nText.\n")});
    const string keys = run.write("keys", "n");
    kivo_launch launch{{"--file", "evil", "--restore", keys}, {"LC_ALL=C.UTF-8"}};
    launch.errors_to_file = errors_to_file;
    ASSERT_TRUE(run.start(launch));
    EXPECT_TRUE(run.wait_for_windows(1)) << run.text();
    EXPECT_TRUE(run.wait_for_row(2, "Text.")) << run.text();
    EXPECT_EQ(run.screen().title(), "");
    run.send("q");
    EXPECT_TRUE(run.wait_for_exit()) << run.text();
    if (errors_to_file) {
      EXPECT_EQ(run.errors(),
                "kivo: Cannot find node `(" + run.path("evil") + ")" + gone_shown + "'.\n");
    }
  }
}

}  // namespace
