// The full-screen session of the built reader, driven by keys in a
// pseudo-terminal as a user drives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

namespace {

const char welcome_olvex[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";

constexpr auto node = fixture::plain_node;

std::vector<fixture::Node> three_nodes()
{
  return {
      node("Top", "\nThe top node.\n\n* Menu:\n\n* Second::\n* Third::\n"),
      node("Second", "\nThe second node.\n"),
      node("Third", "\nThe third node.\n"),
  };
}

std::vector<fixture::Node> with_an_index()
{
  std::vector<fixture::Node> nodes = three_nodes();
  nodes.push_back(node("Concept Index", "\n* Menu:\n\n* apple: Second.\n"));
  return nodes;
}

// Keys typed and the message they leave in the echo area.
struct keys_and_message {
  const char *keys;
  const char *message;
};

// Starts RUN on the Top node of the document "doc", which has NODES.
bool start_on_doc(kivo_pty &run, const std::vector<std::string> &options,
                  const std::vector<fixture::Node> &nodes = three_nodes(),
                  const std::vector<std::string> &env = {})
{
  run.write_document("doc", nodes);
  std::vector<std::string> args = {"--file", "doc"};
  args.insert(args.end(), options.begin(), options.end());
  return run.start(args, env);
}

bool starts_with(const std::string &text, const std::string &prefix)
{
  return text.compare(0, prefix.size(), prefix) == 0;
}

class Session : public testing::Test {
protected:
  void SetUp() override { kivo.write_document("doc", three_nodes()); }

  // Starts the reader on the document's Top node and waits for its welcome.
  void start(std::vector<std::string> args = {}, const char *welcome = welcome_olvex)
  {
    args.insert(args.begin(), {"--file", "doc"});
    ASSERT_TRUE(kivo.start(args));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  // Types KEYS and waits for the echo area to say MESSAGE.
  void expect_message(const std::string &keys, const std::string &message)
  {
    kivo.send(keys);
    EXPECT_TRUE(kivo.wait_for_echo_area(message)) << keys << "\n" << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(Session, StartsOnTheFirstNodeAModeLineAndAWelcomeWithKeys)
{
  const struct {
    std::vector<std::string> args;
    const char *welcome;
  } styles[] = {
      {{}, welcome_olvex},
      {{"--vi-keys"}, "Welcome to Kivo version 5.1. Type H for help, ESC m for menu item."},
  };
  for (const auto &style : styles) {
    SCOPED_TRACE(style.welcome);
    kivo_pty run;
    ASSERT_TRUE(start_on_doc(run, style.args));
    ASSERT_TRUE(run.wait_for_echo_area(style.welcome)) << run.text();
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
    EXPECT_EQ(run.row(0), "File: doc,  Node: Top,  Up: (dir)");
    EXPECT_EQ(run.row(1), "");
    EXPECT_EQ(run.row(2), "The top node.");
    EXPECT_EQ(run.row(7), "* Third::");
    EXPECT_EQ(run.row(21), "");
    EXPECT_EQ(run.mode_line_rows(), std::vector<int>{22});
    EXPECT_TRUE(starts_with(run.mode_line(), "-----Kivo: (doc)Top, 8 lines --All---"))
        << run.mode_line();
    EXPECT_EQ(run.mode_line().size(), 80u);
    EXPECT_FALSE(run.inverse(0, 23));
    EXPECT_TRUE(run.wait_until([&] { return run.cursor_x() == 0 && run.cursor_y() == 0; }));
  }
}

TEST_F(Session, TheWelcomeShowsAPercentKeyAsItIs)
{
  ASSERT_TRUE(kivo.write_key_file("%\tmenu-item\n"));
  start({}, "Welcome to Kivo version 5.1. Type h for help, % for menu item.");
}

TEST_F(Session, QuittingGivesTheTerminalBackAsItWas)
{
  const struct {
    const char *keys;
    std::vector<std::string> args;
  } ways[] = {{"q", {}}, {"\x18\x03", {}}, {"ZZ", {"--vi-keys"}}};
  for (const auto &way : ways) {
    SCOPED_TRACE(way.keys);
    kivo_pty run;
    // DEL as the interrupt character, which raw mode turns off.
    struct termios modes = run.modes();
    modes.c_cc[VINTR] = 0x7f;
    run.screen().set_modes(modes);
    const struct termios before = run.modes();
    ASSERT_TRUE(start_on_doc(run, way.args));
    ASSERT_TRUE(run.wait_for_text("The top node.")) << run.text();
    EXPECT_FALSE(pty_screen::same_modes(run.modes(), before));
    run.send(way.keys);
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 0);
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
    // Full-screen use has ended: the screen from before it is back.
    EXPECT_EQ(run.text(), "");
  }
}

TEST_F(Session, EndOfInputEndsTheSession)
{
  ASSERT_TRUE(kivo.start({{"--file", "doc"}, {}, true}));
  ASSERT_TRUE(kivo.wait_for_echo_area(welcome_olvex)) << kivo.text();
  expect_message("z", "Unknown command (z).");
  kivo.end_input();
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_EQ(kivo.text(), "");
}

TEST_F(Session, ATerminalThatCannotAddressTheCursorIsRefused)
{
  const struct {
    const char *term;  // as the environment has it
    const char *named;
  } terminals[] = {{"TERM=dumb", "dumb"}, {"TERM", "dumb"}, {"TERM=no-such-terminal", "no-such-terminal"}};
  for (const auto &terminal : terminals) {
    SCOPED_TRACE(terminal.term);
    kivo_pty run;
    run.ends_another_way();
    const struct termios before = run.modes();
    ASSERT_TRUE(start_on_doc(run, {}, three_nodes(), {terminal.term}));
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 1);
    EXPECT_EQ(run.text(), "kivo: Terminal type `" + std::string(terminal.named) +
                              "' is not smart enough to run Kivo.");
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
  }
}

// A key file that cannot be used, reported on the first screen in place of
// the welcome, and not on standard error, where it would go by unseen.
TEST_F(Session, AKeyFileThatCannotBeUsedIsReportedOnTheFirstScreen)
{
  const struct {
    std::string bytes;
    const char *message;  // %s: the file
  } files[] = {
      {"abc", "Ignoring invalid kivokey file `%s' - too small"},
      {"xxxxxxxxxxxx", "Invalid kivokey file `%s' (bad magic numbers) -- run kivokey to update it"},
      {std::string("\x01Kiv4.0\0Alfn", 12),
       "Your kivokey file `%s' is out of date -- run kivokey to update it"},
  };
  for (const auto &file : files) {
    SCOPED_TRACE(file.message);
    // Wide enough for the message with the file's name.
    kivo_pty run(200, 24);
    const std::string key_file = run.write(".kivo", file.bytes);
    run.write_document("doc", three_nodes());
    kivo_launch launch;
    launch.args = {"--file", "doc"};
    launch.errors_to_file = true;
    ASSERT_TRUE(run.start(launch));
    char message[300];
    snprintf(message, sizeof message, file.message, key_file.c_str());
    EXPECT_TRUE(run.wait_for_echo_area(message)) << run.text();
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
    EXPECT_EQ(run.row(2), "The top node.");
    EXPECT_GE(run.bells(), 1);
    // The built-in keys are bound.
    run.send("z");
    EXPECT_TRUE(run.wait_for_echo_area("Unknown command (z).")) << run.text();
    run.send("q");
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 0);
    EXPECT_EQ(run.errors(), "");
  }
}

// A session that opens with a message of its own leaves the key file's
// report for standard error, once the terminal is given back.
TEST_F(Session, AKeyFileReportGivesWayToTheSessionsOwnFirstMessage)
{
  const std::string key_file = kivo.write(".kivo", "abc");
  kivo.write_document("doc", with_an_index());
  kivo_launch launch;
  launch.args = {"--file", "doc", "--index-search", "apple"};
  launch.errors_to_file = true;
  ASSERT_TRUE(kivo.start(launch));
  ASSERT_TRUE(kivo.wait_for_echo_area("Found `apple' in Concept Index. (`,' tries to find next.)"))
      << kivo.text();
  EXPECT_EQ(kivo.errors(), "");
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_EQ(kivo.errors(), "kivo: Ignoring invalid kivokey file `" + key_file + "' - too small\n");
}

// Without a standard input to read keys from, no session starts: the
// terminal is left alone. A closed standard input is not taken over by a
// file the reader opens, keys replayed from a file included.
TEST_F(Session, ASessionWithoutAStandardInputToReadIsRefused)
{
  kivo.write("keys", "q");
  const struct {
    const char *redirections;
    std::vector<std::string> args;
  } inputs[] = {
      {"<&-", {}},
      {"<&-", {"--restore", kivo.path("keys")}},
      {"0>/dev/null", {}},
  };
  for (const auto &input : inputs) {
    SCOPED_TRACE(input.redirections + std::string(input.args.empty() ? "" : " --restore"));
    kivo_pty run;
    run.ends_another_way();
    const struct termios before = run.modes();
    run.write_document("doc", three_nodes());
    kivo_launch launch;
    launch.args = {"--file", "doc"};
    launch.args.insert(launch.args.end(), input.args.begin(), input.args.end());
    launch.redirections = input.redirections;
    ASSERT_TRUE(run.start(launch));
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), 1);
    EXPECT_EQ(run.text(),
              "kivo: Cannot read keys: standard input is closed or not open for reading.");
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
  }
  // A node is still written without one.
  kivo_launch dump;
  dump.args = {"--file", "doc", "--output", kivo.path("out")};
  dump.redirections = "<&-";
  ASSERT_TRUE(kivo.start(dump));
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_NE(fixture::read_file(kivo.path("out")).find("The top node."), std::string::npos);
}

