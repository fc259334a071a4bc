/*
 * Messages are formatted in one shared buffer, made into nodes and shown in the echo-area window.
 * echo_area_node owns the one on view, and a stack owns those that temporary messages hide. A
 * plain message frees the current node, while a temporary one first moves it to the stack, from
 * which unmessage_in_echo_area takes it back. Since build_message_node empties the buffer, text
 * gathered there piece by piece must become a node before any message is formatted.
 */
#include "echo-area.h"

#include <cstdlib>
#include <cstring>

#include "display-layout.h"
#include "display.h"
#include "lasting.h"
#include "nodes-hooks.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

text_buffer message_buffer;

namespace {

void show_as_message(const char *message)
{
  // The message is passed as an argument, so a percent sign in it is shown and not read as a
  // directive.
  window_message_in_echo_area("%s", message);
}

// The message shown, owned with its text; null when none is.
NODE *echo_area_node = nullptr;
// Messages hidden by message_in_echo_area, most recent last, growing by 4.
struct message_release {
  void operator()(NODE *message) const { free_message_node(message); }
};
growable_array<NODE *, message_release> &old_echo_area_nodes =
    lasting<growable_array<NODE *, message_release>>(4);

void push_echo_area_node()
{
  // Ownership passes to the stack. The pointer must become null, or the free_echo_area that
  // follows would free the hidden message.
  old_echo_area_nodes.push_back(echo_area_node);
  echo_area_node = nullptr;
}

void show_echo_area_node()
{
  window_set_node_of_window(the_echo_area, echo_area_node);
  display_update_one_window(the_echo_area);
}

void vmessage_in_echo_area(const char *format, va_list args)
{
  if (echo_area_node)
    push_echo_area_node();
  vwindow_message_in_echo_area(format, args);
}

}  // namespace

int echo_area_is_active = 0;
void (*inform_in_echo_area_hook)(const char *) = show_as_message;

// The buffer is initialised again after being freed, so that it can be filled anew.
void echo_area_reset_messages()
{
  free_message_node(echo_area_node);
  echo_area_node = nullptr;
  old_echo_area_nodes.reset();
  text_buffer_free(&message_buffer);
  text_buffer_init(&message_buffer);
}

void free_echo_area()
{
  free_message_node(echo_area_node);
  echo_area_node = nullptr;
  window_set_node_of_window(the_echo_area, nullptr);
}

void vwindow_message_in_echo_area(const char *format, va_list args)
{
  // The old message is freed before the new one is formatted, so no argument may point into the
  // old text.
  free_echo_area();
  echo_area_node = build_message_node(format, args);
  show_echo_area_node();
}

void window_message_in_echo_area(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vwindow_message_in_echo_area(format, args);
  va_end(args);
}

void message_in_echo_area(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vmessage_in_echo_area(format, args);
  va_end(args);
}

void unmessage_in_echo_area()
{
  free_echo_area();
  // With nothing hidden, echo_area_node stays null and the window is drawn without a node.
  if (!old_echo_area_nodes.empty())
    echo_area_node = old_echo_area_nodes.take_back();
  show_echo_area_node();
}

void window_clear_echo_area()
{
  free_echo_area();
  display_update_one_window(the_echo_area);
}

void echo_area_install_store_hooks()
{
  message_in_echo_area_hook = vmessage_in_echo_area;
  unmessage_in_echo_area_hook = unmessage_in_echo_area;
}

void initialize_message_buffer()
{
  message_buffer.off = 0;
}

void printf_to_message_buffer(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  build_message_buffer(format, args);
  va_end(args);
}

void build_message_buffer(const char *format, va_list args)
{
  text_buffer_vprintf(&message_buffer, format, args);
}

void free_message_node(NODE *node)
{
  if (!node)
    return;
  free(node->contents);
  release_node(node);
}

NODE *build_message_node(const char *format, va_list args)
{
  initialize_message_buffer();
  build_message_buffer(format, args);
  return message_buffer_to_node();
}

NODE *format_message_node(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  NODE *node = build_message_node(format, args);
  va_end(args);
  return node;
}

NODE *message_buffer_to_node()
{
  // The text ends at the first NUL or at `off`, whichever comes first, and a buffer never filled
  // counts as empty. For "abc" 5 bytes are allocated and nodelen is 4: the newline counts, the
  // closing NUL does not.
  size_t length = message_buffer.base ? strnlen(message_buffer.base, message_buffer.off) : 0;
  NODE *node = new_node();
  node->contents = static_cast<char *>(xmalloc(length + 2));
  if (length)
    memcpy(node->contents, message_buffer.base, length);
  node->contents[length] = '\n';
  node->contents[length + 1] = '\0';
  node->nodelen = static_cast<long>(length + 1);
  return node;
}

NODE *string_to_node(char *string)
{
  NODE *node = new_node();
  node->contents = string;
  node->nodelen = static_cast<long>(strlen(string) + 1);
  return node;
}

int message_buffer_length_this_line()
{
  if (!message_buffer.base || message_buffer.off == 0)
    return 0;
  // The formatted adders leave the text NUL-terminated, the others do not.
  text_buffer_alloc(&message_buffer, 1);
  // Room is made first, as that may move the buffer. `off` does not advance, so the next text
  // added overwrites this NUL. For "ab\ncde" the width measured is that of "cde", 3.
  message_buffer.base[message_buffer.off] = '\0';
  const char *last_line = strrchr(message_buffer.base, '\n');
  return string_width(last_line ? last_line + 1 : message_buffer.base, 0, screenwidth);
}

int pad_to(int count, std::string &line)
{
  // Blanks are counted in columns, the result in bytes: a name of 6 bytes that takes 4 columns,
  // padded to 10, gets 6 blanks and gives 12. A name of 10 columns or more gets a single blank,
  // which keeps it apart from what follows.
  const int used = string_width(line.c_str(), 0, screenwidth);
  line.append(used < count ? static_cast<size_t>(count - used) : 1, ' ');
  return static_cast<int>(line.size());
}
