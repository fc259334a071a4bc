// A session for reading lines in the echo area on the screen model: the
// built-in key maps without a key file, one window showing a node, and keys
// typed at a pretend terminal one chunk per wait for a key, with what the
// echo area showed at each wait kept for the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "fresh-viewer.h"
#include "key-input.h"
#include "kivomap.h"
#include "nodes-hooks.h"
#include "scoped-env.h"
#include "session-history.h"
#include "session-input.h"
#include "session.h"
#include "windows-fixture.h"

// What the echo area showed while the session waited for a key.
struct echo_seen {
  std::string row;
  int cursor_x;
  // The bytes after the typed text up to the newline: a message beside it.
  std::string beside;
};

// The answer of a read, taken from its new string: none when aborted.
inline std::optional<std::string> answer_of(const owned_cstring &text)
{
  if (!text)
    return std::nullopt;
  return std::string(text.get());
}

class ReadFixture : public testing::Test {
protected:
  ReadFixture()
  {
    kivo_windows_initialized_p = 1;
    initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
    const KEYMAP_ENTRY look{KE_COMMAND, &control_o_command, nullptr};
    keymap_bind_keyseq(echo_area_keymap, "\017", &look);
    screen = std::make_unique<screen_session>(width, height);
    NODE *shown = new_node();
    *shown = *document.get();
    kivo_set_node_of_window(0, windows, shown);
    typist = this;
    kivo_key_wait_hook = type_next_chunk;
  }
  ~ReadFixture() override
  {
    typist = nullptr;
    on_control_o = nullptr;
  }

  // What C-o does while a line is read: the test's look at the read, or
  // a step of its own in the middle of it.
  static inline std::function<void()> on_control_o;

  // The chunks to type, one each time the session waits for a key.
  void type(std::vector<std::string> chunks)
  {
    chunks_.insert(chunks_.end(), chunks.begin(), chunks.end());
  }
  // Reads a line with these chunks typed: the answer, or none when aborted.
  std::optional<std::string> read(std::vector<std::string> chunks, const char *prompt = "P: ")
  {
    type(std::move(chunks));
    return answer_of(kivo_read_in_echo_area(windows, prompt));
  }
  int echo_row() const { return height - 1; }

  static constexpr int width = 80, height = 24;
  fresh_viewer viewer;
  scoped_env no_key_file{"KIVOKEY", "/nonexistent/kivo-key-file"};
  test_node document{numbered_lines(60)};
  keys_on_stdin terminal;
  std::unique_ptr<screen_session> screen;
  std::vector<echo_seen> seen;

private:
  static void run_control_o(WINDOW *, int, unsigned char)
  {
    if (on_control_o)
      on_control_o();
  }
  static inline KivoCommand control_o_command{run_control_o, "test-control-o"};
  static inline ReadFixture *typist = nullptr;
  static void type_next_chunk()
  {
    if (!typist || !typist->screen)
      return;
    const screen_model &model = typist->screen->screen;
    std::string beside;
    for (int at = input_line_end; at < input_line_size && input_line[at] != '\n'; at++)
      beside += input_line[at];
    typist->seen.push_back({model.row(typist->echo_row()), model.cursor_x(), beside});
    if (typist->chunks_.empty()) {
      // Waiting for more than the test typed: each Control-G clears the
      // line or ends the read, so that the test fails instead of hanging.
      ADD_FAILURE() << "waited for a key the test did not type";
      typist->terminal.type("\007");
      return;
    }
    typist->terminal.type(typist->chunks_.front());
    typist->chunks_.erase(typist->chunks_.begin());
  }
  std::vector<std::string> chunks_;
};