TEST_F(Session, KeysBoundToNothingAreNamedInTheEchoArea)
{
  start();
  const keys_and_message cases[] = {
      {"z", "Unknown command (z)."},
      {"\x18z", "Unknown command (C-x z)."},
      {"\x1bz", "Unknown command (ESC z)."},
      {"\xfa", "Unknown command (M-z)."},
      // An upper-case letter runs what its lower-case letter is bound to.
      {"Z", "Unknown command (z)."},
      {"\x18n", "No previous search string"},
  };
  for (const auto &c : cases) {
    int bells = kivo.bells();
    expect_message(c.keys, c.message);
    EXPECT_TRUE(kivo.wait_until([&] { return kivo.bells() > bells; })) << c.keys;
    // The next key takes the message away.
    expect_message("\x07", "Quit");
  }
}

TEST_F(Session, NumericArgumentsAreTypedBeforeTheKeysTheyCount)
{
  start();
  const keys_and_message cases[] = {
      {"\x15" "12z", "Unknown command (C-u 1 2 z)."},
      {"\x15\x15-z", "Unknown command (C-u C-u - z)."},
      {"\x1b-5z", "Unknown command (ESC - 5 z)."},
      {"\xb3" "4z", "Unknown command (M-3 4 z)."},
  };
  for (const auto &c : cases)
    expect_message(c.keys, c.message);
}

