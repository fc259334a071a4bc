// Completion: the shared prefix and the listing's columns, the matches of
// the typed text, what a completing read accepts, completing with TAB and
// SPC, and the list of completions in its window.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "read-fixture.h"
#include "xalloc.h"

namespace {

// Items with labels of their own, each allocated to its exact size.
class items {
public:
  items(std::initializer_list<std::string> labels) : items(std::vector<std::string>(labels)) {}
  explicit items(const std::vector<std::string> &labels)
  {
    for (const std::string &label : labels) {
      REFERENCE *item = new_reference();
      item->label = xstrdup(label.c_str());
      list_.push_back(item);
    }
    list_.push_back(nullptr);
  }
  ~items()
  {
    for (REFERENCE *item : list_)
      if (item)
        kivo_free_reference(item);
  }
  items(const items &) = delete;
  items &operator=(const items &) = delete;
  REFERENCE **get() { return list_.data(); }
  int size() const { return static_cast<int>(list_.size()) - 1; }

private:
  std::vector<REFERENCE *> list_;
};

TEST(CommonPrefix, IsTheLeastThatNeighboursShare)
{
  const struct {
    items labels;
    int length;
  } cases[] = {
      {{"apple", "apricot"}, 2},
      {{"Apple", "apricot"}, 2},
      {{"abc", "abcd"}, 3},
      {{"abc", "abd", "xyz"}, 0},
      {{"foo", "foo bar", "foo baz"}, 3},
      {{"node", "NODE", "Nodes"}, 4},
      {{"only"}, 100000},
  };
  for (const auto &c : cases) {
    auto &labels = const_cast<items &>(c.labels);
    EXPECT_EQ(completions_common_prefix_length(labels.get(), labels.size()), c.length)
        << labels.get()[0]->label;
  }
}

TEST(ListingLayout, ColumnsOfTheLongestLabelAndFourBlanks)
{
  const struct {
    int width, longest, count;
    completion_layout layout;
  } cases[] = {
      // Eight columns would fill the width exactly: seven, down three rows.
      {80, 6, 20, {10, 7, 3}},
      {81, 6, 20, {10, 8, 3}},
      {80, 6, 3, {10, 7, 1}},
      // One column stays one even when it fills the width.
      {80, 76, 5, {80, 1, 5}},
      {10, 6, 3, {10, 1, 3}},
      {80, 100, 3, {104, 1, 3}},
      {30, 6, 2, {10, 2, 1}},
      {80, 36, 4, {40, 1, 4}},
  };
  for (const auto &c : cases) {
    completion_layout layout = completions_layout(c.width, c.longest, c.count);
    EXPECT_EQ(layout.column_width, c.layout.column_width) << c.width << " " << c.longest;
    EXPECT_EQ(layout.columns, c.layout.columns) << c.width << " " << c.longest;
    EXPECT_EQ(layout.rows, c.layout.rows) << c.width << " " << c.longest << " " << c.count;
  }
}

class Completion : public ReadFixture {
protected:
  std::optional<std::string> complete(REFERENCE **list, std::vector<std::string> chunks,
                                      int force = 1)
  {
    type(std::move(chunks));
    return answer_of(kivo_read_completing_internal(windows, "C: ", list, force));
  }
  // The messages shown beside the line during the last read.
  std::vector<std::string> messages() const
  {
    std::vector<std::string> shown;
    for (const echo_seen &s : seen)
      if (!s.beside.empty())
        shown.push_back(s.beside);
    return shown;
  }
  ~Completion() override { setlocale(LC_ALL, "C"); }
};

TEST_F(Completion, AMustCompleteReadAcceptsAnItemInItsOwnCase)
{
  items fruit{"apple pie", "apple tart", "Apricot", "banana", "cherry", "index", "Index node",
              "indexes", "Node", "node"};
  const struct {
    std::vector<std::string> chunks;
    std::optional<std::string> answer;
    std::vector<std::string> messages;
  } cases[] = {
      {{"BAN\r"}, "banana", {}},
      {{"\r"}, "", {}},
      {{"ch\t", "\r"}, "cherry", {}},
      {{"APPLE PIE\r"}, "apple pie", {}},
      {{"apr\r"}, "Apricot", {}},
      // Equal but for letter case to one of several.
      {{"INDEX\r"}, "index", {}},
      {{"NODE\r"}, "Node", {}},
      {{"apple\r", " t\t", "\r"}, "apple tart", {" [Not complete]"}},
      {{"zzz\r", "\007", "\007"}, std::nullopt, {" [No completions]"}},
  };
  for (const auto &c : cases) {
    seen.clear();
    EXPECT_EQ(complete(fruit.get(), c.chunks), c.answer) << c.chunks[0];
    EXPECT_EQ(messages(), c.messages) << c.chunks[0];
  }
}

TEST_F(Completion, AReadThatMayCompleteTakesAnyText)
{
  items fruit{"apple pie", "apple tart"};
  EXPECT_EQ(complete(fruit.get(), {"grape juice\r"}, 0), "grape juice");
  EXPECT_EQ(complete(fruit.get(), {"ap\t", "x\r"}, 0), "apple x");
  // Without items it is a plain read: the completion keys are typed.
  EXPECT_EQ(complete(nullptr, {"a\tb?c d\r"}, 1), "a\tb?c d");
}

TEST_F(Completion, ABlankAfterACompletionOnlyWhereAMatchHasOne)
{
  items spaced{"foo", "foo bar", "foo baz"};
  EXPECT_EQ(complete(spaced.get(), {"fo\t", " ", "r\r"}), "foo bar");
  items unspaced{"foobar", "foobaz"};
  seen.clear();
  EXPECT_EQ(complete(unspaced.get(), {"foo\t", " ", "r\r"}), "foobar");
  // There the blank listed the matches instead.
  EXPECT_EQ(screen_session::chain().size(), 1u);
  EXPECT_NE(possible_completions_output_node, nullptr);
}

TEST_F(Completion, ARequestOfMultibyteCharactersMatches)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  items drinks{"caf\xc3\xa9 au lait", "cafeteria"};
  // Bytes above 127 are Meta keys: each is typed quoted.
  EXPECT_EQ(complete(drinks.get(), {"CAF\021", "\xc3", "\021", "\x89", "\t", "\r"}),
            "caf\xc3\xa9 au lait");
}

