// The search commands on documents on disk, shown in the windows of the
// in-memory screen: the walk through the nodes and subfiles of a document,
// its messages, the case rules and the repeat commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "kivo-fixture.h"
#include "nodes-hooks.h"
#include "scratch-dir.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session-node-search.h"
#include "session-search.h"
#include "session-window.h"
#include "terminal.h"
#include "windows-fixture.h"

namespace {

constexpr auto node = fixture::plain_node;

// What is written on the echo area's row, piece by piece, while the hook is
// installed: messages that a later one replaces are kept too.
std::vector<std::string> echo_area_writes;
void (*model_put_text)(const char *) = nullptr;
screen_model *written_model = nullptr;

void record_echo_area_write(const char *string)
{
  if (written_model->cursor_y() == written_model->height() - 1)
    echo_area_writes.emplace_back(string);
  model_put_text(string);
}

// Writes REWRITTEN_TEXT over the file FILE_TO_REWRITE names when the walk
// reports a subfile, once.
std::string file_to_rewrite;
std::string rewritten_text;
void rewrite_on_subfile_message(const char *string)
{
  model_put_text(string);
  if (!file_to_rewrite.empty() && strstr(string, "Searching subfile")) {
    fixture::write_file(file_to_rewrite, rewritten_text);
    file_to_rewrite.clear();
  }
}

class SearchWalk : public ScratchDir {
protected:
  void SetUp() override
  {
    ScratchDir::SetUp();
    kivo_windows_initialized_p = 1;
    kivo_install_store_hooks();
    echo_area_writes.clear();
    written_model = &session.screen;
    model_put_text = terminal_put_text_hook;
    terminal_put_text_hook = record_echo_area_write;
  }

  // A split document "book": Top and Alpha in book-1, Beta and Gamma in
  // book-2.
  void write_book(const std::string &alpha, const std::string &beta, const std::string &gamma)
  {
    fixture::Split split = fixture::split_document(
        "book", "Preamble.\n",
        {{node("Top", "\nThe top of the book.\n"), node("Alpha", alpha)},
         {node("Beta", beta), node("Gamma", gamma)}});
    write("book", split.main);
    for (size_t k = 0; k < split.subfiles.size(); k++)
      write(split.subfile_names[k], split.subfiles[k]);
  }

  // Shows NODENAME of FILE in the window, recorded in its history.
  void show(const std::string &file, const std::string &nodename)
  {
    NODE *shown = kivo_get_node(path(file).c_str(), nodename.c_str(), PN_VERBATIM);
    ASSERT_NE(shown, nullptr) << nodename;
    kivo_set_node_of_window(0, windows, shown);
  }

  // The size of the cached buffer of FILE, as it stands, without asking the
  // file system.
  size_t cached_size(const std::string &file) const
  {
    for (FILE_BUFFER **fb = kivo_loaded_files.data(); fb && *fb; fb++)
      if (path(file) == (*fb)->filename)
        return (*fb)->filesize;
    return 0;
  }
  std::string shown_node() const { return windows->node->nodename; }
  std::string text_at_point(size_t length) const
  {
    return std::string(windows->node->contents + windows->point, length);
  }
  std::string echo_area() const { return session.screen.row(23); }
  bool wrote_to_echo_area(const std::string &text) const
  {
    std::string all;
    for (const std::string &piece : echo_area_writes)
      all += piece;
    return all.find(text) != std::string::npos;
  }

  // Runs search-next after setting the string and the direction, as a
  // search command left them.
  void search_again(const std::string &string, int direction, int count = 1)
  {
    last_search_direction = direction;
    if (!search_string) {
      search_string_size = 100;
      search_string = static_cast<char *>(calloc(100, 1));
    }
    snprintf(search_string, 100, "%s", string.c_str());
    kivo_error_was_printed = 0;
    kivo_search_next(windows, count, 0);
  }

  fresh_viewer viewer;
  screen_session session{80, 24};
};

TEST_F(SearchWalk, GoesOnThroughTheFollowingNodesAndSubfiles)
{
  write_book("\nNothing here.\n", "\nStill nothing.\n", "\nThe needle is here.\n");
  show("book", "Alpha");
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), 0);
  EXPECT_EQ(shown_node(), "Gamma");
  EXPECT_EQ(text_at_point(6), "needle");
  EXPECT_TRUE(wrote_to_echo_area("Searching subfile book-2 ...")) << echo_area_writes.size();
  // Found without wrapping: the echo area is cleared.
  EXPECT_EQ(echo_area(), "");
  const KIVO_WINDOW *history = get_kivo_window_of_window(windows);
  ASSERT_EQ(history->nodes.index(), 2);
  EXPECT_STREQ(history->nodes[0]->nodename, "Alpha");
  EXPECT_EQ(history->nodes[1], windows->node);
}