TEST_F(Session, ASlowSequenceIsEchoedWhileItIsTyped)
{
  start();
  expect_message("\x15", "C-u-");
  expect_message("3", "C-u 3-");
  expect_message("z", "Unknown command (C-u 3 z).");
  expect_message("\x18", "C-x-");
  expect_message("o", "Only one window.");
}

TEST_F(Session, HistoryNodeGoesBackOrSaysThereIsNothingToGoBackTo)
{
  start();
  expect_message("l", "Cannot kill the last node");
}

TEST_F(Session, GoingBackInAShorterWindowScrollsToTheCursor)
{
  std::string long_body = "\n";
  for (int line = 2; line <= 39; line++)
    long_body += "Chap1 line " + std::to_string(line) + "\n";
  kivo.write_document("chapters", {node("Chap1", long_body), node("Chap2", "\nChap2 line 2\n")});
  ASSERT_TRUE(kivo.start({"--file", "chapters", "-n", "Chap1"}));
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  kivo.send("\x15" "15\x0e");
  ASSERT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 15; })) << kivo.text();
  kivo.send("gChap2\r");
  ASSERT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (chapters)Chap2, ")) << kivo.text();
  // The lower window has Chap2 alone: going back there takes the upper
  // window's Chap1, cursor on line 15, which is below the lower window's
  // ten rows from the top: the window scrolls to show it.
  kivo.send("\x18" "2\x18o");
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  ASSERT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 12; })) << kivo.text();
  kivo.send("l");
  ASSERT_TRUE(kivo.wait_for_mode_line(1, "-----Kivo: (chapters)Chap1, ")) << kivo.text();
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.row(kivo.cursor_y()) == "Chap1 line 15"; }))
      << kivo.cursor_y() << "\n" << kivo.text();
  EXPECT_GT(kivo.cursor_y(), kivo.mode_line_rows()[0]);
  EXPECT_LT(kivo.cursor_y(), kivo.mode_line_rows()[1]);
}

