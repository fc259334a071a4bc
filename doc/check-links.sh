#!/bin/sh
# Checks the bundled manuals: every Next, Prev and Up pointer, menu entry
# and cross reference names a node that exists (in this folder's documents
# or its dir file); the pointers of each menu's nodes follow the menu's
# order; every node but Top is reached from exactly one menu; only index
# nodes have "index" in their names; every dir entry that a document
# carries is in the dir file, under its section; every document is in
# the list of manuals that the folder's CMakeLists.txt installs; and the
# nodes that the reader itself goes to are there.
#
# Usage: check-links.sh [DOC-FOLDER]   (default: the folder of this script)
set -eu
dir=${1:-$(dirname "$0")}
cd "$dir"

# Pass 1: each file becomes lines of "N<TAB>file<TAB>node<TAB>next<TAB>prev<TAB>up"
# and "L<TAB>file<TAB>node<TAB>kind<TAB>target-file<TAB>target-node", in order.
scan() {
  awk -v file="$1" '
  function lc(s) { return tolower(s) }
  function canon(s) {
    gsub(/[ \t\n]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s
  }
  # Splits a node reference (file)node into T_FILE and T_NODE; MULTI keeps
  # newlines inside the name, as cross references allow.
  function target(s, multi,    i, c, d, n, paren) {
    T_FILE = ""; T_NODE = ""
    sub(/^[ \t]+/, "", s)
    paren = 0
    if (substr(s, 1, 1) == "(") {
      d = 1; i = 2
      while (i <= length(s) && d > 0) {
        c = substr(s, i, 1)
        if (c == "(") d++; else if (c == ")") d--
        i++
      }
      T_FILE = substr(s, 2, i - 3); s = substr(s, i); paren = 1
    }
    n = ""
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == "\t" || c == "," || c == "\177") break
      if (c == "\n" && !multi) break
      if (paren && i == 1 && (c == " " || c == ".")) break
      if (c == "." && (i == length(s) || index(" \t\n)", substr(s, i + 1, 1)))) break
      n = n c
    }
    T_NODE = canon(n)
    if (T_NODE == "") T_NODE = "Top"
  }
  function label_value(line, lab,    p, rest) {
    p = index(lc(line), lc(lab))
    if (!p) return "-"
    rest = substr(line, p + length(lab))
    target(rest, 0)
    return (T_FILE != "" ? "(" T_FILE ")" : "") T_NODE
  }
  function link(kind) {
    printf "L\t%s\t%s\t%s\t%s\t%s\n", file, name, kind, T_FILE, T_NODE
  }
  BEGIN { RS = "\037" }
  NR == 1 { next }
  {
    text = $0
    sub(/^\f/, "", text); sub(/^\n/, "", text)
    nl = index(text, "\n"); header = nl ? substr(text, 1, nl - 1) : text
    p = index(lc(header), "node:")
    if (!p) next
    target(substr(header, p + 5), 0); name = T_NODE
    printf "N\t%s\t%s\t%s\t%s\t%s\n", file, name, label_value(header, "Next:"), \
      (index(lc(header), "prev:") ? label_value(header, "Prev:") : label_value(header, "Previous:")), \
      label_value(header, "Up:")
    body = substr(text, nl + 1)
    # Menu entries: the lines that begin with "* " after the "* Menu:" line.
    m = index(lc("\n" body), "\n* menu:")
    if (m) {
      nm = split(substr(body, m), lines, "\n")
      for (i = 2; i <= nm; i++) {
        if (substr(lines[i], 1, 2) != "* ") continue
        entry = substr(lines[i], 3); c = index(entry, ":")
        if (!c) continue
        lab = canon(substr(entry, 1, c - 1))
        if (substr(entry, c + 1, 1) == ":") { T_FILE = ""; T_NODE = lab }
        else target(substr(entry, c + 1), 0)
        link("menu")
      }
    }
    # Cross references: "*Note", a label up to a colon on its line or the
    # next, and a node name that may go on over a line break.
    rest = text
    while ((p = index(lc(rest), "*note")) > 0) {
      rest = substr(rest, p + 5)
      s = rest; sub(/^[ \t]+/, "", s)
      e = index(s, "\n"); first = e ? substr(s, 1, e - 1) : s
      c = index(first, ":")
      if (!c && e) {
        e2 = index(substr(s, e + 1), "\n")
        second = e2 ? substr(s, e + 1, e2 - 1) : substr(s, e + 1)
        c2 = index(second, ":")
        if (!c2) continue
        c = e + c2
      } else if (!c) continue
      lab = canon(substr(s, 1, c - 1))
      if (substr(s, c + 1, 1) == ":") { T_FILE = ""; T_NODE = lab }
      else { t = substr(s, c + 1); sub(/^[ \t\n]+/, "", t); target(t, 1) }
      link("xref")
    }
  }' "$1"
}

