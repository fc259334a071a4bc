// Terminal descriptions for the key-map tests, compiled once per suite; a
// scratch folder and the viewer as a run finds it for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compiled-terminfo.h"
#include "fresh-viewer.h"
#include "scoped-env.h"
#include "kivo-fixture.h"
#include "scratch-dir.h"

// Two terminals: one whose keys send the usual strings, one whose strings no
// built-in table spells out and that has no Home and no Insert key.
inline constexpr char test_terminfo_source[] = R"(
kivo-keys-ansi|the usual special keys,
	cup=\E[%i%p1%d;%p2%dH,
	kcuu1=\E[A, kcud1=\E[B, kcuf1=\E[C, kcub1=\E[D, kpp=\E[5~, knp=\E[6~,
	khome=\E[1~, kend=\E[4~, kdch1=\E[3~, kich1=\E[2~,
kivo-keys-sparse|no Home and no Insert key,
	cup=\E[%i%p1%d;%p2%dH,
	kcuu1=\E!u, kcud1=\E!d, kcuf1=\E!r, kcub1=\E!l, kpp=\E!U, knp=\E!D,
	kend=\E!e, kdch1=\E!x,
)";

class TestTerminals : public ScratchDir {
protected:
  static void SetUpTestSuite()
  {
    terminfo_dir = fixture::compile_terminfo(test_terminfo_source);
    ASSERT_NE(terminfo_dir, "");
  }
  static void TearDownTestSuite() { fixture::remove_terminfo(terminfo_dir); }

  static inline std::string terminfo_dir;
  fresh_viewer viewer;
  scoped_env terminfo{"TERMINFO", terminfo_dir};
};
