// Keys for the session's key input in a test: typed at a pretend terminal
// (a pipe put in place of standard input), and commands that note how they
// were run, bound in a key map of the test's own.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kivomap.h"
#include "process.h"
#include "session-dispatch.h"
#include "session-input.h"
#include "window.h"

// Standard input is a pipe whose other end the test types into; it is the
// session's input stream, so it counts as the terminal. Put back as it was
// when the object goes.
class keys_on_stdin {
public:
  keys_on_stdin()
  {
    unique_fd read_end;
    make_pipe(read_end, typed_);
    saved_ = unique_fd(dup(0));
    dup2(read_end.get(), 0);
    kivo_input_stream = stdin;
  }
  ~keys_on_stdin()
  {
    typed_.reset();
    dup2(saved_.get(), 0);
    clearerr(stdin);
    if (kivo_input_stream == stdin)
      kivo_input_stream = nullptr;
  }
  keys_on_stdin(const keys_on_stdin &) = delete;
  keys_on_stdin &operator=(const keys_on_stdin &) = delete;

  void type(std::string_view keys) { write_all(typed_.get(), keys); }
  // The terminal's input ends.
  void end() { typed_.reset(); }

private:
  unique_fd typed_, saved_;
};

// One call of a probe command.
struct probe_call {
  std::string name;
  int count;
  unsigned char key;
  int explicit_arg;
};

// What the probe commands were called with, in order.
inline std::vector<probe_call> probe_calls;

template <const char *name>
void probe_command(WINDOW *, int count, unsigned char key)
{
  probe_calls.push_back({name, count, key, kivo_explicit_arg});
}

inline const char probe_a_name[] = "probe-a";
inline const char probe_b_name[] = "probe-b";

// Two commands with functions of their own, as the dispatcher tells
// commands apart by their functions.
inline KivoCommand probe_a{probe_command<probe_a_name>, probe_a_name};
inline KivoCommand probe_b{probe_command<probe_b_name>, probe_b_name};

// A root map of the test's own: KEYSEQ -> command, in binding order.
struct test_binding {
  std::string keyseq;
  KivoCommand *command;
};

inline Keymap make_test_keymap(const std::vector<test_binding> &bindings)
{
  Keymap map = keymap_make_keymap();
  for (const test_binding &binding : bindings) {
    KEYMAP_ENTRY entry{KE_COMMAND, binding.command, nullptr};
    keymap_bind_keyseq(map, binding.keyseq.c_str(), &entry);
  }
  return map;
}

inline KivoCommand *row(const char *name)
{
  return &function_doc_array[kivo_command_code(name)];
}

// The map of the test, discarded with the object.
class test_keymap {
public:
  explicit test_keymap(const std::vector<test_binding> &bindings)
      : map_(make_test_keymap(bindings))
  {
  }
  ~test_keymap() { keymap_discard_keymap(map_, nullptr); }
  test_keymap(const test_keymap &) = delete;
  test_keymap &operator=(const test_keymap &) = delete;
  Keymap get() const { return map_; }

private:
  Keymap map_;
};
