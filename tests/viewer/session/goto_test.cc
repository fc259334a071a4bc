// Going to nodes: the program a document file is named after, splitting a
// list of menu labels, matching menu entries, and guessing the node that
// tells how a program is invoked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "kivo-messages.h"
#include "nodes-hooks.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"
#include "session-goto.h"
#include "session-history.h"
#include "windows-fixture.h"
#include "xalloc.h"

namespace {

using fixture::node;
using fixture::menu_body;

TEST(ProgramNameFromFileName, CutsAtTheDotOfTheSuffixOrOfAVersion)
{
  const struct {
    const char *file;
    const char *program;
  } cases[] = {
      {"foo.kivo-2.gz", "foo"},
      {"/usr/share/kivo/ls.1", "ls"},
      {"tool-4.8.kivo", "tool-4.8"},
      {"docs/guide.kiv", "guide"},
      {"plain", "plain"},
      {"name.txt", "name.txt"},
      {".kivo", ".kivo"},
      {"dir.d/", ""},
  };
  for (const auto &c : cases) {
    const std::string program = program_name_from_file_name(c.file);
    EXPECT_STREQ(program.c_str(), c.program) << c.file;
  }
}

TEST(SplitListOfNodenames, CutsAtCommasButNotAtTheFirstByteOrRightAfterACut)
{
  const struct {
    const char *text;
    std::vector<std::string> items;
  } cases[] = {
      {"Editor, Basic", {"Editor", " Basic"}},
      {"a,,b", {"a", ",b"}},
      {",a", {",a"}},
      {"a,", {"a", ""}},
      {"one", {"one"}},
      {"", {""}},
      {"a,b,c", {"a", "b", "c"}},
  };
  for (const auto &c : cases) {
    char *text = xstrdup(c.text);
    const growable_array<char *> items = split_list_of_nodenames(text);
    std::vector<std::string> split;
    for (char **item = items.data(); *item; item++)
      split.emplace_back(*item);
    EXPECT_EQ(split, c.items) << c.text;
    free(text);
  }
}

// A menu of entries with these labels, each naming the node of its label.
class Menu {
public:
  explicit Menu(const std::vector<std::string> &labels)
  {
    for (const std::string &label : labels) {
      REFERENCE *entry = new_reference();
      entry->label = xstrdup(label.c_str());
      entry->nodename = xstrdup(label.c_str());
      entries_.push_back(entry);
    }
  }
  const reference_list &get() const { return entries_; }

private:
  reference_list entries_;
};

// An exact match wins even behind one that differs in case: "Option" skips "option". Failing that,
// the first label equal in any case is taken, and then the last one beginning with the argument,
// so "Option " finds "Option Summary". With exact set the two looser rules are off, and "foo" does
// not find "Foo".
TEST(EntryInMenu, ExactThenInAnyCaseThenTheLastWithThePrefix)
{
  const struct {
    std::vector<std::string> labels;
    const char *arg;
    int exact;
    const char *found;  // the label, or null
  } cases[] = {
      {{"option", "Option", "Options"}, "Option", 0, "Option"},
      {{"OPTIONS", "Options"}, "options", 0, "OPTIONS"},
      {{"Option Index", "Option Summary"}, "Option ", 0, "Option Summary"},
      {{"Options", "Invoking foo"}, "invoking", 0, "Invoking foo"},
      {{"Foo"}, "foo", 1, nullptr},
      {{"foo"}, "foo", 1, "foo"},
      {{"foobar"}, "foo", 1, nullptr},
      {{"Overview"}, "Options", 0, nullptr},
  };
  for (const auto &c : cases) {
    Menu menu(c.labels);
    REFERENCE *entry = entry_in_menu(c.arg, menu.get(), c.exact);
    if (c.found) {
      ASSERT_NE(entry, nullptr) << c.arg;
      EXPECT_STREQ(entry->label, c.found) << c.arg;
    } else {
      EXPECT_EQ(entry, nullptr) << c.arg;
    }
  }
}

class InvocationNode : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
    init_messages();
    // From Top the descent enters "Invoking tool", then "Option Summary", the last entry there
    // with the prefix. That node's menu leads back to "Invoking tool", so a descent that did not
    // remember its path would go round for ever.
    write_document("tool", {node("Top", menu_body({"Overview", "Options", "Invoking tool"})),
                            node("Overview", "\nAbout.\n"), node("Options", "\nOptions.\n"),
                            node("Invoking tool", menu_body({"Option Index", "Option Summary"})),
                            node("Option Index", "\nIndex.\n"),
                            // Back up, where the descent has been.
                            node("Option Summary", menu_body({"Invoking tool"}))});
    // These two documents differ only in the case of the label, which decides whether a program
    // named "foo" is found.
    write_document("upper", {node("Top", menu_body({"Foo"})), node("Foo", "\nFoo.\n")});
    write_document("lower", {node("Top", menu_body({"foo"})), node("foo", "\nfoo.\n")});
    write_document("bare", {node("Top", "\nNo menu.\n")});
  }

  void write_document(const std::string &name, const std::vector<fixture::Node> &nodes)
  {
    write(name, fixture::document(fixture::lay_out("", nodes, name)));
  }

  NODE *top_of(const std::string &file) { return kivo_get_node(path(file).c_str(), "Top", 0); }

  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(InvocationNode, TheFirstLabelOfTheListWinsAtEachNodeDownTheMenus)
{
  const struct {
    const char *file, *program, *reached;
  } cases[] = {
      // "Invoking tool" comes before "Options", then the last "Option ..."
      // entry; the way back up is not taken.
      {"tool", "tool", "Option Summary"},
      // The program's own name must be the label exactly.
      {"upper", "foo", "Top"},
      {"lower", "foo", "foo"},
      {"bare", "bare", "Top"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    kivo_set_node_of_window(0, windows, top_of(c.file));
    NODE *start = windows->node;
    // The node the window shows, as at start-up with --show-options.
    kivo_intuit_options_node(windows, start, c.program);
    EXPECT_STREQ(windows->node->nodename, c.reached);
    // A record of its own, as goto-invocation-node looks one up.
    kivo_set_node_of_window(1, windows, top_of("bare"));
    // Here the window shows another document, so the descent has to work from the start node
    // passed in and not from what the window holds.
    kivo_intuit_options_node(windows, top_of(c.file), c.program);
    EXPECT_STREQ(windows->node->nodename, c.reached);
    // Finding no fitting entry is not an error: the window stays at Top and no message appears.
    EXPECT_EQ(session.screen.row(23), "");
  }
}

TEST_F(InvocationNode, WithoutAStartNodeTheWindowStaysAsItIs)
{
  // This Top has a menu that could be followed, so staying there shows that the window's own node
  // is not used in place of the null one.
  kivo_set_node_of_window(0, windows, top_of("tool"));
  kivo_intuit_options_node(windows, nullptr, "tool");
  EXPECT_STREQ(windows->node->nodename, "Top");
}

}  // namespace
