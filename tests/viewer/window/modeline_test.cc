// Mode lines of the nodes a window shows.
#include <gtest/gtest.h>

#include "display-layout.h"
#include "windows-fixture.h"

using std::string;

namespace {

// Checks the mode line text that a window holds after it is given a node: names, line count,
// place, flags, and how the line is cut or filled at the edge. Each test opens a screen_session of
// a chosen width, gives the first window a node and reads modeline back. This helper fills an
// expected text with dashes up to the width and leaves a longer one uncut.
string padded(string text, size_t width = 80)
{
  text.resize(std::max(text.size(), width), '-');
  return text;
}

}  // namespace

TEST(ModeLine, NamesNodeFileLinesAndPlace)
{
  screen_session session(80, 24);
  string text = numbered_lines(120);
  struct {
    // The window shows 20 of 120 lines, so a pagetop of 100 reaches the end and reads Bot. In
    // between, the place is pagetop over the line count: 30 gives 25% and 6 gives 5%, padded to
    // two places. With a parent, the parent's name goes in the parentheses and the file's own
    // after Subfile.
    string name, file, parent;
    int node_flags, window_flags, pagetop;
    string expected;
  } cases[] = {
    {"Top", "/docs/manual.kivo", "", 0, 0, 0, "-----Kivo: (manual.kivo)Top, 120 lines --Top--"},
    {"Top", "/docs/manual.kivo", "", NF_COMPRESSED, WF_TRUNCATE, 30,
     "-$zz-Kivo: (manual.kivo)Top, 120 lines --25%--"},
    {"Top", "/docs/manual.kivo", "", 0, 0, 6, "-----Kivo: (manual.kivo)Top, 120 lines -- 5%--"},
    {"Top", "/docs/manual.kivo", "", 0, 0, 100, "-----Kivo: (manual.kivo)Top, 120 lines --Bot--"},
    {"Nodes", "/docs/manual.kivo-2", "/docs/manual.kivo", 0, 0, 100,
     "-----Kivo: (manual.kivo)Nodes, 120 lines --Bot-- Subfile: manual.kivo-2"},
    {"*Footnotes*", "", "", NF_INTERNAL, 0, 100, "-----Kivo: *Footnotes*, 120 lines --Bot--"},
    // A reader-made node with a parent takes the file form.
    {"*Footnotes*", "", "/docs/manual.kivo", NF_INTERNAL, 0, 100,
     "-----Kivo: (manual.kivo)*Footnotes*, 120 lines --Bot-- Subfile: "},
    {"Top", "manual.kivo", "", NF_TAGS_STALE, 0, 0,
     "-----Kivo: (manual.kivo)Top, 120 lines --Top----*** Tags out of Date ***"},
  };
  for (const auto &c : cases) {
    test_node node(text, c.name, c.file, c.parent, c.node_flags);
    WINDOW *win = windows;
    window_set_node_of_window(win, node.get());
    win->height = 20;
    win->flags |= c.window_flags;
    win->pagetop = c.pagetop;
    // Height, flags and pagetop were changed after the node was set, so the line has to be made
    // again.
    window_make_modeline(win);
    EXPECT_EQ(string(win->modeline), padded(c.expected)) << c.expected;
    // The cases share one window, so a flag left on would show in the next line.
    win->flags &= ~c.window_flags;
  }
}

TEST(ModeLine, AWholeNodeShowsAllAndALongLineIsCut)
{
  screen_session session(40, 24);
  test_node node("a\nb\n", "A node whose name is long enough to be cut");
  window_set_node_of_window(windows, node.get());
  // The part before the name takes 24 of the 40 columns, which leaves 16 for the name.
  EXPECT_EQ(string(windows->modeline), "-----Kivo: (manual.kivo)A node whose nam");

  window_set_node_of_window(windows, nullptr);
  EXPECT_EQ(string(windows->modeline), "-----Kivo: (*no file*)*no node*, 0 lines");
}

TEST(ModeLine, IsNotCutInsideACharacter)
{
  screen_session session(30, 24);
  setlocale(LC_ALL, "C.UTF-8");
  // "日" would take columns 30 and 31 of the line.
  test_node node("a\n");
  NODE *n = node.get();
  char name[] = "xxxxx\xe6\x97\xa5";
  n->nodename = name;
  window_set_node_of_window(windows, n);
  // The five x's end at column 29 of 30. The wide character needs two columns, so it is left out
  // whole and a dash fills the last one.
  EXPECT_EQ(string(windows->modeline), "-----Kivo: (manual.kivo)xxxxx-");
  setlocale(LC_ALL, "C");
}

TEST(ModeLine, NamesShowAsNodeTextShowsThem)
{
  screen_session session(80, 24);
  // Controls show as ^ and a letter, and bytes that the locale cannot print as a backslash and
  // octal digits: 0x9b is \233. The literals are split after \x9b because the 2 that follows would
  // be read as another hex digit.
  struct {
    const char *locale;
    string name, file, shown;
  } cases[] = {
    // No byte of a name reaches the terminal as a control.
    {"C", "T\033]2;owned\033\\", "/docs/manual.kivo", "(manual.kivo)T^[]2;owned^[\\"},
    {"C", "a\033[1mb", "/docs/a\033[2J.kivo", "(a^[[2J.kivo)a^[[1mb"},
    {"C", "x\ty\nz\x7f", "/docs/manual.kivo", "(manual.kivo)x^Iy^Jz^?"},
    {"C", "C1 \x9b" "2J", "/docs/manual.kivo", "(manual.kivo)C1 \\2332J"},
    {"C.UTF-8", "C1 \xc2\x9b" "2J \x9b", "/docs/manual.kivo", "(manual.kivo)C1 \\302\\2332J \\233"},
    // What the locale prints stays itself.
    {"C.UTF-8", "\xe6\x97\xa5\xe6\x9c\xac", "/docs/\xc3\xa9t\xc3\xa9.kivo",
     "(\xc3\xa9t\xc3\xa9.kivo)\xe6\x97\xa5\xe6\x9c\xac"},
  };
  for (const auto &c : cases) {
    ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr);
    test_node node("a\n", c.name, c.file);
    window_set_node_of_window(windows, node.get());
    string line = windows->modeline;
    // 11 is the length of "-----Kivo: "; the line count and padding after the names are not
    // compared.
    EXPECT_EQ(line.substr(0, 11 + c.shown.size()), "-----Kivo: " + c.shown)
        << testing::PrintToString(c.name);
    EXPECT_EQ(line.find('\033'), string::npos);
    // The window must let go of the node before test_node is destroyed at the end of the pass.
    window_set_node_of_window(windows, nullptr);
  }
  setlocale(LC_ALL, "C");
}

TEST(ModeLine, IsPaddedToTheEdgeByColumns)
{
  screen_session session(41, 24);
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // Nine wide characters, 18 columns, after 24: the ninth would cross the
  // edge.
  string wide;
  for (int i = 0; i < 9; i++)
    wide += "\xe4\xb8\xad";
  test_node node("a\n", wide);
  window_set_node_of_window(windows, node.get());
  string line = windows->modeline;
  // Eight characters reach column 40 and the ninth would need 42, so one dash fills the line to
  // 41. The 24 passed to substr counts bytes, three for each of the eight.
  EXPECT_EQ(line, "-----Kivo: (manual.kivo)" + wide.substr(0, 24) + "-");
  EXPECT_EQ(string_width(line.c_str(), 0, 41), 41);
  window_set_node_of_window(windows, nullptr);
  setlocale(LC_ALL, "C");
}