TEST_F(Completion, TheBlankRuleReadsNoLabelPastItsEnd)
{
  // The Kelvin sign (3 bytes) is a capital k: both labels match it, though
  // one is shorter in bytes than what was typed, and they share no bytes.
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  items kelvin{"k", "\xe2\x84\xaa"};
  on_control_o = [] { EXPECT_EQ(completions_found.index(), 2); };
  EXPECT_EQ(complete(kelvin.get(), {"\021", "\xe2", "\021", "\x84", "\021", "\xaa", "\t", " ",
                                    "\017", "\007", "\007"}),
            std::nullopt);
  EXPECT_EQ(input_line_end - input_line_beg, 0);
}

// The rows of the screen model from ROW down, until an empty one.
std::vector<std::string> rows_from(const screen_model &model, int row)
{
  std::vector<std::string> rows;
  for (; row < model.height() && !model.row(row).empty(); row++)
    rows.push_back(model.row(row));
  return rows;
}

TEST_F(Completion, TheListHasAWindowOfItsOwnWhileTheReadLasts)
{
  std::vector<std::string> labels;
  for (int i = 1; i <= 20; i++)
    labels.push_back((i < 10 ? "item0" : "item") + std::to_string(i));
  items twenty(labels);
  std::vector<int> heights;
  std::vector<std::string> listed;
  on_control_o = [&] {
    heights = screen_session::heights();
    listed = rows_from(screen->screen, windows->height + 1);
  };
  EXPECT_EQ(complete(twenty.get(), {"item?", "\017", "07\r"}), "item07");
  EXPECT_EQ(heights, (std::vector<int>{16, 5}));
  EXPECT_EQ(listed,
            (std::vector<std::string>{
                "20 completions:",
                "item01    item04    item07    item10    item13    item16    item19",
                "item02    item05    item08    item11    item14    item17    item20",
                "item03    item06    item09    item12    item15    item18",
            }));
  // It goes when the read ends.
  EXPECT_EQ(screen_session::chain().size(), 1u);
  EXPECT_EQ(windows->height, 22);
}

