// Planning a run: from the options, the dir file's text and the document's,
// what the new dir file holds and what the user is told, without any file.
#include "plan.h"

#include <gtest/gtest.h>
#include <regex.h>

#include <string>
#include <utility>
#include <vector>

#include "i18n.h"
#include "output.h"
#include "settings.h"

namespace {

const char dir_text[] =
    "\x1f\n"
    "File: dir,\tNode: Top,\tThis is the top\n"
    "\n"
    "* Menu:\n"
    "\n"
    "Editing\n"
    "* Ed: (ed).                     An editor.\n"
    "\n"
    "Text\n"
    "* Foo: (foo).                   The foo manual.\n";

// A document with one entry in the section Text.
const char document_text[] =
    "KIVO-DIR-SECTION Text\n"
    "START-KIVO-DIR-ENTRY\n"
    "* Foo: (foo).  The new foo manual.\n"
    "END-KIVO-DIR-ENTRY\n"
    "\x1f\n"
    "File: foo.kivo,  Node: Top\n"
    "\n"
    "Foo.\n";

const char no_entries[] = "\x1f\nFile: foo.kivo,  Node: Top\n\nFoo.\n";

// TEXT with each pair's first text replaced by its second, in order.
std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>> &edits)
{
  for (const auto &[from, to] : edits) {
    size_t at = text.find(from);
    if (at == std::string::npos)
      return "(no \"" + from + "\" in the text)";
    text.replace(at, from.size(), to);
  }
  return text;
}

struct plan_case {
  const char *label;
  void (*set)(install_options &);  // beyond the document name "docs/foo.kivo"
  const char *regex = nullptr;     // --regex
  const char *document = document_text;
  const char *dir = dir_text;
  plan_result result = plan_result::write;
  std::vector<std::pair<std::string, std::string>> edits = {};  // from the dir file as read
  std::string reported = "";
};

void no_options(install_options &) {}

const std::string laid_out_foo = "* Foo: (foo).                   The new foo manual.\n";

const plan_case cases[] = {
    {"the document's entry replaces its equal, laid out", no_options, nullptr, document_text,
     dir_text, plan_result::write, {{"The foo manual.", "The new foo manual."}}},
    {"a new section goes among the Top node's in order",
     no_options, nullptr,
     "KIVO-DIR-SECTION Graphics\nSTART-KIVO-DIR-ENTRY\n* Foo: (foo).  The new foo manual.\n"
     "END-KIVO-DIR-ENTRY\n",
     dir_text, plan_result::write, {{"\nText\n", "\nGraphics\n" + laid_out_foo + "\nText\n"}}},
    {"--section puts the document's entry there instead",
     [](install_options &o) { push_section(o.input_sections, "Editing", 1); }, nullptr,
     document_text, dir_text, plan_result::write, {{"An editor.\n", "An editor.\n" + laid_out_foo}}},
    {"--regex chooses every existing section it matches",
     no_options, "T", document_text, dir_text, plan_result::write,
     {{"An editor.\n", "An editor.\n" + laid_out_foo}, {"The foo manual.", "The new foo manual."}}},
    {"a description alone takes the name of the document's entry",
     [](install_options &o) {
       add_option_description(o.entries_to_add, &o.n_entries_to_add, "From the command line.");
     },
     nullptr, document_text, dir_text, plan_result::write,
     {{"The foo manual.", "From the command line."}}},
    {"a name alone takes the document's description, and the base name",
     [](install_options &o) { add_option_name(o.entries_to_add, &o.n_entries_to_add, "Foo"); },
     nullptr, document_text, dir_text, plan_result::write,
     {{"The foo manual.", "The new foo manual."}}},
    {"--entry goes into the document's sections as given, unless --no-indent",
     [](install_options &o) {
       add_option_entry(o.entries_to_add, &o.n_entries_to_add, "* Foo: (foo).\tTabbed.");
       indent_flag = 0;
     },
     nullptr, document_text, dir_text, plan_result::write,
     {{"* Foo: (foo).                   The foo manual.", "* Foo: (foo).\tTabbed."}}},
    {"a document without entries leaves the dir file alone", no_options, nullptr, no_entries,
     dir_text, plan_result::no_entries, {},
     "install-kivo: warning: no kivo dir entry in `docs/foo.kivo'\n"},
    {"--quiet says nothing of it", [](install_options &o) { o.quiet_flag = 1; }, nullptr,
     no_entries, dir_text, plan_result::no_entries},
    {"without a Top node new sections are not written",
     no_options, nullptr,
     "KIVO-DIR-SECTION Graphics\nSTART-KIVO-DIR-ENTRY\n* Foo: (foo).  New.\nEND-KIVO-DIR-ENTRY\n",
     "\x1f\nFile: dir,\tNode: Index\n\n* Menu:\n", plan_result::write, {},
     "install-kivo: warning: no Top node in `dir'; entries for new sections not added\n"},
    {"deleting takes the document's items away, and the sections they empty",
     [](install_options &o) {
       o.delete_flag = 1;
       o.infile = "docs/foo.kivo.gz";
     },
     nullptr, no_entries, dir_text, plan_result::write,
     {{"\nText\n* Foo: (foo).                   The foo manual.\n", "\n"}}},
    {"--keep-old keeps the emptied title",
     [](install_options &o) {
       o.delete_flag = 1;
       keep_old_flag = 1;
     },
     nullptr, no_entries, dir_text, plan_result::write,
     {{"* Foo: (foo).                   The foo manual.\n", ""}}},
    {"--remove-exactly deletes only the items naming the document as given",
     [](install_options &o) {
       o.delete_flag = 1;
       remove_exactly = 1;
       o.infile = "foo";
     },
     nullptr, "", dir_text, plan_result::write,
     {{"\nText\n* Foo: (foo).                   The foo manual.\n", "\n"}}},
    {"deleting what is not there still writes the file",
     [](install_options &o) {
       o.delete_flag = 1;
       o.infile = "bar.kivo";
     },
     nullptr, no_entries, dir_text, plan_result::write, {},
     "install-kivo: warning: no entries found for `bar.kivo'; nothing deleted\n"},
};

TEST(Plan, WhatTheDirFileBecomesAndWhatTheUserIsTold)
{
  program_name = "install-kivo";
  for (const plan_case &c : cases) {
    SCOPED_TRACE(c.label);
    reset_settings();
    regex_t compiled;
    if (c.regex) {
      ASSERT_EQ(regcomp(&compiled, c.regex, REG_ICASE | REG_NOSUB), 0);
      psecreg = &compiled;
    }
    install_options options;
    options.infile = "docs/foo.kivo";
    options.dirfile = "dir";
    c.set(options);
    dir_update update;
    update.dir_data = c.dir;
    update.opened_dirfilename = "dir";

    testing::internal::CaptureStderr();
    plan_result result = decide_dir_update(options, c.document, update);
    std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.reported);
    if (result == plan_result::write) {
      EXPECT_EQ(dirfile_contents(update.dir_nlines, update.dir_lines.data(), update.entries),
                edited(c.dir, c.edits));
    }
    if (c.regex)
      regfree(&compiled);
  }
  reset_settings();
}

}  // namespace
