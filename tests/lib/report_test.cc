// Reports on standard error: one line each, and gathered into large writes
// while a batch runs with nobody watching a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "i18n.h"
#include "process.h"
#include "report.h"

namespace {

// Standard error goes to a scratch file (not a terminal) until the end.
class StderrToFile : public testing::Test {
protected:
  // Points descriptor 2 at the scratch file and keeps a duplicate of the real one for TearDown.
  // Pending output is flushed before the switch so that it reaches the old destination.
  void SetUp() override
  {
    // A writable array, because mkstemp puts the chosen name in place of the X's.
    char name[] = "/tmp/kivo-report-XXXXXX";
    file_ = unique_fd(mkstemp(name));
    ASSERT_TRUE(file_);
    // The file has no name from here on but lives while a descriptor is open, so nothing is left
    // to delete even if a test fails.
    unlink(name);
    fflush(stderr);
    saved_ = unique_fd(dup(2));
    ASSERT_EQ(dup2(file_.get(), 2), 2);
    program_name = "kivo";
  }
  // Flushes before switching back, or text still buffered would come out on the real standard
  // error.
  void TearDown() override
  {
    fflush(stderr);
    dup2(saved_.get(), 2);
  }
  // Descriptor 2 is a duplicate of file_, so both share one file offset. Reading to the end leaves
  // that offset at the end, and a report made after this call is appended rather than written over
  // earlier text.
  std::string written() const
  {
    std::string text;
    lseek(file_.get(), 0, SEEK_SET);
    read_all(file_.get(), text);
    return text;
  }

private:
  unique_fd file_, saved_;
};

TEST_F(StderrToFile, ReportIsOneLineWithTheProgramAndKind)
{
  report_on_stderr(nullptr, "%s %d", "node", 7);
  report_on_stderr("warning", "%s", "careful");
  EXPECT_EQ(written(), "kivo: node 7\nkivo: warning: careful\n");
}

TEST_F(StderrToFile, EveryFormatGivesWhatPrintfGives)
{
  // A long argument checks that a report of more than 300 bytes comes out whole.
  const std::string long_name(300, 'n');
  report_on_stderr(nullptr, "Writing node %s...", "(guide)Top");
  report_on_stderr(nullptr, "%s", "Done.");
  report_on_stderr(nullptr, "no directive");
  report_on_stderr(nullptr, "100%% of %s", "it");
  report_on_stderr(nullptr, "%s and %s", "one", "two");
  report_on_stderr(nullptr, "%.3s|%5s", "abcdef", "x");
  report_on_stderr(nullptr, "long %s", long_name.c_str());
  report_on_stderr("warning", "%d nodes", 12);
  EXPECT_EQ(written(), "kivo: Writing node (guide)Top...\nkivo: Done.\nkivo: no directive\n"
                       "kivo: 100% of it\nkivo: one and two\nkivo: abc|    x\n"
                       "kivo: long " + long_name + "\nkivo: warning: 12 nodes\n");
}

TEST_F(StderrToFile, BatchedReportsComeOutWhenTheLastBatchEnds)
{
  {
    batched_reports outer;
    report_on_stderr(nullptr, "first");
    {
      batched_reports inner;
      report_on_stderr(nullptr, "second");
    }
    // The inner batch has ended but the outer one is still open, so nothing may have been written
    // yet.
    EXPECT_EQ(written(), "");
  }
  EXPECT_EQ(written(), "kivo: first\nkivo: second\n");
  report_on_stderr(nullptr, "after");
  EXPECT_EQ(written(), "kivo: first\nkivo: second\nkivo: after\n");
}

}  // namespace
