// The formatter's run: the real man on a page of our own, and small scripts
// standing in for formatters that misbehave.
#include <gtest/gtest.h>

#include "scoped-env.h"
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "filesys.h"
#include "fresh-store.h"
#include "man-fixture.h"
#include "nodes-hooks.h"
#include "nodes-storage.h"

namespace {

using man_fixture::manpage_buffer;
using man_fixture::node_ptr;
using man_fixture::text_of;

// The manual page of the tests, in roff.
std::string fixture_page()
{
  // A file that cannot be opened leaves the result empty instead of failing here, and the tests
  // then fail on the page they get.
  std::ifstream in(KIVO_TEST_SRCDIR "/kivofixture.1");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}


// waitpid gives -1 with ECHILD when the process has no child of any kind. It gives 0 while one
// still runs and a pid for one that ended unreaped. That last case reaps the child, so a second
// call could answer true where the first said false.
bool no_children_left()
{
  errno = 0;
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Members are built in order, so dir exists before manpath takes its path, and the page is written
// afterwards in SetUp. Nodes held by a test body are released before buffer frees the text they
// read.
class RealFormatter : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // man looks for pages of section 1 in the man1 folder below each MANPATH entry.
    dir.write("man1/kivofixture.1", fixture_page());
    // Other users get read and search permission, which a man that works under another user id
    // needs.
    chmod(dir.path().c_str(), 0755);
  }

  fresh_store store;
  temp_dir dir;
  scoped_env manpath{"MANPATH", dir.path().c_str()};
  // A fixed width keeps line breaks independent of the terminal, so the phrases searched for below
  // stay on one line.
  scoped_env width{"MANWIDTH", "80"};
  // Keeps the overstrikes that man drops when writing to a pipe.
  scoped_env formatting{"MAN_KEEP_FORMATTING", "1"};
  scoped_env command{"KIVO_MAN_COMMAND", nullptr};
  manpage_buffer buffer;
};

TEST_F(RealFormatter, PageBecomesCleanNodeOfThePseudoFile)
{
  node_ptr node(get_manpage_node(buffer.fb, "kivofixture(1)"));
  ASSERT_TRUE(node);
  EXPECT_STREQ(node->filename, "*manpages*");
  EXPECT_STREQ(node->nodename, "kivofixture(1)");
  EXPECT_EQ(node->flags, NF_TAG_TABLE | NF_MANPAGE);
  EXPECT_EQ(node->parent, nullptr);

  std::string text = text_of(node.get());
  const std::string header = "File: *manpages*,  Node: kivofixture(1),  Up: (dir)\n\n";
  EXPECT_EQ(text.substr(0, header.size()), header);
  // body_start is the index of the newline that ends the header line, so the page's own text
  // begins two bytes further on. body_of below relies on this.
  EXPECT_EQ(node->body_start, static_cast<long>(header.size()) - 2);
  EXPECT_NE(text.find("\nNAME\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kivofixture - a page made for the tests"), std::string::npos);
  EXPECT_NE(text.find("kivofixture prints nothing at all."), std::string::npos) << text;
  EXPECT_NE(text.find("\nSEE ALSO\n"), std::string::npos);
  // Bold headings arrive as letter, backspace, letter. A leftover backspace would also have kept
  // NAME above from matching.
  EXPECT_EQ(text.find('\b'), std::string::npos);

  // The buffer: the appended page and one tag for it.
  EXPECT_EQ(std::string(buffer.fb->contents, 4), "\n\n\x1f\n");
  // Equality with strlen shows both that the text is null-terminated at filesize and that no null
  // byte lies inside it.
  EXPECT_EQ(buffer.fb->filesize, strlen(buffer.fb->contents));
  EXPECT_EQ(buffer.fb->file_stat.st_size, static_cast<off_t>(buffer.fb->filesize));
  // data() is null for a list without tags, so this has to hold before the entries are read.
  ASSERT_NE(buffer.fb->tags.data(), nullptr);
  EXPECT_STREQ(buffer.fb->tags[0]->nodename, "kivofixture(1)");
  // The list ends with a null entry; finding it at index 1 shows there is exactly one tag.
  EXPECT_EQ(buffer.fb->tags.data()[1], nullptr);
  EXPECT_TRUE(no_children_left());
}

