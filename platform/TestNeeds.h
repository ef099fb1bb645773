#pragma once
// For tests: what a test needs of the machine (the share stand-in, FUSE, a helper program built beside the
// tests, a desktop). Under CI (CI=true, which .ci/run sets) a test whose needs are missing fails with the
// reason, so nothing that could not run is counted as passed; elsewhere it is skipped with the reason, and
// tools/test.sh lists every skipped case after ctest.
#include <QString>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace lx::platform {

inline bool UnderCi() {
  const char* v = std::getenv("CI");
  return v && (std::strcmp(v, "true") == 0 || std::strcmp(v, "1") == 0);
}

inline std::string NeedText(const QString& s) { return s.toStdString(); }
inline std::string NeedText(const std::string& s) { return s; }
inline std::string NeedText(const char* s) { return s ? s : ""; }

}  // namespace lx::platform

// Skips the test (outside CI) or fails it (under CI) when `cond` does not hold, saying `reason`.
#define LX_REQUIRE_OR_SKIP(cond, reason)                                                                \
  do {                                                                                                  \
    if (!(cond)) {                                                                                      \
      if (::lx::platform::UnderCi()) GTEST_FAIL() << "cannot run here: " << ::lx::platform::NeedText(reason); \
      else GTEST_SKIP() << ::lx::platform::NeedText(reason);                                             \
    }                                                                                                   \
  } while (0)
