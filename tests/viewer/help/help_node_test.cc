// The help node: its quick reference with the keys bound at the time, the
// search path, both key maps and the commands that only M-x reaches.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "filesys.h"
#include "help-fixture.h"
#include "session-help.h"

namespace {

// The builder leaves its result in a global variable, so the helpers copy the text out and work on
// the copy.
class HelpNode : public HelpSession {
protected:
  // The text of a help node built now, whose record is let go at once.
  static std::string built(int help_is_only_window_p)
  {
    create_internal_kivo_help_node(help_is_only_window_p);
    std::string text(internal_kivo_help_node->contents,
                     static_cast<size_t>(internal_kivo_help_node->nodelen));
    release_node(internal_kivo_help_node);
    // Cleared because the record has just been released, and nothing may find it through the
    // global.
    internal_kivo_help_node = nullptr;
    return text;
  }
  // The lines of the quick reference, up to the first rule.
  static std::vector<std::string> quick_reference(const std::string &text)
  {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Asking rfind for position 0 tests only the start of the line. The rule itself is not kept.
    for (std::string line; std::getline(in, line) && line.rfind("-----", 0) != 0;)
      lines.push_back(line);
    return lines;
  }
};

TEST_F(HelpNode, TheFirstLinesNameTheKeysOfTheseBindings)
{
  // The middle field says whether the help window is the only one. It decides which key is named
  // for closing it: "l" when it is alone and "x" when there is another window.
  const struct {
    key_style style;
    int only;
    const char *start;
  } cases[] = {
      {key_style::olvex, 1,
       "Basic Kivo command keys\n\n"
       "l           Close this help window.\n"
       "q           Quit Kivo altogether.\n"
       "H           Invoke the Kivo tutorial.\n\n"
       "Up          Move up one line.\n"},
      {key_style::olvex, 0, "Basic Kivo command keys\n\nx           Close this help window.\n"},
      {key_style::vi, 1,
       "Basic Kivo command keys\n\n"
       "l           Close this help window.\n"
       "q           Quit Kivo altogether.\n"
       "ESC h       Invoke the Kivo tutorial.\n\n"
       "k           Move up one line.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.start);
    open(22, c.style);
    EXPECT_EQ(built(c.only).substr(0, strlen(c.start)), c.start);
    // The session goes first and then the key maps are reset, so that the next style is not laid
    // over the bindings of the last one.
    session.reset();
    kivomap_reset_keymaps();
  }
}

TEST_F(HelpNode, DescriptionsLineUpAfterTheKeysField)
{
  open(22);
  const std::vector<std::string> lines = quick_reference(built(0));
  ASSERT_EQ(lines.size(), 40u);
  int described = 0;
  // The first two lines are the title and the empty line under it, which do not follow the layout
  // of the keys.
  for (size_t i = 2; i < lines.size(); i++) {
    const std::string &line = lines[i];
    if (line.empty())
      continue;
    SCOPED_TRACE(line);
    // The second line of index-search's description.
    if (line.rfind(std::string(14, ' '), 0) == 0) {
      EXPECT_NE(line[14], ' ');
      continue;
    }
    // This must hold before the columns are looked at. Keys take columns 0 to 9, two spaces follow
    // and the description starts at 12, as in "l" with 11 spaces after it.
    ASSERT_GT(line.size(), 12u);
    EXPECT_NE(line[0], ' ');
    EXPECT_EQ(line.substr(10, 2), "  ");
    EXPECT_NE(line[12], ' ');
    described++;
  }
  // 29 commands and the line of the menu digits.
  EXPECT_EQ(described, 30);
}

TEST_F(HelpNode, IsNamedLikeAReaderMadeNodeButIsNotOne)
{
  open(22);
  create_internal_kivo_help_node(0);
  NODE *help = internal_kivo_help_node;
  ASSERT_NE(help, nullptr);
  EXPECT_STREQ(help->nodename, "*Kivo Help*");
  EXPECT_STREQ(help->filename, "");
  EXPECT_EQ(help->parent, nullptr);
  // The reader's own "*Footnotes*" node carries this flag. The help node has only a name of the
  // same form, so code that tests the flag treats it differently.
  EXPECT_EQ(help->flags & NF_INTERNAL, 0);
  // Equal lengths mean that no null byte lies within the text.
  EXPECT_EQ(static_cast<size_t>(help->nodelen), strlen(help->contents));
  EXPECT_EQ(help->contents[help->nodelen - 1], '\n');
  // Each build makes a node of its own.
  create_internal_kivo_help_node(0);
  EXPECT_NE(internal_kivo_help_node, help);
  release_node(help);
  release_node(internal_kivo_help_node);
}

TEST_F(HelpNode, ShowsTheSearchPathAndBothKeyMaps)
{
  open(22);
  kivo_add_path("/first/docs:/second/docs", PATH_PREPEND);
  const std::string text = built(0);
  EXPECT_NE(text.find("---------------------\nThe current search path is:\n" + std::string(kivopath) +
                      "\n---------------------\n\nCommands available in Kivo windows:\n\n"),
            std::string::npos);
  // The check above compares with the path variable itself. This one makes sure that the two
  // directories did get into it, side by side and in the order given.
  EXPECT_NE(text.find("/first/docs:/second/docs"), std::string::npos);
  const size_t documents = text.find("Commands available in Kivo windows:");
  const size_t echo_area = text.find("---------------------\n\nCommands available in the echo area:\n\n");
  ASSERT_NE(echo_area, std::string::npos);
  // The tabs bring each description to column 40: "(quit)" ends at 14 and needs four, the longer
  // name of the echo area command ends at 29 and needs two. The place between the two headings
  // shows which map an entry belongs to.
  const size_t quit = text.find("\nq\t(quit)\t\t\t\tQuit using Kivo\n");
  EXPECT_GT(quit, documents);
  EXPECT_LT(quit, echo_area);
  EXPECT_GT(text.find("\nC-k\t(echo-area-kill-line)\t\tKill to the end of the line\n"), echo_area);
}

TEST_F(HelpNode, CommandsWithoutKeysComeLastWithTheKeysOfExecuteCommand)
{
  open(22);
  std::string text = built(0);
  const std::string heading =
      "---------------------\n\nThe following commands can only be invoked via M-x:\n\n";
  const size_t listed = text.find(heading);
  ASSERT_NE(listed, std::string::npos);
  EXPECT_GT(listed, text.find("Commands available in the echo area:"));
  // The searches start at the heading, so a match in the key maps above cannot count.
  EXPECT_NE(text.find("\nM-x describe-key\n     Print documentation for KEY\n", listed),
            std::string::npos);
  // Its own documentation names keys too.
  EXPECT_NE(text.find("\nM-x numeric-arg-digit-loop\n     Internally used by C-u\n", listed),
            std::string::npos);
  // A command that has a key is already listed with it and must not come again here.
  EXPECT_EQ(text.find("M-x quit\n"), std::string::npos);
  EXPECT_EQ(text.find("do-lowercase-version\n     "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");

  // M-x can be typed as one byte, "x" with the high bit set, or as ESC and "x". Both bindings must
  // go, since either one would still reach the command.
  bind(kivo_keymap, "\xf8", nullptr);
  bind(kivo_keymap, "\033x", nullptr);
  // The node holds the bindings of the time it was built, so it is built again. With no key for
  // execute-command the names stand after a bare space, and that command joins the list itself.
  text = built(0);
  const size_t unreachable =
      text.find("---------------------\n\nThe following commands cannot be invoked at all:\n\n");
  ASSERT_NE(unreachable, std::string::npos);
  EXPECT_NE(text.find("\n describe-key\n     Print documentation for KEY\n", unreachable),
            std::string::npos);
  EXPECT_NE(text.find("\n execute-command\n", unreachable), std::string::npos);
}

}  // namespace