TEST_F(Session, KillNodeKillsOnlyTheNodeTheWindowShows)
{
  start();
  kivo.send("\x18" "21");
  ASSERT_TRUE(kivo.wait_for_windows(2)) << kivo.text();
  // The names offered are those the windows show; another window's node
  // cannot be killed from here.
  expect_message("\x18k", "Kill node (Second):");
  expect_message("T\t\r", "Cannot kill node `Top'");
  // An empty answer is the node shown here, which goes, and the one before it is back.
  expect_message("\x18k", "Kill node (Second):");
  kivo.send("\r");
  EXPECT_TRUE(kivo.wait_until([&] {
    return starts_with(kivo.mode_line(0), "-----Kivo: (doc)Top, ") &&
           starts_with(kivo.mode_line(1), "-----Kivo: (doc)Top, ");
  })) << kivo.text();
  expect_message("\x18k\x07", "Quit");
}

TEST_F(Session, OneWindowPerNodeOption)
{
  ASSERT_TRUE(kivo.start({"--file", "doc", "--node", "Top", "--node", "Second", "--node", "Third"}));
  ASSERT_TRUE(kivo.wait_for_echo_area(welcome_olvex)) << kivo.text();
  ASSERT_TRUE(kivo.wait_for_windows(3)) << kivo.text();
  // Each node splits the tallest window, the first of equals, and the
  // windows are tiled: the last one takes the rows left over.
  EXPECT_EQ(kivo.mode_line_rows(), (std::vector<int>{6, 13, 22})) << kivo.text();
  EXPECT_TRUE(starts_with(kivo.mode_line(0), "-----Kivo: (doc)Top, ")) << kivo.text();
  EXPECT_TRUE(starts_with(kivo.mode_line(1), "-----Kivo: (doc)Second, ")) << kivo.text();
  EXPECT_TRUE(starts_with(kivo.mode_line(2), "-----Kivo: (doc)Third, ")) << kivo.text();
  EXPECT_EQ(kivo.row(14), "File: doc,  Node: Third,  Up: (dir)");
  // The window split last is active. Its own history has one node, so
  // going back takes the node of the next window's history.
  EXPECT_TRUE(kivo.wait_until([&] { return kivo.cursor_y() == 7; })) << kivo.cursor_y();
  kivo.send("l");
  EXPECT_TRUE(kivo.wait_until([&] {
    return kivo.row(7) == "File: doc,  Node: Third,  Up: (dir)" &&
           starts_with(kivo.mode_line(1), "-----Kivo: (doc)Third, ");
  })) << kivo.text();
  EXPECT_TRUE(starts_with(kivo.mode_line(0), "-----Kivo: (doc)Top, ")) << kivo.text();
}

