/*
 * Checks where an error report ends up. Before the windows exist, or while display is inhibited,
 * it goes to standard error as one line with the program's name in front; otherwise it takes the
 * bottom row of the in-memory screen and can ring the bell. The tests inside a session share a
 * fixture that marks the windows as initialized, while the others run without a screen. The last
 * test checks the printed form of a node.
 */
#include <gtest/gtest.h>

#include <string>

#include "display.h"
#include "echo-area.h"
#include "fresh-viewer.h"
#include "i18n.h"
#include "nodes-hooks.h"
#include "session-error.h"
#include "session-window.h"
#include "session.h"
#include "windows-fixture.h"

namespace {

TEST(KivoError, BeforeWindowsIsOneLineOnStandardError)
{
  program_name = "kivo";
  session_error_reset_flags();
  testing::internal::CaptureStderr();
  kivo_error("Cannot find node `%s'.", "Top");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kivo: Cannot find node `Top'.\n");
  EXPECT_EQ(kivo_error_was_printed, 1);
}

// Reports made while the windows exist, with the bell on or off.
class KivoErrorInSession : public testing::Test {
 protected:
  void SetUp() override
  {
    program_name = "kivo";
    kivo_windows_initialized_p = 1;
  }
  fresh_viewer viewer;
  screen_session session{40, 10};
};

TEST_F(KivoErrorInSession, IsTheEchoAreaMessage)
{
  for (int bell : {1, 0}) {
    kivo_error_rings_bell_p = bell;
    int bells = session.screen.bells();
    testing::internal::CaptureStderr();
    kivo_error("Cannot find node `%s'.", "Top");
    kivo_error("No menu in this node.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(session.screen.row(9), "No menu in this node.");
    // Both reports ring when the bell is on, giving 2, and neither does when it is off, though
    // only the second message stays visible.
    EXPECT_EQ(session.screen.bells() - bells, 2 * bell);
  }
}

TEST_F(KivoErrorInSession, GoesToStandardErrorWhileKeysAreReplayed)
{
  // This outranks the initialized windows: the screen and the bell stay untouched.
  display_inhibited = 1;
  testing::internal::CaptureStderr();
  kivo_error("Done.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kivo: Done.\n");
  EXPECT_EQ(session.screen.row(9), "");
  EXPECT_EQ(session.screen.bells(), 0);
}

TEST_F(KivoErrorInSession, AnErrorNodeStaysInTheEchoArea)
{
  NODE *node = format_message_node("No menu item `%s' in node `%s'.", "Nope", "(dir)Top");
  show_error_node(node);
  EXPECT_EQ(session.screen.row(9), "No menu item `Nope' in node `(dir)Top'.");
  EXPECT_EQ(session.screen.bells(), 1);
  // The echo area lets go of its contents before the node it was given is freed.
  free_echo_area();
  free_message_node(node);
}

TEST(NodePrintedRep, NamesTheDocumentByItsBaseName)
{
  struct Case {
    const char *filename, *parent, *nodename, *expected;
  } cases[] = {
      {"/docs/guide.kivo", nullptr, "Top", "(guide.kivo)Top"},
      {"/docs/guide.kivo-2", "/docs/guide.kivo", "Two", "(guide.kivo)Two"},
      {nullptr, nullptr, "*Apropos*", "*Apropos*"},
      {"plain", nullptr, nullptr, "(plain)"},
  };
  // A parent file takes precedence over the node's own, so a node in guide.kivo-2 is printed under
  // guide.kivo. Without a file name the parentheses go; without a node name they are all that is
  // left.
  for (const Case &c : cases) {
    NODE node;
    node.filename = const_cast<char *>(c.filename);
    node.parent = const_cast<char *>(c.parent);
    node.nodename = const_cast<char *>(c.nodename);
    EXPECT_EQ(node_printed_rep(&node), c.expected) << c.expected;
  }
}

}  // namespace