# Pass 2: resolve every reference and check the structure.
{
  for f in *.kivo dir; do [ -f "$f" ] && scan "$f"; done
} | awk -F '\t' '
  function fileof(from, part) {
    if (part == "") return from
    if (part == "dir") return "dir"
    return part ".kivo"
  }
  function err(msg) { print "check-links: " msg > "/dev/stderr"; bad = 1 }
  function ptr(f, n, what, v,    tf, tn) {
    if (v == "-") return
    tf = f; tn = v
    if (substr(v, 1, 1) == "(") {
      tf = fileof(f, substr(v, 2, index(v, ")") - 2)); tn = substr(v, index(v, ")") + 1)
      if (tn == "") tn = "Top"
    }
    if (!((tf, tn) in exists)) err(f ": node `" n "'\''s " what " pointer names missing node `" v "'\''")
  }
  $1 == "N" {
    if (($2, $3) in exists) err($2 ": node `" $3 "'\'' appears twice")
    exists[$2, $3] = 1; nodes[++nn] = $2 SUBSEP $3
    next_[$2, $3] = $4; prev_[$2, $3] = $5; up_[$2, $3] = $6
    next
  }
  $1 == "L" { links[++nl] = $0 }
  END {
    for (i = 1; i <= nl; i++) {
      split(links[i], l, "\t")
      tf = fileof(l[2], l[5])
      if (!((tf, l[6]) in exists)) {
        err(l[2] ": " l[4] " in node `" l[3] "'\'' names missing node `" (l[5] != "" ? "(" l[5] ")" : "") l[6] "'\''")
        continue
      }
      if (l[4] == "menu" && l[5] == "" && l[2] != "dir" && tolower(l[3]) !~ /index/) {
        kid[l[2], l[3], ++kids[l[2], l[3]]] = l[6]
        parents[l[2], l[6]]++
      }
    }
    for (i = 1; i <= nn; i++) {
      split(nodes[i], k, SUBSEP); f = k[1]; n = k[2]
      ptr(f, n, "Next", next_[f, n]); ptr(f, n, "Prev", prev_[f, n]); ptr(f, n, "Up", up_[f, n])
      if (f == "dir") continue
      if (n != "Top" && parents[f, n] != 1)
        err(f ": node `" n "'\'' is named by " (parents[f, n] + 0) " menus (want 1)")
      k_ = kids[f, n] + 0
      for (j = 1; j <= k_; j++) {
        c = kid[f, n, j]
        want_prev = (j == 1) ? n : kid[f, n, j - 1]
        want_next = (j == k_) ? "-" : kid[f, n, j + 1]
        if (up_[f, c] != n) err(f ": node `" c "'\'' has Up `" up_[f, c] "'\'', its menu is in `" n "'\''")
        if (prev_[f, c] != want_prev) err(f ": node `" c "'\'' has Prev `" prev_[f, c] "'\'', want `" want_prev "'\''")
        if (next_[f, c] != want_next) err(f ": node `" c "'\'' has Next `" next_[f, c] "'\'', want `" want_next "'\''")
      }
      if (n == "Top" && k_ > 0 && next_[f, n] != kid[f, n, 1])
        err(f ": Top has Next `" next_[f, n] "'\'', want `" kid[f, n, 1] "'\''")
    }
    exit bad
  }'

# Index nodes only: the reader treats every node whose name holds "index"
# as part of the document's index.
for f in *.kivo; do
  awk -v file="$f" '
    BEGIN { RS = "\037" }
    NR > 1 {
      h = $0; sub(/^\f?\n/, "", h); sub(/\n.*/, "", h)
      p = index(tolower(h), "node:"); if (!p) next
      n = substr(h, p + 5); sub(/^[ \t]+/, "", n); sub(/[,\t].*/, "", n)
      if (tolower(n) ~ /index/ && index($0, "\n* Menu:") == 0) {
        print "check-links: " file ": node `" n "'\'' has \"index\" in its name but no menu" > "/dev/stderr"; bad = 1
      }
    }
    END { exit bad }' "$f"
done

# Dir entries: each document's entry lines are in the dir file, after the
# title line of their section.
for f in *.kivo; do
  awk -v file="$f" '
    FNR == NR { dirline[++nd] = $0; next }
    /^KIVO-DIR-SECTION / { section = substr($0, 18); next }
    $0 == "START-KIVO-DIR-ENTRY" { inside = 1; next }
    $0 == "END-KIVO-DIR-ENTRY" { inside = 0; next }
    inside {
      found = 0; insec = 0
      for (i = 1; i <= nd; i++) {
        if (dirline[i] == section) insec = 1
        else if (insec && dirline[i] != "" && dirline[i] !~ /^[* \t]/) insec = 0
        if (insec && dirline[i] == $0) found = 1
      }
      if (!found) { print "check-links: " file ": dir entry line not in section `" section "'\'' of dir: " $0 > "/dev/stderr"; bad = 1 }
    }
    END { exit bad }' dir "$f"
done

# Installed manuals: each document of the folder is in the KIVO_DOCS list.
if [ -f CMakeLists.txt ]; then
  listed=$(sed -n 's/^set(KIVO_DOCS \(.*\))$/ \1 /p' CMakeLists.txt)
  for f in *.kivo; do
    case "$listed" in
      *" $f "*) ;;
      *) echo "check-links: $f is not in the KIVO_DOCS list of CMakeLists.txt" >&2; exit 1 ;;
    esac
  done
fi

# Nodes the reader goes to by name: the lessons of the general manual, and
# the entry of the reader's own manual that leads to its invocation node.
if [ -f kivo.kivo ]; then
  for n in Help Help-Small-Screen; do
    grep -q "^File: kivo\.kivo,  Node: $n," kivo.kivo ||
      { echo "check-links: kivo.kivo has no node \`$n'" >&2; exit 1; }
  done
fi
if [ -f kivo-stnd.kivo ]; then
  awk 'BEGIN { RS = "\037" } /^\nFile: kivo-stnd\.kivo,  Node: Top,/ { top = 1 }
       top && /\n\* Invoking kivo::/ { found = 1 } top { exit } END { exit !found }' kivo-stnd.kivo ||
    { echo "check-links: the Top menu of kivo-stnd.kivo has no entry \`Invoking kivo'" >&2; exit 1; }
fi