TEST_F(Session, ANodeOptionNamingNoNodeEndsTheWindowsSilently)
{
  ASSERT_TRUE(kivo.start({"--file", "doc", "--node", "Top", "--node", "Missing", "--node", "Third"}));
  ASSERT_TRUE(kivo.wait_for_echo_area(welcome_olvex)) << kivo.text();
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  EXPECT_EQ(kivo.mode_line_rows(), std::vector<int>{22});
}

TEST_F(Session, AMenuItemThatCannotBeFollowedIsReportedInTheSession)
{
  ASSERT_TRUE(kivo.start({"--file", "doc", "Second", "Nowhere"}));
  ASSERT_TRUE(kivo.wait_for_echo_area("No menu in node `(doc)Second'.")) << kivo.text();
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  EXPECT_EQ(kivo.row(0), "File: doc,  Node: Second,  Up: (dir)");
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
}

TEST_F(Session, AnIndexSearchStartsTheSession)
{
  const struct termios before = kivo.modes();
  ASSERT_TRUE(start_on_doc(kivo, {"--index-search", "apple"}, with_an_index()));
  ASSERT_TRUE(kivo.wait_for_echo_area("Found `apple' in Concept Index. (`,' tries to find next.)"))
      << kivo.text();
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  EXPECT_EQ(kivo.row(0), "File: doc,  Node: Second,  Up: (dir)");
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
}

TEST_F(Session, AnIndexSearchWithoutAMatchLeavesTheTerminalAlone)
{
  kivo.write_document("doc", with_an_index());
  kivo.ends_another_way();
  const struct termios before = kivo.modes();
  ASSERT_TRUE(kivo.start({"--file", "doc", "--index-search", "pear"}));
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 1);
  EXPECT_EQ(kivo.text(), "no index entries found for `pear'");
  EXPECT_TRUE(pty_screen::same_modes(kivo.modes(), before));
}

TEST_F(Session, ARecordedSessionIsReplayed)
{
  const std::string keys = kivo.path("keys");
  start({"--dribble=" + keys});
  expect_message("z", "Unknown command (z).");
  expect_message("\x15" "12y", "Unknown command (C-u 1 2 y).");
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(fixture::read_file(keys), "z\x15" "12yq");

  // The replay draws nothing, so its reports go to standard error; its
  // keys are recorded again like any others.
  kivo_pty replay;
  replay.write_document("doc", three_nodes());
  const std::string again = replay.path("again");
  ASSERT_TRUE(replay.start({{"--file", "doc", "--restore=" + keys, "--dribble=" + again}, {}, false, true}));
  ASSERT_TRUE(replay.wait_for_exit());
  EXPECT_EQ(replay.exit_status(), 0);
  EXPECT_EQ(replay.errors(), "kivo: Unknown command (z).\nkivo: Unknown command (C-u 1 2 y).\n");
  EXPECT_EQ(fixture::read_file(again), "z\x15" "12yq");
}