TEST_F(SearchWalk, WrapsAtEitherEndWithAMessage)
{
  write_book("\nA needle in alpha.\n", "\nNothing.\n", "\nNothing either.\n");
  const struct {
    const char *start;
    int dir;
    const char *found_in;
    const char *message;
  } cases[] = {
      {"Gamma", 1, "Alpha", "Search continued from the beginning of the document."},
      {"Top", -1, "Alpha", "Search continued from the end of the document."},
      {"Beta", -1, "Alpha", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.start);
    show("book", c.start);
    ASSERT_EQ(kivo_search_internal("needle", windows, c.dir, 0, nullptr), 0);
    EXPECT_EQ(shown_node(), c.found_in);
    EXPECT_EQ(text_at_point(6), "needle");
    EXPECT_EQ(echo_area(), c.message);
  }
}

TEST_F(SearchWalk, FindsAMatchBeforeTheCursorAfterWrappingOnlyWhenOtherNodesExist)
{
  write_book("\nA needle, then nothing.\n", "\nNothing.\n", "\nNothing either.\n");
  show("book", "Alpha");
  windows->point = windows->node->nodelen - 2;
  ASSERT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), 0);
  EXPECT_EQ(shown_node(), "Alpha");
  EXPECT_EQ(text_at_point(6), "needle");
  EXPECT_EQ(echo_area(), "Search continued from the beginning of the document.");

  write("single", fixture::document(fixture::lay_out("", {node("Top", "\nA needle.\n")}, "single")));
  show("single", "Top");
  windows->point = windows->node->nodelen - 1;
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), -1);
}

TEST_F(SearchWalk, WrappingBackOntoTheOnlyMatchLeavesTheWindowOnItsHistorysRecord)
{
  write_book("\nThe needle.\n", "\nNothing.\n", "\nNothing either.\n");
  show("book", "Alpha");
  ASSERT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), 0);
  const long match = windows->point;
  // From the match itself: the walk comes back to the same place.
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    ASSERT_EQ(kivo_search_internal("needle", windows, direction, 0, nullptr), 0);
    EXPECT_EQ(windows->point, match);
    const KIVO_WINDOW *history = get_kivo_window_of_window(windows);
    EXPECT_EQ(windows->node, history->nodes[history->current]);
    // The window's record is alive: it is drawn and searched again.
    display_update_display(windows);
    EXPECT_EQ(session.screen.row(2), "The needle.");
  }
}

TEST_F(SearchWalk, MatchesANodesNameInItsHeaderLine)
{
  write_book("\nNothing.\n", "\nNothing.\n", "\nNothing.\n");
  show("book", "Top");
  ASSERT_EQ(kivo_search_internal("gamm", windows, 1, 0, nullptr), 0);
  EXPECT_EQ(shown_node(), "Gamma");
  EXPECT_EQ(text_at_point(5), "Gamma");
  EXPECT_LT(windows->point, windows->node->body_start);
}

TEST_F(SearchWalk, AControlGWaitingBetweenNodesEndsTheWalkAndStaysPending)
{
  write_book("\nNothing.\n", "\nNothing.\n", "\nThe needle.\n");
  show("book", "Top");
  kivo_push_typeahead(7);
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), -1);
  EXPECT_EQ(shown_node(), "Top");
  EXPECT_EQ(kivo_input_pending_p(), 7);
}

TEST_F(SearchWalk, ANodeThatCannotBeLoadedEndsTheWalkWithTheReason)
{
  write_book("\nNothing.\n", "\nNothing.\n", "\nThe needle.\n");
  show("book", "Alpha");
  ASSERT_EQ(remove(path("book-2").c_str()), 0);
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), -1);
  EXPECT_EQ(shown_node(), "Alpha");
  EXPECT_NE(echo_area().find("book-2"), std::string::npos) << echo_area();
}

TEST_F(SearchWalk, AFileChangedOnDiskDuringTheWalkIsReadAgainSafely)
{
  write_book("\nNothing.\n", "\nNothing.\n", "\nThe needle.\n");
  show("book", "Top");
  // The main file changes once the walk has begun: the next lookup reads it
  // again and gives up the tag list the walk started from.
  const size_t size_before = cached_size("book");
  file_to_rewrite = path("book");
  rewritten_text = fixture::read_file(file_to_rewrite) + "\n\n";
  terminal_put_text_hook = rewrite_on_subfile_message;
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), 0);
  EXPECT_TRUE(file_to_rewrite.empty());
  EXPECT_EQ(cached_size("book"), size_before + 2);
  EXPECT_EQ(shown_node(), "Gamma");
}