TEST_F(RealFormatter, SeeAlsoItemsAreCrossReferences)
{
  node_ptr node(get_manpage_node(buffer.fb, "kivofixture"));
  ASSERT_TRUE(node);
  const reference_list references = xrefs_of_manpage(node.get());
  ASSERT_NE(references.data(), nullptr);
  std::vector<std::string> labels;
  for (REFERENCE **entry = references.data(); *entry; entry++) {
    labels.push_back((*entry)->label);
    EXPECT_STREQ((*entry)->nodename, (*entry)->label);
    EXPECT_STREQ((*entry)->filename, "*manpages*");
    // start and end count from the node's contents, header line included, with end exclusive: for
    // ls(1) they differ by 5.
    EXPECT_EQ(text_of(node.get()).substr((*entry)->start, (*entry)->end - (*entry)->start),
              (*entry)->label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"ls(1)", "cp(1)"}));
}

TEST_F(RealFormatter, PageAlreadyAppendedIsFoundIgnoringCaseWithoutFormatting)
{
  node_ptr first(get_manpage_node(buffer.fb, "kivofixture(1)"));
  ASSERT_TRUE(first);
  const size_t size = buffer.fb->filesize;

  // The formatter found earlier is remembered. Forgetting it makes the nonexistent path below
  // count, so a lookup that tried to format the page again would fail.
  forget_man_formatter();
  scoped_env missing{"KIVO_MAN_COMMAND", "/nonexistent/man"};
  node_ptr again(get_manpage_node(buffer.fb, "KIVOFIXTURE(1)"));
  ASSERT_TRUE(again);
  EXPECT_STREQ(again->nodename, "kivofixture(1)");
  // Equal pointers, not just equal text, show that nothing was appended and the buffer was not
  // moved.
  EXPECT_EQ(again->contents, first->contents);
  EXPECT_EQ(buffer.fb->filesize, size);
}

TEST_F(RealFormatter, MissingPageGivesNoNode)
{
  EXPECT_FALSE(node_ptr(get_manpage_node(buffer.fb, "nosuchpage-kivo")));
  EXPECT_EQ(buffer.fb->contents, nullptr);
  EXPECT_TRUE(no_children_left());
}

TEST_F(RealFormatter, NameThatIsNoDocumentIsLookedUpAsManualPage)
{
  kivo_add_path(dir.path().c_str(), PATH_PREPEND);
  node_ptr page(kivo_get_node("kivofixture", nullptr, PN_DEFAULT));
  ASSERT_TRUE(page);
  EXPECT_STREQ(page->filename, "*manpages*");
  EXPECT_STREQ(page->nodename, "kivofixture");
  EXPECT_NE(text_of(page.get()).find("a page made for the tests"), std::string::npos);
  // The search for a document of that name failed first; its message must not outlive the page
  // that stood in for it.
  EXPECT_EQ(kivo_recent_file_error, nullptr);

  // The page is in the cached pseudo-file now, under any letter case.
  node_ptr again(kivo_get_node("*manpages*", "KivoFixture", PN_DEFAULT));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->contents, page->contents);

  // The node takes the name that was asked for, so kivofixture and kivofixture(1) are two nodes
  // even though man formats the same page for both.
  node_ptr with_section(make_manpage_node("kivofixture(1)"));
  ASSERT_TRUE(with_section);
  EXPECT_STREQ(with_section->nodename, "kivofixture(1)");
  EXPECT_FALSE(node_ptr(make_manpage_node("nosuchpage-kivo")));
  EXPECT_FALSE(node_ptr(kivo_get_node("nosuchpage-kivo", nullptr, PN_DEFAULT)));
}