TEST_F(Session, AKeyEndingASearchIsRecordedOnceAndReplaysAlike)
{
  const std::vector<fixture::Node> nodes = {
      node("Top", "\nThe top node.\n\n* Menu:\n\n* Second::\n* Third::\n\nOne more line.\n"
                  "And another.\n"),
      node("Second", "\nThe second node.\n"),
      node("Third", "\nThe third node.\n"),
  };
  // An incremental search, then the key that ends it and runs again as a
  // command of its own; a Control-G is typed on its own, as typed ahead
  // it would take the keys before it away.
  const struct {
    std::vector<std::string> typed;
    const char *message;  // the echo area at the end
    int x, y;             // and the cursor
  } cases[] = {
      {{"\x13Second\x0e"}, "", 8, 7},         // C-n: down a line
      {{"\x13The\x1b" "f"}, "", 8, 2},        // ESC f: on to the next word
      {{"\x13Second", "\x07"}, "Quit", 0, 0},  // abandoned where it began
  };
  for (const auto &c : cases) {
    std::string keys;
    for (const std::string &typed : c.typed)
      keys += typed;
    SCOPED_TRACE(keys);
    kivo_pty live;
    live.write_document("doc", nodes);
    const std::string record = live.path("record");
    ASSERT_TRUE(live.start({{"--file", "doc", "--dribble=" + record}, {}, true}));
    ASSERT_TRUE(live.wait_for_windows(1)) << live.text();
    for (size_t i = 0; i < c.typed.size(); i++) {
      live.send(c.typed[i]);
      // Each part but the last leaves the search going.
      if (i + 1 < c.typed.size()) {
        ASSERT_TRUE(live.wait_for_echo_area("Regexp I-search: Second")) << live.text();
      }
    }
    ASSERT_TRUE(live.wait_for_echo_area(c.message)) << live.text();
    ASSERT_TRUE(cursor_at(live, c.x, c.y));
    live.end_input();
    ASSERT_TRUE(live.wait_for_exit());
    EXPECT_EQ(live.exit_status(), 0);
    EXPECT_EQ(fixture::read_file(record), keys);

    kivo_pty replay;
    replay.write_document("doc", nodes);
    const std::string keys_file = replay.write("keys", keys);
    ASSERT_TRUE(replay.start({{"--file", "doc", "--restore=" + keys_file}, {}, false, true}));
    ASSERT_TRUE(replay.wait_for_windows(1)) << replay.text();
    EXPECT_TRUE(cursor_at(replay, c.x, c.y));
    EXPECT_TRUE(starts_with(replay.mode_line(), "-----Kivo: (doc)Top, ")) << replay.mode_line();
    EXPECT_EQ(replay.errors().find("Unknown command"), std::string::npos) << replay.errors();
    replay.send("q");
    ASSERT_TRUE(replay.wait_for_exit());
    EXPECT_EQ(replay.exit_status(), 0);
  }
}

TEST_F(Session, AfterTheReplayTheTerminalTakesOverOnAScreenDrawnAnew)
{
  const std::string keys = kivo.write("keys", "z");
  ASSERT_TRUE(kivo.start({{"--file", "doc", "--restore=" + keys}, {}, false, true}));
  ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  EXPECT_EQ(kivo.row(2), "The top node.");
  EXPECT_EQ(kivo.mode_line_rows(), std::vector<int>{22});
  EXPECT_EQ(kivo.errors(), "kivo: Unknown command (z).\n");
  expect_message("w", "Unknown command (w).");
  kivo.send("q");
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
}

TEST_F(Session, AReplayedControlGKeepsTheKeysBeforeIt)
{
  const std::string keys = kivo.write("keys", "w\x07yq");
  ASSERT_TRUE(kivo.start({{"--file", "doc", "--restore=" + keys}, {}, false, true}));
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_EQ(kivo.errors(), "kivo: Unknown command (w).\nkivo: Quit\nkivo: Unknown command (y).\n");
}

TEST_F(Session, AReplayEndingWithStandardInputEndsTheProgram)
{
  const std::string keys = kivo.write("keys", "z");
  ASSERT_TRUE(kivo.start({{"--file", "doc", "--restore=" + keys}, {}, true, true}));
  kivo.end_input();
  ASSERT_TRUE(kivo.wait_for_exit());
  EXPECT_EQ(kivo.exit_status(), 0);
  EXPECT_EQ(kivo.errors(), "kivo: Unknown command (z).\n");
}

}  // namespace