TEST_F(SearchWalk, ASubfileChangedWhileTheWalkIsInAnotherIsReadAgainOnItsReturn)
{
  write_book("\nNothing.\n", "\nStill nothing.\n", "\nNothing either.\n");
  show("book", "Beta");
  // From Beta the walk reads book-2 for Gamma, then wraps into book-1; book-2
  // changes there, and Beta, searched last, comes from its new text.
  file_to_rewrite = path("book-2");
  rewritten_text = fixture::read_file(file_to_rewrite);
  const size_t beta_text = rewritten_text.find("Still nothing.");
  ASSERT_NE(beta_text, std::string::npos);
  rewritten_text.replace(beta_text, strlen("Still nothing."), "A needle, still.");
  terminal_put_text_hook = rewrite_on_subfile_message;
  EXPECT_EQ(kivo_search_internal("needle", windows, 1, 0, nullptr), 0);
  EXPECT_TRUE(file_to_rewrite.empty());
  EXPECT_EQ(shown_node(), "Beta");
  EXPECT_EQ(text_at_point(6), "needle");
}

TEST_F(SearchWalk, ACountRepeatsTheSearchUpToTheFirstFailure)
{
  write_book("\nOne needle.\n", "\nTwo needles.\n", "\nNothing.\n");
  write("single", fixture::document(fixture::lay_out(
                      "", {node("Top", "\nA needle, another needle.\n")}, "single")));
  const struct {
    const char *file;
    const char *start;
    int count;
    const char *ends_in;
    long match;  // from the node's body
    const char *message;
  } cases[] = {
      {"book", "Top", 1, "Alpha", 4, ""},
      {"book", "Top", 2, "Beta", 4, ""},
      // Round the document and back to the first.
      {"book", "Top", 3, "Alpha", 4, "Search continued from the beginning of the document."},
      {"book", "Gamma", -1, "Beta", 4, ""},
      {"single", "Top", 2, "Top", 18, ""},
      // Only two: the window stays at the second.
      {"single", "Top", 3, "Top", 18, "Search failed."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.count));
    show(c.file, c.start);
    search_again("needle", 1, c.count);
    EXPECT_EQ(shown_node(), c.ends_in);
    EXPECT_EQ(windows->point - windows->node->body_start, c.match);
    EXPECT_EQ(echo_area(), c.message);
  }
}

TEST_F(SearchWalk, AStringWithACapitalIsSearchedForExactly)
{
  write_book("\nA NEEDLE in capitals.\n", "\nA Needle.\n", "\nNothing.\n");
  const struct {
    const char *string;
    const char *found_in;
  } cases[] = {{"needle", "Alpha"}, {"Needle", "Beta"}, {"NEEDLE", "Alpha"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.string);
    show("book", "Top");
    search_again(c.string, 1);
    EXPECT_EQ(shown_node(), c.found_in);
  }
}

TEST_F(SearchWalk, RepeatingNeedsAnEarlierSearchAndAStringLongEnough)
{
  write_book("\nA needle.\n", "\nNothing.\n", "\nNothing.\n");
  show("book", "Top");
  kivo_search_next(windows, 1, 0);
  EXPECT_EQ(echo_area(), "No previous search string");
  kivo_search_previous(windows, 1, 0);
  EXPECT_EQ(echo_area(), "No previous search string");

  min_search_length = 7;
  search_again("needle", 1);
  EXPECT_EQ(echo_area(), "Search string too short");
  EXPECT_EQ(shown_node(), "Top");
  min_search_length = 6;
  search_again("needle", 1);
  EXPECT_EQ(shown_node(), "Alpha");
}

TEST_F(SearchWalk, ABadRegularExpressionIsReportedOnce)
{
  write_book("\nA needle.\n", "\nNothing.\n", "\nNothing.\n");
  show("book", "Top");
  search_again("needle[", 1);
  EXPECT_EQ(echo_area().rfind("regexp error: ", 0), 0u) << echo_area();
  EXPECT_EQ(shown_node(), "Top");
  // Literally it is only missing.
  use_regex = 0;
  search_again("needle[", 1);
  EXPECT_EQ(echo_area(), "Search failed.");
}

}  // namespace
