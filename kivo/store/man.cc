#include "man.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filesys.h"
#include "mbstring.h"
#include "nodes-hooks.h"
#include "process.h"
#include "scoped-signal.h"
#include "tilde.h"
#include "xalloc.h"

constexpr int default_first_output_timeout_ms = 15000;
int manpage_first_output_timeout_ms = default_first_output_timeout_ms;

namespace {

constexpr char manpage_buffer_name[] = "*manpages*";
// A formatter whose output has ended gets this long to exit before it is
// ended.
constexpr int formatter_exit_grace_ms = 2000;

const char *const reference_section_starters[] = {
    "\nRELATED INFORMATION", "\nRELATED\tINFORMATION", "RELATED INFORMATION\n",
    "RELATED\tINFORMATION\n", "\nSEE ALSO", "\nSEE\tALSO", "SEE ALSO\n", "SEE\tALSO\n",
    nullptr,
};
SEARCH_BINDING frs_binding;

// The formatter program, once found, serves the whole run.
std::string formatter_program;
const char *formatter_args[4];
std::string manpage_pagename;
std::optional<std::string> manpage_section;

// ---- Running the formatter ----

// The child being collected, for the child-exit handler; 0 when none.
volatile sig_atomic_t formatter_pid = 0;
volatile sig_atomic_t formatter_reaped = 0;

void reap_children(int)
{
  const int saved_errno = errno;
  const pid_t pid = formatter_pid;
  if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid)
    formatter_reaped = 1;
  errno = saved_errno;
}

long now_ms()
{
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// The formatter's child, in a process group of its own so that what it
// starts can be ended with it. Destroying the object reaps it: a child that
// was abandoned, or that does not exit soon after its output ended, is
// killed first.
class formatter_child {
 public:
  explicit formatter_child(pid_t pid) : pid_(pid)
  {
    formatter_reaped = 0;
    formatter_pid = pid;
  }
  ~formatter_child() { collect(); }
  formatter_child(const formatter_child &) = delete;
  formatter_child &operator=(const formatter_child &) = delete;

  void abandon() { abandoned_ = true; }

  void collect()
  {
    if (pid_ <= 0)
      return;
    // With the handler held off, a child not yet reaped keeps its number, so
    // the kill cannot reach anyone else.
    sigset_t child_exit, previous;
    sigemptyset(&child_exit);
    sigaddset(&child_exit, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child_exit, &previous);
    bool reaped = formatter_reaped || (!abandoned_ && exited_within(formatter_exit_grace_ms));
    if (!reaped) {
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    formatter_pid = 0;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    pid_ = -1;
  }

 private:
  bool exited_within(int ms)
  {
    const long deadline = now_ms() + ms;
    for (;;) {
      pid_t got = waitpid(pid_, nullptr, WNOHANG);
      if (got == pid_ || (got < 0 && errno == ECHILD))
        return true;
      if (now_ms() >= deadline)
        return false;
      const timespec step = {0, 5 * 1000000L};
      nanosleep(&step, nullptr);
    }
  }

  pid_t pid_ = -1;
  bool abandoned_ = false;
};

// In the child: the formatter with standard input and standard error on
// "/dev/null" and OUTPUT as its standard output. Only async-signal-safe calls.
[[noreturn]] void run_formatter(int output)
{
  setpgid(0, 0);
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &default_action, nullptr);
  // Fresh descriptors above 2 first, so that none is overwritten by another.
  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int err = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in >= 0 && err >= 0) {
    in = fcntl(in, F_DUPFD_CLOEXEC, 3);
    err = fcntl(err, F_DUPFD_CLOEXEC, 3);
    int out = fcntl(output, F_DUPFD_CLOEXEC, 3);
    if (in >= 0 && err >= 0 && out >= 0 && dup2(in, 0) == 0 && dup2(out, 1) == 1 &&
        dup2(err, 2) == 2)
      execv(formatter_args[0], const_cast<char *const *>(formatter_args));
  }
  _exit(0);
}

// Waits, for at most the time limit, until FD has something to read or is
// closed.
bool wait_for_output(int fd)
{
  const long deadline = now_ms() + manpage_first_output_timeout_ms;
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    long remaining = deadline - now_ms();
    int got = poll(&ready, 1, remaining > 0 ? static_cast<int>(remaining) : 0);
    if (got > 0)
      return true;
    if (got == 0 || errno != EINTR)
      return false;
  }
}

// The output of FD up to its end, once something comes within the time
// limit; false when nothing came in time.
bool read_from_fd(int fd, std::string &text)
{
  if (!wait_for_output(fd))
    return false;
  // A failed read ends the page where it failed.
  read_all(fd, text);
  return true;
}

bool find_man_formatter()
{
  if (const char *command = getenv("KIVO_MAN_COMMAND")) {
    formatter_program = command;
    return true;
  }
  char *found = executable_file_in_path("man", getenv("PATH"));
  if (!found)
    return false;
  formatter_program = found;
  free(found);
  return true;
}

