/*
 * Compiles small key-binding sources held in memory and compares the outcome with tables of
 * expected bytes or diagnostics. Each table row becomes one parameterized test: a row of the first
 * table must compile silently and leave the given bytes in one section, and a row of the second
 * must fail with one exact message. A separate test takes sizes right up to the limits that rows
 * of the error table overstep. The rows share no state, since compile_source gives each test its
 * own result, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "compile-source.h"

using namespace std::string_literals;

namespace {

// A case's description as a test name.
std::string test_name(const char *what)
{
  std::string name;
  // gtest takes only letters, digits and underscores in a parameter's name, so "C-k counts two"
  // becomes C_k_counts_two. The cast keeps a byte over 127 from reaching isalnum as a negative
  // value, which is undefined.
  for (const char *p = what; *p; p++)
    name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// One source that must compile, with the bytes it must leave in one section. The strings that
// contain NUL bytes need the s suffix: built from a plain literal, a std::string would end at the
// first NUL, which for a key section is often the stop flag itself.
struct encoding_case {
  const char *what;
  std::string source;
  // Only this section is compared; what the source leaves in the others goes unchecked. The row
  // for #stop under #var relies on that choice: it looks at the kivo section to show that its flag
  // stayed 0.
  sect_e section;
  std::string data;  // the section's bytes, stop flag first for key sections
  // The case is named by what it shows; printed as well, it would only
  // lengthen the lines gtest reports it by.
  friend void PrintTo(const encoding_case &, std::ostream *) {}
};

class Encoding : public testing::TestWithParam<encoding_case> {};

TEST_P(Encoding, Stores)
{
  const encoding_case &c = GetParam();
  compiled result = compile_source(c.source);
  EXPECT_EQ(result.ok, 1) << result.err;
  // Nothing may be written on success either, so a warning added to the compiler would fail these
  // rows even with the right bytes stored.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.data(c.section), c.data);
}

// Bindings are "\0" + keys + "\0" + action code; next-line is 0, prev-line 1,
// forward-word 6, quit 69, echo-area-kill-line 90.
const encoding_case encoding_cases[] = {
  {"plain keys and an escape", "\\e[A next-line\n", sect_e::kivo, "\0\x1b[A\0\0"s},
  {"escapes", "\\b\\n\\r\\t quit\n", sect_e::kivo, "\0\b\n\r\t\0\x45"s},
  {"backslash and caret quoted", "\\\\\\^ quit\n", sect_e::kivo, "\0\\^\0\x45"s},
  {"any other escaped byte is itself", "\\q quit\n", sect_e::kivo, "\0q\0\x45"s},
  {"terminal key", "\\kd next-line\n", sect_e::kivo, "\0\x0b\x04\0\0"s},
  {"every terminal key", "\\kr\\kl\\ku\\kd\\kU\\kD\\kh\\ke\\kx quit\n", sect_e::kivo,
   "\0\x0b\x01\x0b\x02\x0b\x03\x0b\x04\x0b\x05\x0b\x06\x0b\x07\x0b\x08\x0b\x09\0\x45"s},
  {"Meta goes on the marker only", "\\m\\kr forward-word\n", sect_e::kivo,
   "\0\x8b\x01\0\x06"s},
  {"control key then terminal key", "^x\\kr next-line\n", sect_e::kivo,
   "\0\x18\x0b\x01\0\0"s},
  {"C-k as a caret form", "#echo-area\n^K echo-area-kill-line\n", sect_e::ea,
   "\0\x0b\x28\0\x5a"s},
  {"C-k as an octal escape", "#echo-area\n\\013 echo-area-kill-line\n", sect_e::ea,
   "\0\x0b\x28\0\x5a"s},
  {"C-k as an escaped byte", "\\\v quit\n", sect_e::kivo, "\0\x0b\x28\0\x45"s},
  {"Meta C-k", "\\m^K quit\n", sect_e::kivo, "\0\x8b\x28\0\x45"s},
  {"Meta C-k as one octal byte", "\\213 quit\n", sect_e::kivo, "\0\x8b\x28\0\x45"s},
  {"Meta C-k as a raw byte", "\x8b quit\n", sect_e::kivo, "\0\x8b\x28\0\x45"s},
  {"unknown terminal key C-k and a key", "\\kz next-line\n", sect_e::kivo,
   "\0\x0b\x28z\0\0"s},
  {"backslash-k before a blank is C-k", "\\k next-line\n", sect_e::kivo,
   "\0\x0b\x28\0\0"s},
  {"octal takes three digits at most", "\\1234 next-line\n", sect_e::kivo,
   "\0\x53"s + "4\0\0"s},
  {"octal ended early", "\\7x quit\n", sect_e::kivo, "\0\x07x\0\x45"s},
  {"octal keeps 8 bits", "\\777 quit\n", sect_e::kivo, "\0\xff\0\x45"s},
  {"control of any character", "^? quit\n", sect_e::kivo, "\0\x1f\0\x45"s},
  {"Meta on plain, escape and control", "\\mx\\m\\e\\m^a quit\n", sect_e::kivo,
   "\0\xf8\x9b\x81\0\x45"s},
  {"trailing Meta does not carry over", "a\\m next-line\nb prev-line\n",
   sect_e::kivo, "\0a\0\0b\0\x01"s},
  {"invalid", "x invalid\n", sect_e::kivo, "\0x\0\x79"s},
  {"blanks and a trailing comment", "x \t next-line  # go down\n", sect_e::kivo,
   "\0x\0\0"s},
  {"carriage return before the newline", "x next-line\r\n", sect_e::kivo, "\0x\0\0"s},
  {"a sequence of 20 stored bytes", "abcdefghijklmnopqr^K quit\n", sect_e::kivo,
   "\0abcdefghijklmnopqr\x0b\x28\0\x45"s},
  {"empty lines and comments", "\n# a comment\n\nx quit\n", sect_e::kivo, "\0x\0\x45"s},
  {"stop", "#stop\n", sect_e::kivo, "\x01"s},
  {"stop in the echo area", "#echo-area\n#stop\n", sect_e::ea, "\x01"s},
  {"stop in variables does nothing", "#var\n#stop\n", sect_e::kivo, "\0"s},
  {"section names compare 9 characters", "#echo-area-keys\nx quit\n", sect_e::ea,
   "\0x\0\x45"s},
  {"section word with blank is comment", "#echo-area\n#kivo \nx quit\n", sect_e::ea,
   "\0x\0\x45"s},
  {"back to the kivo section", "#echo-area\n#kivo\nx quit\n", sect_e::kivo,
   "\0x\0\x45"s},
  {"empty value", "#var\nscroll-step=\n", sect_e::var, "scroll-step\0\0"s},
  {"value keeps blanks and #", "#var\nname= a b # c\n", sect_e::var, "name\0 a b # c\0"s},
  {"settings pass through unchecked", "#var\nno-such-var=??\n", sect_e::var,
   "no-such-var\0??\0"s},
  {"unfinished last binding is dropped", "x quit\ny next-line", sect_e::kivo,
   "\0x\0\x45"s},
  {"unfinished last setting is dropped", "#var\nname=v", sect_e::var, ""s},
  {"unfinished section line ignored", "#echo-area", sect_e::kivo, "\0"s},
};

INSTANTIATE_TEST_SUITE_P(Compiler, Encoding, testing::ValuesIn(encoding_cases),
                         [](const testing::TestParamInfo<encoding_case> &tested) {
                           // Names must be unique within the suite. Descriptions that differ only
                           // in punctuation or blanks map to the same name and clash, so a new row
                           // needs different letters or digits.
                           return test_name(tested.param.what);
                         });

// One source that must be refused, with the diagnostic it must give. Line numbers in the message
// count from 1 and include section lines, comments and empty lines.
struct error_case {
  const char *what;
  std::string source;
  std::string err;  // after "kivokey: \"SRC\", "
  // The case is named by what it shows; printed as well, it would only
  // lengthen the lines gtest reports it by.
  friend void PrintTo(const error_case &, std::ostream *) {}
};

class SyntaxError : public testing::TestWithParam<error_case> {};

TEST_P(SyntaxError, IsReported)
{
  const error_case &c = GetParam();
  compiled result = compile_source(c.source);
  EXPECT_EQ(result.ok, 0);
  // The whole of the error output is compared, not just a part of it. That is how the row with two
  // bad lines shows that compiling stops at the first: a second message would make the strings
  // differ.
  EXPECT_EQ(result.err, "kivokey: \"SRC\", " + c.err + "\n");
}

std::string repeat(char c, size_t n)
{
  return std::string(n, c);
}

// Bindings of two keys each (4 bytes) that fill a key section to SIZE bytes
// with its stop flag; SIZE - 1 must be a multiple of 4.
std::string bindings_filling(unsigned size)
{
  // Counting starts at 1 for the stop flag, and each line adds 'a', 'b', NUL and the action code.
  // For 497 the loop runs 124 times, 1 + 124 * 4 = 497. A size that breaks the multiple-of-4 rule
  // overshoots: 498 would give 125 lines and 501 bytes.
  std::string source;
  for (unsigned used = 1; used < size; used += 4)
    source += "ab quit\n";
  return source;
}

const error_case error_cases[] = {
  {"line starting with a blank", " next-line\n", "line 1: missing key sequence"},
  {"no action", "\n\nx\n", "line 3: missing action name"},
  {"no action, blanks only", "x  \n", "line 1: missing action name"},
  {"misspelt action", "x quit\nx nxt-line\n", "line 2: unknown action `nxt-line'"},
  {"names compare exactly", "x Quit\n", "line 1: unknown action `Quit'"},
  {"extra word", "x next-line foo\n",
   "line 1: extra characters following action `next-line'"},
  {"first error ends the run", "x bad\ny worse\n", "line 1: unknown action `bad'"},
  {"octal wraps to NUL", "\\400 next-line\n", "line 1: NUL character (\\000) not permitted"},
  {"octal NUL ended early", "\\0 quit\n", "line 1: NUL character (\\000) not permitted"},
  {"caret NUL", "^@ quit\n", "line 1: NUL character (^@) not permitted"},
  {"caret blank", "a^  quit\n", "line 1: NUL character (^ ) not permitted"},
  {"raw NUL byte", "a\0 quit\n"s, "line 1: NUL character (\\000) not permitted"},
  {"21 stored bytes", repeat('a', 21) + " quit\n", "line 1: key sequence too long"},
  {"C-k counts two", repeat('a', 19) + "^K quit\n", "line 1: key sequence too long"},
  {"terminal key counts two", repeat('a', 19) + "\\kr quit\n",
   "line 1: key sequence too long"},
  {"79-character action is read", "x " + repeat('q', 79) + "\n",
   "line 1: unknown action `" + repeat('q', 79) + "'"},
  {"80-character action name", "x " + repeat('q', 80) + "\n", "line 1: action name too long"},
  {"key section over 500 bytes", bindings_filling(497) + "abcd quit\n",
   "line 125: section too long"},
  {"missing variable name", "#var\n=1\n", "line 2: missing variable name"},
  {"blank before =", "#var\nscroll-step =1\n",
   "line 2: missing `=' immediately after variable name"},
  {"name alone", "#var\nscroll-step\n", "line 2: missing `=' immediately after variable name"},
  {"setting starting with blank", "#var\n a=1\n",
   "line 2: missing `=' immediately after variable name"},
  {"81-character variable name", "#var\n" + repeat('n', 81) + "=1\n",
   "line 2: variable name too long"},
  {"81-character value", "#var\nn=" + repeat('v', 81) + "\n", "line 2: value too long"},
  {"NUL in a value", "#var\nn=a\0b\n"s, "line 2: NUL character (\\000) not permitted"},
  {"var section over 500 bytes",
   "#var\n" + repeat('n', 80) + "=" + repeat('v', 80) + "\n" + repeat('m', 80) + "=" +
       repeat('v', 80) + "\n" + repeat('o', 80) + "=" + repeat('v', 80) + "\n" +
       repeat('p', 9) + "=" + repeat('v', 5) + "\n",
   "line 5: section too long"},
};

INSTANTIATE_TEST_SUITE_P(Compiler, SyntaxError, testing::ValuesIn(error_cases),
                         [](const testing::TestParamInfo<error_case> &tested) {
                           return test_name(tested.param.what);
                         });

// The accepted side of limits whose refused side is in error_cases. If a limit changes, both
// places have to change with it.
TEST(Limits, AcceptedAtTheirEdge)
{
  // 123 filling lines take 493 bytes, and five keys, a NUL and the action code add 7, so the
  // section is exactly 500 bytes long.
  compiled section = compile_source(bindings_filling(493) + "abcde quit\n");
  EXPECT_EQ(section.ok, 1) << section.err;
  EXPECT_EQ(section.data(sect_e::kivo).size(), 500u);

  compiled names = compile_source("#var\n" + repeat('n', 80) + "=" + repeat('v', 80) + "\n");
  EXPECT_EQ(names.ok, 1) << names.err;
  // The stored bytes are compared as well, since a name or value cut short by a character would
  // still compile.
  EXPECT_EQ(names.data(sect_e::var), repeat('n', 80) + "\0"s + repeat('v', 80) + "\0"s);

  compiled keys = compile_source(repeat('a', 20) + " quit\n");
  EXPECT_EQ(keys.ok, 1) << keys.err;
}

}  // namespace
