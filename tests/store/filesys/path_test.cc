// Locating documents: the search order over directories, document suffixes
// and compression suffixes, absolute, "./" and "~" names, the names cache,
// and building the search path.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scoped-env.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "filesys.h"
#include "fresh-store.h"
#include "temp-dir.h"
#include "tilde.h"

namespace {

// Resolutions are remembered and the search path kept for the whole run:
// each case starts from a fresh store.
class FindFullpath : public testing::Test {
  // Never used by name: googletest builds a new fixture object for each test, so constructing this
  // member is what gives the test its fresh store.
  fresh_store store;
};
class AddPath : public testing::Test {
  fresh_store store;
};

// Makes PATH the whole search path. Without the zap, the directories of an earlier call would stay
// in front of the new ones.
void set_path(const std::string &path)
{
  zap_kivopath();
  kivo_add_path(path.c_str(), PATH_APPEND);
}

// Splits PATH by calling extract_colon_unit until it returns null; index carries the position from
// one call to the next. Each unit is allocated for the caller and freed here once copied.
std::vector<std::string> elements(const char *path)
{
  std::vector<std::string> units;
  int index = 0;
  while (char *unit = extract_colon_unit(path, &index)) {
    units.push_back(unit);
    free(unit);
  }
  return units;
}

// Each case asks for its own name, since resolutions are remembered for the
// whole run.
struct search_case {
  const char *title;
  std::vector<std::string> files;  // below the temporary directory; "x/" a directory
  std::string path;                // elements relative to it, ':'-separated
  std::string partial;
  std::string expected;            // relative to it; "" for not found
};

TEST_F(FindFullpath, FirstRegularFileByDirectorySuffixCompression)
{
  // The files of each case are chosen so that a wrong order finds another one. For g1, directory b
  // holds the plain g1.kivo and a only the compressed one, yet a wins because it comes first. For
  // g6 three compressed files stand side by side, and .lz is taken before .xz and .Y.
  const search_case cases[] = {
    {"directories before suffixes", {"b/g1.kivo", "a/g1.kivo.gz"}, "a:b", "g1", "a/g1.kivo.gz"},
    {"document suffixes in order", {"a/g2", "a/g2.kivo", "a/g2.kiv"}, "a", "g2", "a/g2.kivo"},
    {"the bare name last", {"a/g3", "a/g3.kiv"}, "a", "g3", "a/g3.kiv"},
    {"-kivo and /index", {"a/g4-kivo", "a/g4/index"}, "a", "g4", "a/g4-kivo"},
    {"compression right after its suffix", {"a/g5.kivo.bz2", "a/g5-kivo"}, "a", "g5",
     "a/g5.kivo.bz2"},
    {"compression suffixes in order", {"a/g6.kivo.xz", "a/g6.kivo.lz", "a/g6.kivo.Y"}, "a",
     "g6", "a/g6.kivo.lz"},
    {"a directory is looked into", {"a/g7/g7.kivo"}, "a", "g7", "a/g7/g7.kivo"},
    {"a directory is never returned", {"a/g8.kivo/", "a/g8.kiv"}, "a", "g8", "a/g8.kiv"},
    {"a directory before later directories", {"a/g9/g9", "b/g9.kivo"}, "a:b", "g9",
     "a/g9/g9"},
    {"a name with a directory part", {"a/sub/g10.kiv", "a/sub/g10.kivo"}, "a", "sub/g10",
     "a/sub/g10.kivo"},
    {"looked into for the last component", {"a/sub/g11/g11.kivo"}, "a", "sub/g11",
     "a/sub/g11/g11.kivo"},
    {"missing elements are skipped", {"b/g12.kivo"}, "none:a:b", "g12", "b/g12.kivo"},
    {"nothing found", {"a/other.kivo"}, "a", "g13", ""},
    {"a compression suffix asked for", {"a/g14.gz"}, "a", "g14.gz", "a/g14.gz"},
  };
  for (const search_case &c : cases) {
    temp_dir dir;
    // A trailing slash asks for a directory: "a/g8.kivo/" makes the directory a/g8.kivo. The casts
    // to void give both branches of the conditional one type.
    for (const std::string &file : c.files)
      file.back() == '/' ? (void)dir.make_dir(file.substr(0, file.size() - 1))
                         : (void)dir.write(file, "x");
    std::string path;
    // The elements become absolute: with the temporary directory at /t, "none:a:b" turns into
    // "/t/none:/t/a:/t/b".
    for (const std::string &element : elements(c.path.c_str()))
      path += (path.empty() ? "" : ":") + (dir / element);
    set_path(path);
    const char *found = kivo_find_fullpath(c.partial.c_str());
    // A name that is not found comes back as it was asked for, so an empty expectation stands for
    // the partial name.
    EXPECT_EQ(found, c.expected.empty() ? c.partial : dir / c.expected) << c.title;
    // Finding nothing is not an error either, so this holds for the g13 case too.
    EXPECT_EQ(filesys_error_number, 0) << c.title;
  }
}

TEST_F(FindFullpath, NamesThatAreNeverSearched)
{
  // With the root as search path, "/." and "/.." do exist, so a search for these names would have
  // something to meet.
  set_path("/");
  EXPECT_EQ(kivo_find_fullpath(nullptr), nullptr);
  const char *empty = "";
  // Both sides are char pointers, so this compares addresses: the caller's own pointer must come
  // back, not a copy. The same holds for "." and ".." below.
  EXPECT_EQ(kivo_find_fullpath(empty), empty);
  for (const char *name : {".", ".."}) {
    EXPECT_EQ(kivo_find_fullpath(name), name);
  }
}

TEST_F(FindFullpath, OtherFilesStopTheCompressionSuffixes)
{
  temp_dir dir;
  // A FIFO is neither a regular file nor a directory. Its presence as f1.kivo keeps f1.kivo.gz
  // from being tried, but the search goes on to the next document suffix and finds f1.kiv.
  ASSERT_EQ(mkfifo((dir / "f1.kivo").c_str(), 0600), 0);
  dir.write("f1.kivo.gz", "x");
  dir.write("f1.kiv", "x");
  set_path(dir.path());
  EXPECT_EQ(kivo_find_fullpath("f1"), dir / "f1.kiv");
}

TEST_F(FindFullpath, DirectoryLeadingBackToItselfEndsTheSearch)
{
  temp_dir dir;
  // Each link names the directory it lies in, so loop/loop/loop and so on exists at any depth, and
  // looking into directories without a bound would not end by itself. One link has the bare name,
  // the other a document suffix.
  ASSERT_EQ(symlink(".", (dir / "loop").c_str()), 0);
  ASSERT_EQ(symlink(".", (dir / "loop.kivo").c_str()), 0);
  set_path(dir.path());
  EXPECT_STREQ(kivo_find_fullpath("loop"), "loop");
}

TEST_F(FindFullpath, AbsoluteNameOnlyInItsOwnDirectory)
{
  temp_dir dir;
  dir.write("own/abs1.kivo.gz", "x");
  // An uncompressed file of the same name lies on the search path; it would be found if an
  // absolute name were looked for there.
  dir.write("path/abs1.kivo", "x");
  set_path(dir / "path");
  EXPECT_EQ(kivo_find_fullpath((dir / "own/abs1").c_str()), dir / "own/abs1.kivo.gz");
  std::string elsewhere = dir / "missing/abs1";
  // Compares addresses, so the caller's own string must be returned.
  EXPECT_EQ(kivo_find_fullpath(elsewhere.c_str()), elsewhere.c_str());
  // Directly under the root a name is not searched.
  EXPECT_STREQ(kivo_find_fullpath("/abs1"), "/abs1");
}

TEST_F(FindFullpath, RemembersWhatItFound)
{
  temp_dir dir;
  std::string file = dir.write("kept.kivo", "x");
  set_path(dir.path());
  std::string first = kivo_find_fullpath("kept");
  EXPECT_EQ(first, file);
  // With the file gone and the path pointing elsewhere, only the remembered resolution can still
  // give the first answer.
  ASSERT_EQ(unlink(file.c_str()), 0);
  set_path("/nowhere");
  EXPECT_EQ(kivo_find_fullpath("kept"), first);
}

TEST_F(FindFullpath, RelativeToTheCurrentDirectory)
{
  temp_dir dir;
  dir.write("up1.kivo", "x");
  dir.write("sub/here1.kiv.gz", "x");
  std::string cwd(4096, '\0');
  ASSERT_NE(getcwd(cwd.data(), cwd.size()), nullptr);
  ASSERT_EQ(chdir((dir / "sub").c_str()), 0);
  // The expected names are built from what getcwd reports, since it resolves symbolic links that
  // the temporary directory's own path may contain. Given null and 0, it allocates the buffer,
  // which is freed here.
  char *real_cwd = getcwd(nullptr, 0);
  std::string here = real_cwd;
  free(real_cwd);
  set_path("/nowhere");

  // The results are copied into strings and checked only after the old directory is restored,
  // because the current directory is shared by the whole process.
  std::string found_here = kivo_find_fullpath("./here1");
  std::string found_up = kivo_find_fullpath("../up1");
  std::string missing = kivo_find_fullpath("./later1");
  dir.write("sub/later1.kivo", "x");
  std::string later = kivo_find_fullpath("./later1");
  ASSERT_EQ(chdir(cwd.c_str()), 0);

  // The "./" or "../" stays in the result: the name is joined to the current directory without
  // being tidied.
  EXPECT_EQ(found_here, here + "/./here1.kiv.gz");
  EXPECT_EQ(found_up, here + "/../up1.kivo");
  EXPECT_EQ(missing, here + "/./later1");  // not remembered
  EXPECT_EQ(later, here + "/./later1.kivo");
}

TEST_F(FindFullpath, TildeNamesAndElements)
{
  temp_dir dir;
  dir.write("docs/home1.kivo", "x");
  dir.write("home2.kivo.xz", "x");
  scoped_env home("HOME", dir.path().c_str());
  set_path("~/docs");
  EXPECT_EQ(kivo_find_fullpath("home1"), dir / "docs/home1.kivo");
  EXPECT_EQ(kivo_find_fullpath("~/home2"), dir / "home2.kivo.xz");
  EXPECT_STREQ(kivo_find_fullpath("~nosuchuser-kivo/home3"), "~nosuchuser-kivo/home3");
}

TEST(TildeExpandWord, HomeAndUserDirectories)
{
  const struct passwd *me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  // getpwuid returns static storage that a later password lookup may overwrite, so the fields are
  // copied before any expansion runs.
  const std::string my_home = me->pw_dir;
  const std::string me_name = me->pw_name;
  // HOME serves only the bare "~"; a named user's directory comes from the password database even
  // when HOME says otherwise, and so does "~" when HOME is unset. An empty HOME still counts as
  // set, so "~/x" becomes "/x".
  struct {
    const char *home;  // null: HOME unset
    std::string word;
    std::string expanded;
  } cases[] = {
    {"/home/u", "~", "/home/u"},
    {"/home/u", "~/x/y", "/home/u/x/y"},
    {"/home/u", "x~/y", "x~/y"},
    {"/home/u", "~nosuchuser-kivo/x", "~nosuchuser-kivo/x"},
    {"/home/u", "~" + me_name + "/x", my_home + "/x"},
    {"/home/u", "~" + me_name, my_home},
    {nullptr, "~/x", my_home + "/x"},
    {"", "~/x", "/x"},
  };
  for (const auto &c : cases) {
    scoped_env home("HOME", c.home);
    char *expanded = tilde_expand_word(c.word.c_str());
    EXPECT_EQ(expanded, c.expanded) << c.word;
    free(expanded);
  }
  EXPECT_EQ(tilde_expand_word(nullptr), nullptr);
}

TEST(TildeExpand, WordsAtTheStartAndAfterBlanks)
{
  scoped_env home("HOME", "/h");
  // A tilde counts only at the start of the text or after a blank, so "x~/a" stays. A newline ends
  // a word, so the last tilde in "~ ~\n" is expanded alone. The blanks themselves are kept as they
  // are.
  struct {
    const char *text;
    const char *expanded;
  } cases[] = {
    {"~/a ~/b\t~/c", "/h/a /h/b\t/h/c"},
    {"x~/a ~", "x~/a /h"},
    {"~ ~\n", "/h /h\n"},
    {"~nosuchuser-kivo/x y", "~nosuchuser-kivo/x y"},
    {"", ""},
  };
  for (const auto &c : cases) {
    char *expanded = tilde_expand(c.text);
    EXPECT_STREQ(expanded, c.expanded) << c.text;
    free(expanded);
  }
}

TEST_F(AddPath, PrependAppendAndGrowth)
{
  zap_kivopath();
  // The place is neither prepend nor append, yet the element is stored because there is no path to
  // place it in. Once a path exists, the same value adds nothing, as "d" shows below.
  kivo_add_path("a", 7);
  EXPECT_STREQ(kivopath, "a");
  kivo_add_path("b", PATH_PREPEND);
  kivo_add_path("c", PATH_APPEND);
  kivo_add_path("d", 7);
  EXPECT_STREQ(kivopath, "b:a:c");
  std::string expected = "b:a:c";
  // Twenty elements of 150 characters, each with a colon, bring the path from 5 to 3025
  // characters, so the buffer has to grow while the text keeps its order. Even turns go in front,
  // odd ones at the end.
  for (int i = 0; i < 20; i++) {
    std::string element(150, static_cast<char>('e' + i % 20));
    kivo_add_path(element.c_str(), i % 2 ? PATH_APPEND : PATH_PREPEND);
    expected = i % 2 ? expected + ":" + element : element + ":" + expected;
  }
  EXPECT_EQ(kivopath, expected);
  // Strictly greater, because the terminating NUL needs room as well.
  EXPECT_GT(static_cast<size_t>(kivopath_size), expected.size());
  zap_kivopath();
  EXPECT_EQ(kivopath, nullptr);
  EXPECT_EQ(kivopath_size, 0);
}

TEST_F(AddPath, ExpandsTheFirstPathElement)
{
  temp_dir dir;
  // p1 has share/kivo, p2 only kivo, p3 neither, and p4 both, of which share/kivo wins. p5 and p6
  // have the directory too, but are reached through "bin/" and "." below and add nothing.
  dir.make_dir("p1/share/kivo");
  dir.make_dir("p2/kivo");
  dir.make_dir("p3");
  dir.make_dir("p4/share/kivo");
  dir.make_dir("p4/kivo");
  dir.make_dir("p5/share/kivo");
  dir.make_dir("p6/share/kivo");
  const std::string d = dir.path();
  // p1/sbin leads to the same directory as p1/bin, which must appear once in the expansion; the
  // relative "bin" and "/bin" add nothing.
  const std::string made_up_path = d + "/p1/bin:" + d + "/p2/bin:" + d + "/p1/sbin:" + d +
                                   "/p3/bin:bin:/bin:" + d + "/p4/bin:" + d + "/p5/bin/:" + d +
                                   "/p6/.";
  const std::string expansion = d + "/p1/share/kivo:" + d + "/p2/kivo:" + d + "/p4/share/kivo";
  // Only the first element that is exactly PATH is expanded: the second in "PATH:PATH" stays as
  // text, and "xPATH" is no match. When the variable yields no directory, an empty element
  // remains, giving ".::/x".
  struct {
    const char *env;  // null: unset
    const char *added;
    std::string expected;
  } cases[] = {
    {made_up_path.c_str(), ".:PATH:/x", ".:" + expansion + ":/x"},
    {made_up_path.c_str(), "PATH", expansion},
    {made_up_path.c_str(), "PATH:PATH", expansion + ":PATH"},
    {made_up_path.c_str(), "xPATH:PATHx", "xPATH:PATHx"},
    {"bin:/bin", ".:PATH:/x", ".::/x"},
    {nullptr, "PATH:/x", ":/x"},
  };
  for (const auto &c : cases) {
    scoped_env path("PATH", c.env);
    set_path(c.added);
    EXPECT_EQ(kivopath, c.expected) << c.added << " with PATH " << (c.env ? c.env : "unset");
  }
}

TEST_F(AddPath, DefaultPathInstalledByTheFirstSearch)
{
  // This value yields no directories, so ":PATH:" shrinks to "::" and the expected path does not
  // depend on the machine's own PATH.
  scoped_env path("PATH", "bin");
  zap_kivopath();
  // Called for its side effect: with no path set, the search installs the default one.
  kivo_find_fullpath("no-such-document-anywhere");
  std::string with_path_expanded = DEFAULT_KIVOPATH;
  with_path_expanded.replace(with_path_expanded.find(":PATH:"), 6, "::");
  EXPECT_EQ(kivopath, with_path_expanded);
  EXPECT_STREQ(DEFAULT_KIVOPATH,
               ".:PATH:/usr/local/kivo:/usr/kivo:/usr/local/lib/kivo:/usr/lib/kivo:"
               "/usr/local/dwo/kivo:/usr/local/dwo/lib/kivo:/usr/dwo/kivo:/usr/dwo/lib/kivo:"
               "/opt/dwo/kivo:/usr/share/kivo:/usr/share/lib/kivo:/usr/local/share/kivo:"
               "/usr/local/share/lib/kivo:/usr/dwo/lib/olvex/kivo:"
               "/usr/local/dwo/lib/olvex/kivo:/usr/local/lib/olvex/kivo:/usr/local/olvex/kivo");
  // Counting the elements catches a colon lost where two of the string pieces above are joined.
  EXPECT_EQ(elements(DEFAULT_KIVOPATH).size(), 19u);
  zap_kivopath();
}

TEST(ExtractColonUnit, EmptyElementsAndTheEnd)
{
  // An empty element comes back as an empty string, not null, so the loop in elements() goes on
  // past it. The colon at the end adds no fifth element.
  EXPECT_EQ(elements(":a::b:"), (std::vector<std::string>{"", "a", "", "b"}));
  EXPECT_EQ(elements("a"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(elements("").empty());
  int index = 0;
  EXPECT_EQ(extract_colon_unit(nullptr, &index), nullptr);
}

TEST(IsDirName, DirWithADocumentAndACompressionSuffix)
{
  // Case does not matter, and at most one document suffix may be followed by one compression
  // suffix.
  for (const char *name : {"dir", "DIR", "dir.kivo", "Dir-Kivo", "dir/index", "dir.kiv.gz",
                           "DIR.KIVO.BZ2", "dir.gz", "dir.Y", "dir.kivo.lzma"})
    EXPECT_TRUE(is_dir_name(name)) << name;
  // These fail on a directory part, a longer name, a doubled compression suffix, or the two
  // suffixes in the wrong order.
  for (const char *name : {"dir.txt", "/usr/kivo/dir", "localdir", "dirs", "dir.kivo.gz.gz",
                           "dir.gz.kivo", ""})
    EXPECT_FALSE(is_dir_name(name)) << name;
}

}  // namespace
