// Builds Kivo documents for tests and benchmarks, computing every byte
// offset instead of counting it by hand.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

struct Anchor {
  std::string name;
  size_t offset = 0;  // within the node's body
};

struct Node {
  std::string name;
  std::string body = "\nSome text.\n";  // after the header line
  std::string separator = "\x1f\n";
  std::vector<Anchor> anchors;
  // The pointers written in the header line after the node's name, such as
  // "Next: B,  Up: Top"; empty: "Up: (dir)".
  std::string pointers;
};

// A node whose header line has these pointers.
inline Node linked_node(const std::string &name, const std::string &pointers,
                        const std::string &body)
{
  Node made;
  made.name = name;
  made.pointers = pointers;
  made.body = body;
  return made;
}

// A node whose header line names only "Up: (dir)".
inline Node plain_node(const std::string &name, const std::string &body)
{
  return linked_node(name, "", body);
}

// One tag-table entry: a node or an anchor and the position written for it.
struct Entry {
  bool anchor = false;
  std::string name;
  long position = 0;
};

// The nodes laid out after a preamble, with where everything landed.
struct Layout {
  std::string text;
  std::vector<long> separators;      // of each node
  std::vector<long> headers;         // first byte of each header line
  std::vector<Entry> entries;        // nodes and anchors in text order
};

inline std::string header_line(const std::string &file, const std::string &name,
                               const std::string &pointers = "")
{
  return "File: " + file + ",  Node: " + name + ",  " + (pointers.empty() ? "Up: (dir)" : pointers) +
         "\n";
}

inline Layout lay_out(const std::string &preamble, const std::vector<Node> &nodes,
                      const std::string &file = "doc", long origin = 0)
{
  Layout layout;
  layout.text = preamble;
  for (const Node &node : nodes) {
    long separator = static_cast<long>(layout.text.size());
    layout.separators.push_back(origin + separator);
    layout.text += node.separator;
    layout.headers.push_back(origin + static_cast<long>(layout.text.size()));
    layout.entries.push_back({false, node.name, origin + separator});
    std::string header = header_line(file, node.name, node.pointers);
    long body = static_cast<long>(layout.text.size() + header.size());
    for (const Anchor &anchor : node.anchors)
      layout.entries.push_back({true, anchor.name, origin + body + static_cast<long>(anchor.offset)});
    layout.text += header + node.body;
  }
  return layout;
}

struct Markers {
  std::string tag_table = "Tag Table:";
  std::string indirect_label = "(Indirect)";
  std::string end_tag_table = "End Tag Table";
  std::string node = "Node:";
  std::string ref = "Ref:";
  std::string indirect = "Indirect:";
};

inline std::string tag_table(const std::vector<Entry> &entries, bool indirect = false,
                             const Markers &markers = {})
{
  std::string table = "\x1f\n" + markers.tag_table + "\n";
  if (indirect)
    table += markers.indirect_label + "\n";
  for (const Entry &entry : entries)
    table += (entry.anchor ? markers.ref : markers.node) + " " + entry.name + "\x7f" +
             std::to_string(entry.position) + "\n";
  table += "\x1f\n" + markers.end_tag_table + "\n";
  return table;
}

// A one-file document with its tag table; SKEW moves each written position.
inline std::string document(const Layout &layout, const std::vector<long> &skew = {},
                            const Markers &markers = {})
{
  std::vector<Entry> entries = layout.entries;
  for (size_t i = 0; i < skew.size() && i < entries.size(); i++)
    entries[i].position += skew[i];
  return layout.text + tag_table(entries, false, markers);
}

struct Split {
  std::string main;
  std::vector<std::string> subfile_names;
  std::vector<std::string> subfiles;
  std::vector<long> first_bytes;   // position of each subfile's first node in the whole document
  std::vector<Entry> entries;      // positions in the whole document
  std::vector<size_t> subfile_of;  // for each entry
  std::vector<long> local;         // for each entry: its offset in its subfile
};

// A split document: GROUPS gives the nodes of each subfile. Every subfile and
// the main file start with the same preamble, which positions do not count.
inline Split split_document(const std::string &base, const std::string &preamble,
                            const std::vector<std::vector<Node>> &groups)
{
  Split split;
  long whole = static_cast<long>(preamble.size());
  for (size_t k = 0; k < groups.size(); k++) {
    Layout layout = lay_out(preamble, groups[k], base, whole - static_cast<long>(preamble.size()));
    split.subfile_names.push_back(base + "-" + std::to_string(k + 1));
    split.subfiles.push_back(layout.text);
    split.first_bytes.push_back(whole);
    for (const Entry &entry : layout.entries) {
      split.entries.push_back(entry);
      split.subfile_of.push_back(k);
      split.local.push_back(entry.position - whole + static_cast<long>(preamble.size()));
    }
    whole += static_cast<long>(layout.text.size() - preamble.size());
  }
  split.main = preamble + "\x1f\nIndirect:\n";
  for (size_t k = 0; k < groups.size(); k++)
    split.main += split.subfile_names[k] + ": " + std::to_string(split.first_bytes[k]) + "\n";
  split.main += tag_table(split.entries, true);
  return split;
}

// A node of that name and body, with the usual separator and no anchors.
inline Node node(const std::string &name, const std::string &body)
{
  Node made;
  made.name = name;
  made.body = body;
  return made;
}

// A node's body of a line of text and a menu of these labels, each entry
// naming the node of its label.
inline std::string menu_body(const std::vector<std::string> &labels)
{
  std::string text = "\nThe node.\n\n* Menu:\n\n";
  for (const std::string &label : labels)
    text += "* " + label + "::\n";
  return text;
}

// Nodes named N1, N2, ... with bodies of about BODY bytes.
inline std::vector<Node> numbered_nodes(int count, size_t body = 200, int first = 1)
{
  std::vector<Node> nodes;
  for (int i = 0; i < count; i++) {
    Node node;
    node.name = "N" + std::to_string(first + i);
    node.body = "\n" + std::string(body, 'x') + "\n* Menu:\n\n* N" + std::to_string(first + i + 1) + "::\n";
    nodes.push_back(node);
  }
  return nodes;
}

inline bool write_file(const std::string &path, const std::string &text)
{
  FILE *file = fopen(path.c_str(), "wb");
  if (!file)
    return false;
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && ok;
}

// The whole of a file; empty when it cannot be read.
inline std::string read_file(const std::string &path)
{
  std::string text;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file)
    return text;
  char buffer[8192];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, n);
  fclose(file);
  return text;
}

}  // namespace fixture
