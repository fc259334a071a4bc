// Fuzz target: the whole session. The reader starts as a user starts it, on
// one of a few small hostile documents, and runs its command loop on the
// in-memory screen with the input's keys typed at the terminal; whatever
// they do, nothing may crash, leak, hang or end the process, and the end of
// the keys ends the session as the end of standard input does. Every run
// starts from a fresh viewer and store.
//
// The first byte chooses the screen's size, the first node (or three
// windows), the locale, the key style, whether colour escapes pass and
// whether the terminal can scroll; the second what share of the keys (in
// 255ths) is replayed from a file first, as --restore does, before the rest
// are typed. Typed, a Control-G is an interrupt that drops the keys typed
// ahead of it; replayed, it is a key like any other.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display-layout.h"
#include "filesys.h"
#include "fuzz-target.h"
#include "key-input.h"
#include "kivo-fixture.h"
#include "kivo-options.h"
#include "process.h"
#include "screen-model.h"
#include "session-input.h"
#include "session.h"
#include "temp-dir.h"
#include "viewer-reset.h"

namespace {

using fixture::linked_node;
using fixture::node;

// More than a pipe holds would block the writer, which is also the reader;
// every pipe holds a page.
constexpr size_t max_keys = 4096;

std::unique_ptr<temp_dir> folder;

const std::string escape_name = "Esc\x1b[2Jape";
const std::string unicode_name = "\xc3\x9cn\xc3\xaf" "code";

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes(const char (&text)[N])
{
  return std::string(text, N - 1);
}

std::vector<fixture::Node> hostile_nodes()
{
  std::string long_body = "\n";
  for (int i = 0; i < 600; i++)
    long_body += "long ";
  long_body += "\n" + std::string(2000, 'w') + "\n\tTab\t\tstops\t\n";
  for (int i = 1; i <= 80; i++)
    long_body += "Line " + std::to_string(i) + " of the long node, *Note Top::.\n";
  fixture::Node long_node = linked_node("Long", "Next: Wide,  Prev: " + escape_name + ",  Up: Top",
                                        long_body);
  long_node.anchors.push_back({"Here", 3100});

  std::string wide = "\nJapanese \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e, e\xcc\x81, \xf0\x9f\x98\x80, "
                     "\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9, invalid \xff\xfe\xc3 bytes.\n";
  for (int i = 0; i < 50; i++)
    wide += "\xe6\xbc\xa2";
  wide += "\n*Note " + unicode_name + "::.\n";

  return {
      linked_node("Top", "Next: Long,  Prev: (dir)Top,  Up: (dir)Top",
                  "\nThe hostile node.  *Note " + escape_name + "::, *Note Long line: Long.\n"
                  "*Note nowhere: (nowhere)Gone.  *Note Missing: Nope.  *Note (split)Third::.\n\n"
                  "* Menu:\n\n"
                  "* " + escape_name + "::   Escapes in the name.\n"
                  "* Long::         A long line.\n"
                  "* Wide::         Beyond ASCII.\n"
                  "* Notes::        Footnotes.\n"
                  "* Broken::       Broken pointers.\n"
                  "* Concept Index::  The index.\n"
                  "* Gone: (nowhere)Top.  No such file.\n"
                  "* Nope::         No such node.\n"
                  "* Second: (split)Second.  Into a subfile.\n"
                  "* Anchor: Here.  An anchor.\n"),
      linked_node(escape_name, "Next: Wide\x1b]0;x\x07,  Prev: Top,  Up: Top",
                  bytes("\nClear \x1b[2J, title \x1b]0;owned\x07, C1 \xc2\x9b" "31m and \x9b" "2J, "
                        "colour \x1b[31mred\x1b[0m, bell \x07, a\x08" "b, DEL \x7f, NUL \0 inside.\n"
                        "\x1b[1;31;42mbold\x1b[m \x1b[38;5;196mmore\x1b[0m \x1b[999999999999m\n")),
      long_node,
      linked_node("Wide", "Next: Notes,  Prev: Long,  Up: Top", wide),
      linked_node(unicode_name, "Prev: Wide,  Up: Top", "\n\xc3\x9c \xe2\x80\x8b\n"),
      linked_node("Notes", "Next: Broken,  Prev: Wide,  Up: Top",
                  "\nA note (*note Notes-Footnote-1::).\n"),
      linked_node("Notes-Footnotes", "Up: Notes", "\n(1) The note, \x1b[5mblinking\x1b[0m.\n"),
      linked_node("Broken", "Next: Nope,  Prev: (gone)Top,  Up: Broken",
                  "\n* Menu:\n\n* :\n* Bad: (.\n* (hostile\n* Self::\n* Loop: Broken.\n"
                  "* Unended: (hostile)Top\n*Note\n*Note Bad: (\n*Note Tail: (hostile\n"
                  "---------- Footnotes ----------\n(1) An inline note.\n"),
      linked_node("Concept Index", "Up: Top",
                  bytes("\n\0\b[index\0\b]\n* Menu:\n\n") +
                  "* escape:       " + escape_name + ".   (line 3)\n"
                  "* long:         Long.   (line 40)\n"
                  "* long <1>:     Long.   (line 2000)\n"
                  "* wide:         Wide.\n"
                  "* gone:         Nope.\n"
                  "* nowhere:      (nowhere)Top.\n"
                  "* split:        (split)Third.   (line 1)\n"
                  "* \xc3\xbc:              " + unicode_name + ".\n\n"),
  };
}

// A document in three subfiles, the last of which is missing.
void write_split()
{
  const fixture::Split split = fixture::split_document(
      "split", "Split for a test.\n",
      {{linked_node("Top", "Next: Second,  Up: (dir)Top", fixture::menu_body({"Second", "Third", "Fifth"})),
        linked_node("Second", "Next: Third,  Prev: Top,  Up: Top", "\nThe second.\n")},
       {linked_node("Third", "Next: Fourth,  Prev: Second,  Up: Top", "\nThe third, *Note Fifth::.\n"),
        linked_node("Fourth", "Next: Fifth,  Prev: Third,  Up: Top", "\nThe fourth.\n")},
       {linked_node("Fifth", "Prev: Fourth,  Up: Top", "\nThe fifth, never read.\n")}});
  folder->write("split", split.main);
  folder->write(split.subfile_names[0], split.subfiles[0]);
  folder->write(split.subfile_names[1], split.subfiles[1]);
}

void write_documents()
{
  const fixture::Layout hostile = fixture::lay_out("Hostile for a test.\n", hostile_nodes(), "hostile");
  // The tag of "Long" is off, so that its node is looked for around it.
  folder->write("hostile", fixture::document(hostile, {0, 0, 30}));
  write_split();
  // No tag table: its nodes are found by a scan, one after a form feed.
  folder->write("plain", "Plain for a test.\n\x1f\n" + fixture::header_line("plain", "Top", "Next: Other") +
                             "\nPlain top.\n\x0c\x1f\n" + fixture::header_line("plain", "Other", "Prev: Top") +
                             "\nThe other.\n");
  // The reader's help nodes.
  folder->write("kivo", fixture::document(fixture::lay_out(
                            "Help for a test.\n",
                            {node("Top", "\nThe reader.\n"), node("Help", "\nHow to read.\n"),
                             node("Help-Small-Screen", "\nRead.\n")},
                            "kivo")));
  folder->write("dir", "The directory.\n\x1f\nFile: dir,\tNode: Top,\tThe top.\n\n* Menu:\n\n"
                       "Section\n"
                       "* Hostile: (hostile).     Escapes and broken pointers.\n"
                       "* Split: (split).         In subfiles.\n"
                       "* Plain: (plain).         No tag table.\n"
                       "* Kivo: (kivo).           Help.\n"
                       "* Gone: (gone).           Missing.\n"
                       "* " + escape_name + ": (hostile)" + escape_name + ".\n");
  // Manual pages come at once, with escapes of their own.
  folder->write("formatter",
                "#!/bin/sh\nprintf 'NAME\\n  %s \\033[1mbold\\033[0m \\033]0;t\\007\\n\\n"
                "SEE ALSO\\n  ls(1), %s(3)\\n' \"$2\" \"$2\"\n",
                0755);
}

struct screen_size {
  int width, height;
};
constexpr screen_size screen_sizes[] = {{80, 24}, {40, 10}, {120, 8}, {16, 5}};

void start_session(int first)
{
  if (first == 3) {
    static char top[] = "Top", long_name[] = "Long", notes[] = "Notes";
    char *names[] = {top, long_name, notes, nullptr};
    begin_multiple_window_kivo_session("hostile", names);
    return;
  }
  static const char *const files[] = {nullptr, "hostile", "split"};
  static const char *const nodes[] = {nullptr, "Top", "Second"};
  NODE *node = kivo_get_node(files[first], nodes[first], PN_DEFAULT);
  if (!node)
    abort();
  begin_kivo_session(node);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  folder = std::make_unique<temp_dir>();
  if (folder->path().empty())
    abort();
  atexit([] { folder.reset(); });
  write_documents();
  setenv("HOME", folder->path().c_str(), 1);
  setenv("KIVOKEY", (*folder / "no-key-file").c_str(), 1);
  setenv("KIVO_PRINT_COMMAND", (">" + (*folder / "printed")).c_str(), 1);
  setenv("KIVO_MAN_COMMAND", (*folder / "formatter").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size < 2)
    return 0;
  const uint8_t choice = data[0];
  const std::string_view keys(reinterpret_cast<const char *>(data + 2), std::min(size - 2, max_keys));
  const size_t replayed = keys.size() * data[1] / 255;

  kivo_viewer_reset();
  setlocale(LC_ALL, (choice & 0x10) ? "C.UTF-8" : "C");
  vi_keys_p = (choice >> 5) & 1;
  raw_escapes_p = (choice >> 6) & 1;
  kivo_add_path(folder->path().c_str(), PATH_PREPEND);
  kivo_input_end_ends_session = 1;
  {
    const screen_size &size_chosen = screen_sizes[choice & 3];
    screen_model screen(size_chosen.width, size_chosen.height, !(choice & 0x80));
    keys_on_stdin terminal;
    terminal.type(keys.substr(replayed));
    terminal.end();
    unique_fd replay_read, replay_write;
    if (replayed > 0) {
      if (!make_pipe(replay_read, replay_write))
        abort();
      write_all(replay_write.get(), keys.substr(0, replayed));
      replay_write.reset();
      kivo_set_input_from_file(("/dev/fd/" + std::to_string(replay_read.get())).c_str());
    }
    start_session((choice >> 2) & 3);
  }
  kivo_viewer_reset();
  setlocale(LC_ALL, "C");
  return 0;
}
