// Writing nodes, and the nodes their menus name, to a file or to standard
// output.
#include "session-dump.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "report.h"
#include "session-dump-written.h"
#include "session-error.h"
#include "session-window.h"

namespace {

// The nodes written by the current dump.
written_nodes dumped_already;
// Why writing the current dump's output first failed, or 0.
int output_errno = 0;

struct close_output {
  void operator()(FILE *stream) const
  {
    if (stream != stdout)
      fclose(stream);
  }
};
using output_stream = std::unique_ptr<FILE, close_output>;

output_stream open_output(const char *output_filename)
{
  if (strcmp(output_filename, "-") == 0)
    return output_stream(stdout);
  FILE *stream = fopen(output_filename, "w");
  if (!stream) {
    kivo_error(_("Could not create output file `%s'."), output_filename);
    return output_stream(nullptr);
  }
  // A whole document goes out in large writes rather than one per few nodes;
  // one dump runs at a time, and its stream is closed before the next.
  static char buffer[1 << 16];
  setvbuf(stream, buffer, _IOFBF, sizeof buffer);
  return output_stream(stream);
}

// Flushes and closes the output; a failure to write any of it is reported.
int finish_output(output_stream stream, const char *output_filename)
{
  FILE *file = stream.release();
  bool failed = ferror(file) != 0;
  if ((file == stdout ? fflush(file) : fclose(file)) != 0) {
    failed = true;
    if (!output_errno)
      output_errno = errno;
  }
  if (failed) {
    kivo_error(_("Could not write output file `%s': %s"), output_filename,
               strerror(output_errno));
    return -1;
  }
  kivo_error("%s", _("Done."));
  return 0;
}

// A node waiting to be dumped, as it is asked for: its document by its place
// among the dump's documents, which the entries of one menu share, and its
// name; no document means "dir", no name "Top".
struct pending_node {
  std::optional<size_t> document;
  std::optional<std::string> name;
};

std::optional<std::string> copy_or_none(const char *text)
{
  return text ? std::optional<std::string>(text) : std::nullopt;
}

const char *c_str_or_null(const std::optional<std::string> &text)
{
  return text ? text->c_str() : nullptr;
}

// The documents that pending nodes name, each once in a row.
class pending_documents {
 public:
  // The place of DOCUMENT, or nothing for a null one.
  std::optional<size_t> place_of(const char *document)
  {
    if (!document)
      return std::nullopt;
    if (names_.empty() || names_.back() != document)
      names_.emplace_back(document);
    return names_.size() - 1;
  }
  const char *name(std::optional<size_t> place) const
  {
    return place ? names_[*place].c_str() : nullptr;
  }

 private:
  std::vector<std::string> names_;
};

// Looks up a node and writes it, unless this dump wrote it already; the node
// written, which the caller frees, or null.
NODE *write_node_once(const char *filename, const char *nodename, FILE *stream)
{
  NODE *node = kivo_get_node(filename, nodename, PN_DEFAULT);
  if (!node) {
    if (kivo_recent_file_error)
      kivo_error("%s", kivo_recent_file_error);
    else if (filename && (!nodename || *nodename != '('))
      kivo_error(msg_cant_file_node, filename_non_directory(filename), nodename ? nodename : "Top");
    else
      kivo_error(msg_cant_find_node, nodename ? nodename : "Top");
    return nullptr;
  }

  const char *document = node_document(node);
  if (!dumped_already.insert(document ? document : "", node->nodename ? node->nodename : "")) {
    release_node(node);
    return nullptr;
  }

  // Translated once: a dump says this for every node.
  static const char *const writing_node = _("Writing node %s...");
  kivo_error(writing_node, node_printed_rep(node).c_str());
  write_node_to_stream(node, stream);
  if (ferror(stream) && !output_errno)
    output_errno = errno;
  return node;
}

}  // namespace

void initialize_dumping()
{
  dumped_already.clear();
  output_errno = 0;
}

void write_node_to_stream(const NODE *node, FILE *stream)
{
  // The reader has one thread, and a dump writes every node with a call of
  // its own: taking and giving back the stream's lock would cost more than
  // copying the node's text.
  fwrite_unlocked(node->contents, 1, static_cast<size_t>(node->nodelen), stream);
}

int dump_nodes_to_file(const char *filename, char **nodenames, const char *output_filename,
                       int dump_subnodes)
{
  output_stream stream = open_output(output_filename);
  if (!stream)
    return -1;
  initialize_dumping();
  for (char **name = nodenames; *name; name++)
    dump_node_to_stream(filename, *name, stream.get(), dump_subnodes);
  return finish_output(std::move(stream), output_filename);
}

int dump_node_to_file(const NODE *node, const char *output_filename, int dump_subnodes)
{
  output_stream stream = open_output(output_filename);
  if (!stream)
    return -1;
  initialize_dumping();
  dump_node_to_stream(node_document(node), node->nodename, stream.get(), dump_subnodes);
  return finish_output(std::move(stream), output_filename);
}

void dump_node_to_stream(const char *filename, const char *nodename, FILE *stream,
                         int dump_subnodes)
{
  // The nodes still to be written, the next one last. A menu's entries go on
  // in reverse, so that each entry's own subnodes come before the entry after
  // it, and a deep chain of menus costs no stack.
  std::vector<pending_node> pending;
  pending_documents documents;
  pending.push_back({documents.place_of(filename), copy_or_none(nodename)});
  // One dump writes one version of each file, asking the disk once, and
  // reports its progress in large writes when nobody watches it line by line.
  file_check_scope one_version;
  batched_reports progress;
  while (!pending.empty()) {
    const pending_node next = std::move(pending.back());
    pending.pop_back();
    NODE *node =
        write_node_once(documents.name(next.document), c_str_or_null(next.name), stream);
    if (!node)
      continue;
    if (dump_subnodes && string_in_line("Index", node->nodename ? node->nodename : "") == -1) {
      const reference_list menu = kivo_menu_of_node(node);
      const std::optional<size_t> document = documents.place_of(node_document(node));
      for (int i = menu.index(); i-- > 0;)
        if (!menu[i]->filename)
          pending.push_back({document, copy_or_none(menu[i]->nodename)});
    }
    release_node(node);
  }
}