class ScriptFormatter : public ::testing::Test {
 protected:
  // Makes BODY the formatter.
  void use_script(const std::string &body)
  {
    // Mode 0755 lets the script be executed. It lies directly in dir, so scripts can leave files
    // for the test beside themselves through $0.
    std::string path = dir.write("formatter", "#!/bin/sh\n" + body, 0755);
    setenv("KIVO_MAN_COMMAND", path.c_str(), 1);
  }
  std::string read_file(const std::string &name)
  {
    std::ifstream in(dir.path() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Returns the text after the header and its empty line. For the name "page" the header line is
  // 41 characters long, so body_start is 41 and the body begins at 43. A failed lookup gives "(no
  // node)", which no script here prints.
  std::string body_of(const char *pagename)
  {
    node_ptr node(get_manpage_node(buffer.fb, pagename));
    return node ? text_of(node.get()).substr(static_cast<size_t>(node->body_start) + 2)
                : "(no node)";
  }

  fresh_store store;
  temp_dir dir;
  scoped_env command{"KIVO_MAN_COMMAND", nullptr};
  manpage_buffer buffer;
};

TEST_F(ScriptFormatter, ArgumentsAndStandardStreams)
{
  // printf repeats its format for each argument, so brackets show where one ends. readlink runs in
  // a command substitution, which replaces standard output alone, so descriptors 0 and 2 are still
  // those given to the script.
  use_script("printf '[%s]' \"$@\"\n"
             "printf ' in=%s err=%s\\n' \"$(readlink /proc/self/fd/0)\" "
             "\"$(readlink /proc/self/fd/2)\"\n");
  // The section goes before the page name, and -a takes its place when there is none. A missing
  // ')' still leaves a section, as in "open(3posix".
  struct {
    const char *pagename;
    const char *body;
  } cases[] = {
      {"ls(1)", "[1][ls] in=/dev/null err=/dev/null\n"},
      {"ls", "[-a][ls] in=/dev/null err=/dev/null\n"},
      {"open(3posix", "[3posix][open] in=/dev/null err=/dev/null\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(body_of(c.pagename), c.body) << c.pagename;
  EXPECT_TRUE(no_children_left());
}

TEST_F(ScriptFormatter, NamesThatWouldBeOptionsOrBreakTheHeaderAreRefused)
{
  // The script leaves the file "ran" as a trace, which tells a name refused beforehand from a
  // formatter that ran and had its output thrown away.
  use_script("touch \"$(dirname \"$0\")/ran\"\necho page\n");
  // The first three would reach man as options, the third through its section. The newline would
  // add a second Node: to the header, and \x1f is the separator byte.
  for (const char *pagename : {"-x", "--help", "ls(-x)", "a\nNode: b", "a\x1f"})
    EXPECT_EQ(body_of(pagename), "(no node)") << pagename;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/ran"));
  EXPECT_EQ(buffer.fb->contents, nullptr);
}

TEST_F(ScriptFormatter, FormatterThatGivesNothingGivesNoNode)
{
  struct {
    const char *what;
    const char *script;  // null: a program that does not exist
  } cases[] = {
      {"missing", nullptr},
      {"silent", "exit 0\n"},
      {"fails", "exit 3\n"},
      {"only overstrikes", "printf 'a\\b'\n"},
  };
  // Every case asks for the same name, so a page wrongly kept from one would be found by the next.
  // In the last case the backspace takes the 'a' with it and nothing is left.
  for (const auto &c : cases) {
    forget_man_formatter();
    if (c.script)
      use_script(c.script);
    else
      setenv("KIVO_MAN_COMMAND", (dir.path() + "/no-such-formatter").c_str(), 1);
    EXPECT_EQ(body_of("page"), "(no node)") << c.what;
    EXPECT_TRUE(no_children_left()) << c.what;
  }
  EXPECT_EQ(buffer.fb->contents, nullptr);
}

// The pid a script wrote to FILE, once it is there.
pid_t pid_in(const std::string &file)
{
  // Stays 0 when the file is missing or holds no number, which the caller's ASSERT_GT catches.
  pid_t pid = 0;
  std::ifstream(file) >> pid;
  return pid;
}

// Whether PID has ended (gone, or a zombie nobody reaps), within a deadline.
bool ends_soon(pid_t pid)
{
  // The deadline is well below the 60 seconds the script's sleep would last, so a process that
  // ends by itself is not taken for one that was ended.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
      return true;
    // The line reads like "123 (sleep) Z 1 ...". The command name may itself hold a ')', so the
    // state letter is looked for after the last one.
    size_t paren = line.rfind(')');
    if (paren != std::string::npos && line.compare(paren, 3, ") Z") == 0)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(ScriptFormatter, FormatterSilentPastTheLimitIsAbandonedWithWhatItStarted)
{
  manpage_first_output_timeout_ms = 200;
  // The background sleep inherits the script's standard output and would hold the pipe open if the
  // shell alone were ended.
  use_script("sleep 60 &\necho $! > \"$(dirname \"$0\")/pid\"\nwait\necho late\n");
  EXPECT_EQ(body_of("page"), "(no node)");
  EXPECT_TRUE(no_children_left());
  // The sleep is the script's child, not this process's, so no_children_left cannot see it and its
  // pid has to be followed.
  pid_t sleeper = pid_in(dir.path() + "/pid");
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(ends_soon(sleeper));
}

TEST_F(ScriptFormatter, FormatterThatLingersAfterItsOutputIsEnded)
{
  // Closing standard output ends the page for the reader while the process lives on; exec keeps
  // sleep under the pid of the shell that was started.
  use_script("echo page\nexec >&-\nexec sleep 60\n");
  EXPECT_EQ(body_of("page"), "page\n");
  EXPECT_TRUE(no_children_left());
}

TEST_F(ScriptFormatter, SeparatorBytesInTheOutputAreDropped)
{
  // \037 is the separator byte 0x1f in octal. Left in, the second one would start a node named
  // "forged" inside the page.
  use_script("printf 'one\\037two\\n\\037\\nFile: x,  Node: forged,  Up: (dir)\\n'\n");
  EXPECT_EQ(body_of("page"), "onetwo\n\nFile: x,  Node: forged,  Up: (dir)\n");
  ASSERT_NE(buffer.fb->tags.data(), nullptr);
  EXPECT_STREQ(buffer.fb->tags[0]->nodename, "page");
  EXPECT_EQ(buffer.fb->tags.data()[1], nullptr);
  EXPECT_FALSE(node_ptr(manpage_node_of_file_buffer(buffer.fb, "forged")));
}

struct moved_text {
  FILE_BUFFER *fb = nullptr;
  const char *old_text = nullptr;
  size_t old_size = 0;
  int calls = 0;
};
// The hook's lambda captures nothing, so it records its call in a variable at namespace scope.
moved_text last_move;

TEST_F(ScriptFormatter, AppendingKeepsEarlierNodesAndReportsTheMove)
{
  use_script("echo \"page of $2\"\n");
  last_move = {};
  manpage_text_moved_hook = [](FILE_BUFFER *fb, const char *old_text, size_t old_size) {
    last_move = {fb, old_text, old_size, last_move.calls + 1};
  };
  node_ptr first(get_manpage_node(buffer.fb, "one"));
  ASSERT_TRUE(first);
  // The first page has no earlier text to move, so the hook stays silent.
  EXPECT_EQ(last_move.calls, 0);
  const std::string first_text = text_of(first.get());
  const char *old_text = buffer.fb->contents;
  const size_t old_size = buffer.fb->filesize;

  node_ptr second(get_manpage_node(buffer.fb, "two"));
  // Cleared before the assertions, since a failing ASSERT leaves the test at once and the hook
  // would stay set for later ones.
  manpage_text_moved_hook = nullptr;
  ASSERT_TRUE(second);
  EXPECT_EQ(last_move.calls, 1);
  EXPECT_EQ(last_move.fb, buffer.fb);
  EXPECT_EQ(last_move.old_text, old_text);
  EXPECT_EQ(last_move.old_size, old_size);
  // The node handed out before still reads its page; a new one of it lies
  // in the new text, and now reaches up to the next page's separator.
  EXPECT_EQ(text_of(first.get()), first_text);
  node_ptr first_again(manpage_node_of_file_buffer(buffer.fb, "one"));
  ASSERT_TRUE(first_again);
  // An appended page begins with two newlines before its separator, and these now count as the end
  // of the first page's node.
  EXPECT_EQ(text_of(first_again.get()), first_text + "\n\n");
  EXPECT_GE(first_again->contents, buffer.fb->contents);
  EXPECT_NE(text_of(second.get()).find("page of two"), std::string::npos);
}

TEST_F(ScriptFormatter, AnEarlierTextGoesWithTheLastNodeThatReadsIt)
{
  use_script("echo \"page of $2\"\n");
  node_ptr first(get_manpage_node(buffer.fb, "one"));
  ASSERT_TRUE(first);
  node_ptr second(get_manpage_node(buffer.fb, "two"));
  ASSERT_TRUE(second);
  // The text before the second page and the name of its one tag wait for
  // the first node.
  EXPECT_EQ(buffer.fb->storage->retired.size(), 2u);
  EXPECT_STREQ(first->nodename, "one");
  first.reset();
  EXPECT_EQ(buffer.fb->storage->retired.size(), 0u);
  EXPECT_NE(text_of(second.get()).find("page of two"), std::string::npos);
}

}  // namespace
