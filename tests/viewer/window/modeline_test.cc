// Mode lines of the nodes a window shows.
#include <gtest/gtest.h>

#include "windows-fixture.h"

using std::string;

namespace {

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
    window_make_modeline(win);
    EXPECT_EQ(string(win->modeline), padded(c.expected)) << c.expected;
    win->flags &= ~c.window_flags;
  }
}

TEST(ModeLine, AWholeNodeShowsAllAndALongLineIsCut)
{
  screen_session session(40, 24);
  test_node node("a\nb\n", "A node whose name is long enough to be cut");
  window_set_node_of_window(windows, node.get());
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
  EXPECT_EQ(string(windows->modeline), "-----Kivo: (manual.kivo)xxxxx-");
  setlocale(LC_ALL, "C");
}