TEST_F(Completion, ATenLineWindowGivesRoomToAListOfFourRows)
{
  window_new_screen_size(width, 12);
  ASSERT_EQ(windows->height, 10);
  NODE *own = windows->node;
  for (int count : {4, 5}) {
    std::vector<std::string> labels;
    for (int i = 0; i < count; i++)
      labels.push_back(std::string(35, 'a') + std::to_string(i));
    items wide(labels);
    size_t windows_seen = 0;
    bool in_calling_window = false;
    on_control_o = [&] {
      windows_seen = screen_session::chain().size();
      in_calling_window = completions_window_p(windows);
    };
    EXPECT_EQ(complete(wide.get(), {"a?", "\017", "\007", "\007"}), std::nullopt);
    EXPECT_EQ(windows_seen, count == 4 ? 2u : 1u) << count;
    EXPECT_EQ(in_calling_window, count == 5) << count;
    // Either way the document is back when the read ends.
    EXPECT_EQ(screen_session::chain().size(), 1u);
    EXPECT_EQ(windows->node, own);
  }
}

TEST_F(Completion, AbortingTheTextPutsTheCallingWindowBackAtOnce)
{
  window_new_screen_size(width, 12);
  items wide{std::string(36, 'a'), std::string(35, 'a') + "b", std::string(35, 'a') + "c",
             std::string(35, 'a') + "d", std::string(35, 'a') + "e"};
  NODE *own = windows->node;
  NODE *after_abort = nullptr;
  on_control_o = [&] { after_abort = windows->node; };
  EXPECT_EQ(complete(wide.get(), {"a?", "\007", "\017", "\007"}), std::nullopt);
  EXPECT_EQ(after_abort, own);
}

TEST_F(Completion, TheListsColumnsCountWideLabelsByTheirColumns)
{
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  // The longest label takes 6 columns (9 bytes): columns of 10.
  items names{"ab", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xe6\x97\xa5\xe6\x9c\xac\xe4\xba\xba"};
  std::vector<std::string> listed;
  on_control_o = [&] {
    WINDOW *list = get_internal_kivo_window(compwin_name);
    listed = list ? rows_from(screen->screen, list->first_row) : std::vector<std::string>{};
  };
  EXPECT_EQ(complete(names.get(), {"?", "\017", "\r"}, 0), "");
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "3 completions:",
                        "ab        \xe6\x97\xa5\xe6\x9c\xac\xe4\xba\xba    "
                        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"}));
  setlocale(LC_ALL, "C");
}

TEST_F(Completion, TheListingKeysAndTheirRepeats)
{
  items names{"x1", "x1", "X1", "y2"};
  std::vector<std::string> listed;
  on_control_o = [&] {
    WINDOW *list = get_internal_kivo_window(compwin_name);
    listed = list ? rows_from(screen->screen, list->first_row) : std::vector<std::string>{};
  };
  // Exact duplicates are listed once, labels unlike but for case each.
  EXPECT_EQ(complete(names.get(), {"x?", "\017", "\r"}, 0), "x");
  EXPECT_EQ(listed, (std::vector<std::string>{"2 completions:", "X1    x1"}));
  // "?" run twice lists and then types itself; it lists a sole match too.
  listed.clear();
  EXPECT_EQ(complete(names.get(), {"y?", "?", "\017", "\r"}, 0), "y?");
  EXPECT_EQ(listed, (std::vector<std::string>{"1 completion:", "y2"}));
  // Another key says a sole match is one; nothing matching rings the bell.
  seen.clear();
  int bells = screen->screen.bells();
  EXPECT_EQ(complete(names.get(), {"y2\t", "\t", "z?", "\r"}, 0), "y2z");
  EXPECT_EQ(messages(), (std::vector<std::string>{" [Sole completion]", " [No completions]"}));
  EXPECT_EQ(screen->screen.bells() - bells, 1);
}

}  // namespace
