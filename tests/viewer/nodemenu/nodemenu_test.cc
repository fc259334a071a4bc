// The list of visited nodes: its lines and columns, which nodes it holds and
// in what order, and the window it is shown in.
#include <gtest/gtest.h>

#include <clocale>

#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "gc.h"
#include "kivo-messages.h"
#include "kivomap.h"
#include "nodemenu.h"
#include "nodes-hooks.h"
#include "scoped-env.h"
#include "session-history.h"
#include "windows-fixture.h"
#include "xalloc.h"

namespace {

const char list_header[] =
    "\n* Menu:\n"
    "  (File)Node                        Lines   Size   Containing File\n"
    "  ----------                        -----   ----   ---------------\n";

// The line as the columns lay it out: the entry, then lines from column 36,
// size from 44 and the file from 51, each after at least one blank.
std::string columns(const std::string &entry, const std::string &lines, const std::string &size,
                    const std::string &file)
{
  std::string line = entry;
  // Pads up to the column, or with a single blank once the text has reached it. "*
  // (guide.kivo)Top::" is 19 characters and gets 17 blanks. A 40-letter name makes the entry 56
  // long, so one blank follows it and the later columns shift right as well. Lengths are in bytes,
  // so this suits ASCII entries.
  line.append(line.size() < 36 ? 36 - line.size() : 1, ' ');
  line += lines;
  line.append(line.size() < 44 ? 44 - line.size() : 1, ' ');
  line += size;
  // Without a file the line ends after the size, with no trailing blanks.
  if (!file.empty()) {
    line.append(line.size() < 51 ? 51 - line.size() : 1, ' ');
    line += file;
  }
  return line;
}

TEST(NodeMenuLine, NamesTheNodeByItsDocumentAndGivesItsLinesSizeAndFile)
{
  const std::string long_path = "/docs/" + std::string(2000, 'd') + "/guide.kivo";
  const std::string long_name(40, 'N');
  // The text of each node, "File: x\n\nText.", is 14 bytes: 7 for the first line, 2 newlines and 5
  // for the last. Its two newlines make 3 lines. A node with a parent is named after the parent,
  // while the last column still gives the file it is in.
  const struct {
    std::string file, parent, name;
    int flags;
    std::string expected;
  } cases[] = {
      {"/docs/guide.kivo", "", "Top", 0,
       columns("* (guide.kivo)Top::", "3", "14", "/docs/guide.kivo")},
      {"/docs/guide.kivo-2", "/docs/guide.kivo", "Two", 0,
       columns("* (guide.kivo)Two::", "3", "14", "/docs/guide.kivo-2")},
      {"", "", "*Footnotes*", NF_INTERNAL, columns("* *Footnotes*::", "3", "14", "")},
      {"/docs/", "", "Top", 0, columns("* (dir)Top::", "3", "14", "/docs/")},
      // Past a column by far, one blank still comes before the next.
      {"/docs/guide.kivo", "", long_name, 0,
       columns("* (guide.kivo)" + long_name + "::", "3", "14", "/docs/guide.kivo")},
      // However long the file's name, the line holds it whole.
      {long_path, "", "Top", 0, columns("* (guide.kivo)Top::", "3", "14", long_path)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    test_node made("File: x\n\nText.", c.name, c.file, c.parent, c.flags);
    EXPECT_EQ(format_node_menu_line(made.get()), c.expected);
  }
}

TEST(NodeMenuLine, ColumnsCountANameAsTheScreenShowsIt)
{
  // Without this locale the name's width could not be worked out. When the call fails the locale
  // is left unchanged, so leaving the test here needs no restoring.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // "* (guide.kivo)" and "::" around two wide characters: 20 columns, 22
  // bytes.
  test_node made("File: x\n\nText.", "\xe6\x97\xa5\xe6\x9c\xac", "/docs/guide.kivo");
  // Written out by hand because columns() counts bytes: it would pad the 22 bytes with 14 blanks,
  // where 20 screen columns need 16 to reach column 36.
  EXPECT_EQ(format_node_menu_line(made.get()),
            "* (guide.kivo)\xe6\x97\xa5\xe6\x9c\xac::" + std::string(16, ' ') + "3" +
                std::string(7, ' ') + "14" + std::string(5, ' ') + "/docs/guide.kivo");
  setlocale(LC_ALL, "C");
}

// The members are constructed before SetUp runs, so the environment and the screen are already in
// place when the key maps are set up.
class NodeMenu : public testing::Test {
protected:
  void SetUp() override
  {
    kivo_windows_initialized_p = 1;
    init_messages();
    initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
  }

  // The list's text from its menu on.
  static std::string menu_of(const NODE *list)
  {
    // Takes the length from nodelen instead of relying on a terminating null. If the text has no
    // menu, substr throws and the test fails.
    std::string text(list->contents, static_cast<size_t>(list->nodelen));
    return text.substr(text.find("\n* Menu:"));
  }

  // Declared first, so that it is in force before the other members are built and before SetUp
  // initializes the key maps. A key file of the user running the tests then cannot change the
  // keys.
  scoped_env no_key_file{"KIVOKEY", "/nonexistent/kivo-key-file"};
  fresh_viewer viewer;
  screen_session session{80, 24};
  test_node apple{"File: a\n\napple\n", "apple", "/docs/fruit"};
  test_node banana{"File: b\n\nBanana\n", "Banana", "/docs/fruit"};
  test_node cherry{"File: c\n\ncherry\n", "cherry", "/docs/fruit"};
};

TEST_F(NodeMenu, EveryNodeOfEveryHistoryOnceSortedWithoutRegardToCase)
{
  // With no node visited yet there is no list at all, rather than an empty one.
  EXPECT_EQ(get_visited_nodes(nullptr), nullptr);
  kivo_set_node_of_window(0, windows, cherry.record());
  kivo_set_node_of_window(1, windows, banana.record());
  // cherry comes a second time in the same history, and banana lies between the two visits, so
  // repeats cannot be found by comparing neighbours alone.
  kivo_set_node_of_window(1, windows, cherry.record());
  WINDOW *lower = window_make_window(nullptr);
  // Gives the second window a history of its own, beginning with the node it was created with.
  remember_window_and_node(lower, lower->node);
  kivo_set_node_of_window(1, lower, apple.record());

  NODE *list = get_visited_nodes(nullptr);
  ASSERT_NE(list, nullptr);
  const std::string text(list->contents, static_cast<size_t>(list->nodelen));
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "Here is the menu of nodes you have recently visited.\n");
  EXPECT_NE(text.find("or use `l' in another window.\n"), std::string::npos) << text;
  // Plain byte order would put "Banana" first, as capitals come before small letters in ASCII. The
  // line count is the number of newlines plus one: apple's text has three, hence 4 lines in 15
  // bytes.
  EXPECT_EQ(menu_of(list), std::string(list_header) +
                               columns("* (fruit)apple::", "4", "15", "/docs/fruit") + "\n" +
                               columns("* (fruit)Banana::", "4", "16", "/docs/fruit") + "\n" +
                               columns("* (fruit)cherry::", "4", "16", "/docs/fruit") + "\n" +
                               "\n");
  // The caller owns the list it was given and has to release it.
  release_node(list);
}

TEST_F(NodeMenu, TheListNeverListsItselfButOtherReaderMadeNodesByName)
{
  kivo_set_node_of_window(0, windows, apple.record());
  // This first list is itself shown in a window, and so is a candidate for the second one, from
  // which it must be left out.
  list_visited_nodes(windows, 1, 0);
  char footnotes_name[] = "*Footnotes*";
  kivo_set_node_of_window(1, windows, internal_node("Notes.\n", footnotes_name));
  list_visited_nodes(windows, 1, 0);

  // Confirms that the active window shows the list before its contents are taken apart. The
  // footnotes node has no file, so its line has neither a document name in brackets nor a last
  // column.
  ASSERT_STREQ(active_window->node->nodename, "*Node Menu*");
  EXPECT_EQ(menu_of(active_window->node),
            std::string(list_header) + columns("* (fruit)apple::", "4", "15", "/docs/fruit") +
                "\n" + columns("* *Footnotes*::", "2", "7", "") + "\n\n");
}

TEST_F(NodeMenu, WithOneWindowTheListGoesIntoANewLowerWindowAndStaysThere)
{
  kivo_set_node_of_window(0, windows, apple.record());
  WINDOW *top = windows;
  list_visited_nodes(top, 1, 0);
  // Has to hold before top->next is used below.
  ASSERT_EQ(screen_session::chain().size(), 2u);
  WINDOW *list_window = top->next;
  EXPECT_EQ(active_window, list_window);
  EXPECT_TRUE(internal_kivo_node_p(list_window->node));
  EXPECT_STREQ(list_window->node->nodename, "*Node Menu*");
  EXPECT_TRUE(list_window->flags & WF_TRUNCATE);
  // The new window's history holds one node, the list. The node that top was showing is not
  // remembered there as well.
  EXPECT_EQ(get_kivo_window_of_window(list_window)->nodes.index(), 1);

  // Again, from either window: the same window shows a new list.
  NODE *first_list = list_window->node;
  list_visited_nodes(top, 1, 0);
  // Now called from the list's own window: it is used again, and no third window is made.
  list_visited_nodes(list_window, 1, 0);
  EXPECT_EQ(screen_session::chain().size(), 2u);
  EXPECT_EQ(active_window, list_window);
  EXPECT_NE(list_window->node, first_list);
}

TEST_F(NodeMenu, WithoutAListWindowTheNextWindowOrFromTheLastTheFirstTakesIt)
{
  kivo_set_node_of_window(0, windows, apple.record());
  WINDOW *top = windows;
  WINDOW *lower = window_make_window(nullptr);
  remember_window_and_node(lower, lower->node);
  // lower is the last window and has none after it, so the choice goes round to the first.
  list_visited_nodes(lower, 1, 0);
  EXPECT_EQ(active_window, top);
  EXPECT_STREQ(top->node->nodename, "*Node Menu*");
  EXPECT_STREQ(lower->node->nodename, "apple");

  // Puts a node over the list in the top window, so that no window shows a list any more. The next
  // call then has to choose again, and from top the next window is lower.
  kivo_set_node_of_window(1, top, banana.record());
  list_visited_nodes(top, 1, 0);
  EXPECT_EQ(active_window, lower);
  EXPECT_STREQ(lower->node->nodename, "*Node Menu*");
}

TEST_F(NodeMenu, AFilterChoosesTheNodesListed)
{
  kivo_set_node_of_window(0, windows, apple.record());
  kivo_set_node_of_window(1, windows, banana.record());
  // A node is kept when the filter returns nonzero. Of "apple" and "Banana" just the second begins
  // with a capital B.
  NODE *list = get_visited_nodes([](NODE *shown) { return shown->nodename[0] == 'B' ? 1 : 0; });
  EXPECT_EQ(menu_of(list), std::string(list_header) +
                               columns("* (fruit)Banana::", "4", "16", "/docs/fruit") + "\n\n");
  release_node(list);
}

}  // namespace
