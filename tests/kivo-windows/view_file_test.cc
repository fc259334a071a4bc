// view-file in the built reader: any file, found along the search path,
// shown whole as one node; a file that is not regular is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "kivo-pty.h"

namespace {

using fixture::node;

const char welcome[] = "Welcome to Kivo version 5.1. Type h for help, m for menu item.";
const char view_file[] = "\x18\x06";  // C-x C-f

// Each test starts with the reader on the Top node of "doc". The files "other" and "notes.txt" are
// written but not opened, so a test reaches them only by typing their names at the prompt.
class ViewFile : public testing::Test {
protected:
  void SetUp() override
  {
    kivo.write_document("doc", {node("Top", "\nThe top node.\n")});
    kivo.write_document("other", {node("Top", "\nThe other top.\n"), node("Next", "\nMore.\n")});
    kivo.write("notes.txt", "Plain notes,\nnot a document.\n");
    ASSERT_TRUE(kivo.start({"--file", "doc"}));
    ASSERT_TRUE(kivo.wait_for_echo_area(welcome)) << kivo.text();
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
  }

  kivo_pty kivo;
};

TEST_F(ViewFile, ADocumentIsShownWholeSeparatorsAndTagTableIncluded)
{
  // The key and the name are sent apart here so that the prompt itself can be checked; the other
  // tests send both at once.
  kivo.send(view_file);
  EXPECT_TRUE(kivo.wait_for_echo_area("Find file:")) << kivo.text();
  kivo.send("other\r");
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (other)*, ")) << kivo.text();
  // The separator before the first node is a control character, shown as the two characters ^_.
  EXPECT_TRUE(kivo.wait_for_row(1, "^_")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(2, "File: other,  Node: Top,  Up: (dir)")) << kivo.text();
  // The second node's header is on the same screen as the first's, so the view is not limited to
  // one node.
  EXPECT_TRUE(kivo.wait_for_text("File: other,  Node: Next,  Up: (dir)")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_text("Tag Table:")) << kivo.text();
  EXPECT_EQ(kivo.echo_area(), "");
}

TEST_F(ViewFile, AnyFileIsShownAsItIs)
{
  // The std::string is needed because two character arrays cannot be joined with +.
  kivo.send(std::string(view_file) + "notes.txt\r");
  EXPECT_TRUE(kivo.wait_for_row(0, "Plain notes,")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(1, "not a document.")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_mode_line(0, "-----Kivo: (notes.txt)*, ")) << kivo.text();
}

TEST_F(ViewFile, AFileNotFoundIsReportedAndNothingTypedDoesNothing)
{
  kivo.send(std::string(view_file) + "no-such-file\r");
  // The store's own words.
  EXPECT_TRUE(kivo.wait_for_echo_area("no-such-file: No such file or directory")) << kivo.text();
  // A failed search leaves the window on the node it had.
  EXPECT_TRUE(kivo.wait_for_row(0, "File: doc,  Node: Top,  Up: (dir)")) << kivo.text();
  // An empty answer also clears the error message left by the name before it.
  kivo.send(std::string(view_file) + "\r");
  EXPECT_TRUE(kivo.wait_for_echo_area("")) << kivo.text();
  EXPECT_TRUE(kivo.wait_for_row(0, "File: doc,  Node: Top,  Up: (dir)")) << kivo.text();
  kivo.send(std::string(view_file) + "\x07");
  EXPECT_TRUE(kivo.wait_for_echo_area("Quit")) << kivo.text();
}

// Not a ViewFile test, since that fixture has already started the reader in SetUp, and here the
// formatter must be in its environment from the start.
TEST(ViewFileRefusal, AFileThatIsNotRegularIsRefusedAtOnce)
{
  kivo_pty run;
  run.write_document("doc", {node("Top", "\nThe top node.\n")});
  // A formatter that would keep the reader waiting, as one that opened a
  // FIFO would: a name it were given would not be answered in time.
  const std::string formatter = run.write("formatter", "#!/bin/sh\nsleep 20\n");
  ASSERT_EQ(chmod(formatter.c_str(), 0755), 0);
  const std::string fifo = run.path("fifo");
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // here does.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(run.start({"--file", "doc"}, {"KIVO_MAN_COMMAND=" + formatter}));
  ASSERT_TRUE(run.wait_for_echo_area(welcome)) << run.text();
  // Well below the formatter's 20 seconds, so a reader that ran it and waited would miss the
  // limit.
  const auto a_few_seconds = std::chrono::seconds(5);
  // A FIFO and a character device. Both elements must be std::string for the list's type to be
  // deduced.
  for (const std::string &name : {fifo, std::string("/dev/null")}) {
    run.send(std::string(view_file) + name + "\r");
    // The message begins with the name, so the one left from the FIFO cannot pass for the answer
    // about /dev/null.
    EXPECT_TRUE(run.wait_for_echo_area(name + ": Not a regular file", a_few_seconds))
        << run.text();
    EXPECT_TRUE(run.wait_for_row(0, "File: doc,  Node: Top,  Up: (dir)")) << run.text();
  }
  // The reader must still take keys and end normally after both refusals.
  run.send("q");
  ASSERT_TRUE(run.wait_for_exit());
  EXPECT_EQ(run.exit_status(), 0);
}

}  // namespace