// "ls(1)" is the page "ls" of section "1"; "ls" names no section.
void get_page_and_section(std::string_view pagename)
{
  size_t open = pagename.find('(');
  manpage_pagename = std::string(pagename.substr(0, open));
  if (open == std::string_view::npos) {
    manpage_section.reset();
    return;
  }
  std::string_view rest = pagename.substr(open + 1);
  manpage_section = std::string(rest.substr(0, rest.find(')')));
}

// The cleaned output of the formatter for PAGENAME; empty when there is none.
std::string get_manpage_contents(const char *pagename)
{
  get_page_and_section(pagename);
  // Such a word would reach the formatter as an option.
  if (manpage_pagename.starts_with('-') || (manpage_section && manpage_section->starts_with('-')))
    return {};
  if (formatter_program.empty() && !find_man_formatter())
    return {};
  formatter_args[0] = formatter_program.c_str();
  formatter_args[1] = manpage_section ? manpage_section->c_str() : "-a";
  formatter_args[2] = manpage_pagename.c_str();
  formatter_args[3] = nullptr;

  unique_fd read_end, write_end;
  if (!make_pipe(read_end, write_end))
    return {};
  std::string page;
  {
    // reap_children handles child exits until the page is read.
    scoped_signal_action handler(SIGCHLD, reap_children, SA_RESTART | SA_NOCLDSTOP);
    pid_t pid = fork();
    if (pid < 0)
      return {};
    if (pid == 0)
      run_formatter(write_end.get());
    setpgid(pid, pid);
    formatter_child child(pid);
    write_end.reset();
    if (!read_from_fd(read_end.get(), page))
      child.abandon();
    read_end.reset();
    child.collect();
  }
  if (clean_manpage_hook)
    clean_manpage_hook(page.data());
  page.resize(strlen(page.c_str()));
  return page;
}

// ---- The manual-page buffer ----

bool has_control_byte(const char *string)
{
  for (const char *p = string; *p; p++)
    if (static_cast<unsigned char>(*p) < 0x20)
      return true;
  return false;
}

// Appends PAGE as the node PAGENAME and rebuilds the buffer's tags. A 0x1F
// byte in the formatter's output would cut the page and could forge a node
// header, so none is copied.
void append_manpage(FILE_BUFFER *fb, const char *pagename, const std::string &page)
{
  std::string header = std::string("\n\n\x1f\nFile: ") + fb->filename + ",  Node: " + pagename +
                       ",  Up: (dir)\n\n";
  char *old_text = fb->contents;
  const size_t old_size = fb->filesize;
  auto *text = static_cast<char *>(xmalloc(old_size + header.size() + page.size() + 1));
  if (old_text)
    memcpy(text, old_text, old_size);
  char *out = text + old_size;
  memcpy(out, header.data(), header.size());
  out += header.size();
  for (char c : page)
    if (c != '\x1f')
      *out++ = c;
  *out = '\0';

  // Nodes handed out earlier still point into the old text, and so does the
  // hook's view of it: that hold keeps it readable until the hook is done.
  storage_hold before = hold_file_buffer(fb);
  replace_file_buffer_text(fb, text, static_cast<size_t>(out - text));
  fb->file_stat.st_size = static_cast<off_t>(fb->filesize);
  build_tags_and_nodes(fb);
  if (old_text && old_size != 0 && manpage_text_moved_hook)
    manpage_text_moved_hook(fb, old_text, old_size);
  release_hold(before);
}

}  // namespace

// ---- Finding the formatter ----

char *executable_file_in_path(const char *name, const char *path_list)
{
  int index = 0;
  while (char *element = extract_colon_unit(path_list, &index)) {
    char *directory = tilde_expand_word(element);
    free(element);
    std::string candidate(directory);
    free(directory);
    if (!candidate.empty() && !candidate.ends_with('/'))
      candidate += '/';
    candidate += name;
    struct stat status;
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return xstrdup(candidate.c_str());
  }
  return nullptr;
}

void forget_man_formatter()
{
  formatter_program.clear();
}

void man_reset_formatter()
{
  forget_man_formatter();
  std::fill(std::begin(formatter_args), std::end(formatter_args), nullptr);
  manpage_pagename.clear();
  manpage_section.reset();
  frs_binding = {};
  manpage_first_output_timeout_ms = default_first_output_timeout_ms;
}

// ---- Nodes ----

FILE_BUFFER *create_manpage_file_buffer()
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->filename = xstrdup(manpage_buffer_name);
  fb->fullpath = xstrdup(manpage_buffer_name);
  fb->flags = NF_INTERNAL | NF_KEEP_CONTENTS | NF_MANPAGE;
  return fb;
}

