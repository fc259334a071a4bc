// The real driver in a real pseudo-terminal, read back as a user sees it.
#include <gtest/gtest.h>

#include "pty-screen.h"

namespace {

// Starts the demo program in a pseudo-terminal, sends it keys and checks the screen, the terminal
// modes and the exit status that result. SetUp returns once the first screen is complete, so a
// test can send keys at once. TearDown sends the final q, so a test must leave the fixture's demo
// running. Output arrives with a delay, which is why the tests wait for a text or a condition
// before they look at single rows.
class DriverDemo : public testing::Test {
protected:
  void SetUp() override
  {
    // DEL as the interrupt character, as on many systems.
    struct termios modes = screen.modes();
    modes.c_cc[VINTR] = 0x7f;
    screen.set_modes(modes);
    before = screen.modes();
    ASSERT_TRUE(screen.start(DRIVER_DEMO, {}, {"TERM=xterm", "COLUMNS", "LINES"}));
    // This is the last text of the first drawing, so when it shows, the rows above it are there
    // too.
    ASSERT_TRUE(screen.wait_for_text("inverse 2")) << screen.text();
  }

  // Every case ends the demo as a user does, so that its exit is checked.
  void TearDown() override
  {
    screen.send("q");
    ASSERT_TRUE(screen.wait_for_exit()) << screen.text();
    EXPECT_EQ(screen.exit_status(), 0) << screen.text();
  }

  pty_screen screen{60, 15};
  struct termios before;
};

}  // namespace

TEST_F(DriverDemo, DrawsInverseVideoAndPlacesTheCursor)
{
  EXPECT_EQ(screen.row(0), "driver demo");
  EXPECT_EQ(screen.row(1), "size 60x15");
  EXPECT_EQ(screen.row(3), "  inverse 0");
  EXPECT_TRUE(screen.inverse(2, 3));
  EXPECT_TRUE(screen.inverse(10, 5));
  EXPECT_FALSE(screen.inverse(1, 3));
  EXPECT_FALSE(screen.inverse(0, 0));
  // The cursor is placed after the text has been drawn, so its position has to be waited for.
  EXPECT_TRUE(screen.wait_until([&] { return screen.cursor_x() == 10 && screen.cursor_y() == 8; }));
}

TEST_F(DriverDemo, KeysArriveOneAtATimeUnechoedAndDelIsAKey)
{
  struct {
    const char *key;
    const char *shown;
  } cases[] = {{"a", "key 97"}, {"\x7f", "key 127"}, {"\xff", "key 255"}, {"\r", "key 13"}};
  for (const auto &c : cases) {
    screen.send(c.key);
    EXPECT_TRUE(screen.wait_for_text(c.shown)) << c.shown << "\n" << screen.text();
  }
  // The cursor waits in row 8, where an echoed key would appear.
  EXPECT_EQ(screen.row(8), "");
  // -1 means still running: DEL, though set as the interrupt character, did not end the demo.
  EXPECT_EQ(screen.exit_status(), -1);
}

TEST_F(DriverDemo, MovesRowsWithLineInsertAndDelete)
{
  screen.send("s");
  // The demo moves rows 3 to 5 down by one, so "inverse 2" goes from row 5 to row 6 and row 3
  // becomes blank.
  EXPECT_TRUE(screen.wait_until([&] { return screen.row(6) == "  inverse 2"; })) << screen.text();
  EXPECT_EQ(screen.row(3), "");
  EXPECT_EQ(screen.row(4), "  inverse 0");
  EXPECT_EQ(screen.row(0), "driver demo");
}

TEST_F(DriverDemo, ReadsTheNewSizeAfterAResize)
{
  screen.resize(70, 20);
  screen.send("r");
  EXPECT_TRUE(screen.wait_for_text("size 70x20")) << screen.text();
}

TEST_F(DriverDemo, EveryWayOutGivesTheTerminalBack)
{
  struct {
    const char *key;
    int status;
    const char *message;  // left on the normal screen
  } cases[] = {{"q", 0, ""}, {"x", 3, ""}, {"m", 1, "memory exhausted"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key);
    // Each way out needs a demo of its own; the fixture's keeps running for TearDown.
    pty_screen run(60, 15);
    run.set_modes(before);
    ASSERT_TRUE(run.start(DRIVER_DEMO, {}, {"TERM=xterm"}));
    ASSERT_TRUE(run.wait_for_text("inverse 2"));
    // Shows that the modes had really changed, without which finding them equal after the exit
    // would prove nothing.
    EXPECT_FALSE(pty_screen::same_modes(run.modes(), before));
    run.send(c.key);
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_status(), c.status);
    EXPECT_TRUE(pty_screen::same_modes(run.modes(), before));
    // Full-screen use has ended: the normal screen is back.
    EXPECT_EQ(run.text().find("inverse"), std::string::npos) << run.text();
    EXPECT_NE(run.text().find(c.message), std::string::npos) << run.text();
  }
}