NODE *manpage_node_of_file_buffer(FILE_BUFFER *fb, const char *pagename)
{
  if (!fb->contents)
    return nullptr;
  for (TAG **entry = fb->tags.data(); entry && *entry; entry++) {
    TAG *tag = *entry;
    if (tag->nodelen == TAG_LEN_ANCHOR || mbscasecmp(tag->nodename, pagename) != 0)
      continue;
    NODE *node = new_node();
    // The tag's name stays readable for as long as the node holds the buffer.
    node->text_hold = hold_file_buffer(fb);
    node->filename = fb->filename;
    node->nodename = tag->nodename;
    char *separator = fb->contents + tag->nodestart;
    node->contents = separator + skip_node_separator(separator);
    node->nodelen = tag->nodelen;
    const void *newline = memchr(node->contents, '\n', static_cast<size_t>(node->nodelen));
    node->body_start =
        newline ? static_cast<const char *>(newline) - node->contents : node->nodelen;
    node->flags = NF_TAG_TABLE | NF_MANPAGE;
    return node;
  }
  return nullptr;
}

NODE *get_manpage_node(FILE_BUFFER *fb, const char *pagename)
{
  if (NODE *node = manpage_node_of_file_buffer(fb, pagename))
    return node;
  // Such a name is no page, and would break the node's header line.
  if (has_control_byte(pagename))
    return nullptr;
  std::string page = get_manpage_contents(pagename);
  if (page.empty())
    return nullptr;
  append_manpage(fb, pagename, page);
  return manpage_node_of_file_buffer(fb, pagename);
}

// The whole name asked for is the page name.
NODE *make_manpage_node(const char *pagename)
{
  return kivo_get_node(manpage_buffer_name, pagename, PN_VERBATIM);
}

// ---- References ----

namespace {

// Lists of a page's references grow by 10 entries.
constexpr int manpage_references_step = 10;

bool is_blank(char c)
{
  return c == ' ' || c == '\t';
}

// The range of the node's reference section, in frs_binding; null when the
// node has none. The first heading of the table found anywhere wins.
SEARCH_BINDING *find_reference_section(NODE *node)
{
  SEARCH_BINDING whole{node->contents, 0, node->nodelen, 0};
  for (const char *const *heading = reference_section_starters; *heading; heading++) {
    long found;
    if (search_forward(*heading, &whole, &found) != search_success)
      continue;
    const char *text = node->contents;
    const long start = found + static_cast<long>(strlen(*heading));
    long end = node->nodelen;
    // The section ends before the first line that is not indented.
    for (long i = start; i < node->nodelen - 2; i++)
      if (text[i] == '\n' && !is_blank(text[i + 1])) {
        end = i;
        break;
      }
    frs_binding = SEARCH_BINDING{node->contents, start, end, 0};
    return &frs_binding;
  }
  return nullptr;
}

REFERENCE *make_reference(NODE *node, long start, long end)
{
  REFERENCE *entry = new_reference();
  const size_t length = static_cast<size_t>(end - start);
  entry->label = static_cast<char *>(xmalloc(length + 1));
  memcpy(entry->label, node->contents + start, length);
  entry->label[length] = '\0';
  entry->nodename = xstrdup(entry->label);
  entry->filename = xstrdup(node->filename);
  entry->start = static_cast<int>(start);
  entry->end = static_cast<int>(end);
  return entry;
}

}  // namespace

reference_list xrefs_of_manpage(NODE *node)
{
  reference_list references(manpage_references_step);
  SEARCH_BINDING *found = find_reference_section(node);
  if (!found)
    return references;
  const SEARCH_BINDING section = *found;
  const char *text = node->contents;
  SEARCH_BINDING rest = section;
  long paren;
  while (rest.start < rest.end && search_forward("(", &rest, &paren) == search_success) {
    rest.start = paren + 1;
    long start = section.start + 1;
    for (long i = paren - 1; i >= section.start; i--)
      if (is_blank(text[i])) {
        start = i + 1;
        break;
      }
    long end = section.end;
    bool blank_inside = false;
    for (long i = paren + 1; i < section.end; i++) {
      if (is_blank(text[i])) {
        blank_inside = true;
        break;
      }
      if (text[i] == ')') {
        end = i + 1;
        break;
      }
    }
    if (!blank_inside)
      references.push_back(make_reference(node, start, end));
  }
  return references;
}

long locate_manpage_xref(NODE *node, long start, int direction)
{
  long found = -1;
  for (const REFERENCE *entry : xrefs_of_manpage(node)) {
    if (direction > 0 && entry->start > start) {
      found = entry->start;
      break;
    }
    if (direction <= 0 && entry->start < start)
      found = entry->start;
  }
  return found;
}

reference_list manpage_xrefs_in_binding(NODE *node, const SEARCH_BINDING *binding)
{
  const long distance = binding->buffer - node->contents;
  const long start = binding->start + distance;
  const long end = binding->end + distance;
  reference_list inside(manpage_references_step);
  xrefs_of_manpage(node).hand_over_each([&](REFERENCE *entry) {
    if (entry->start > start && entry->end < end)
      inside.push_back(entry);
    else
      kivo_free_reference(entry);
  });
  return inside;
}
