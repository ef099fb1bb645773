#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using lx::platform::SplitCommandLine;

namespace {

struct Case {
  const char* text;
  QStringList args;
};

TEST(CommandLine, SplitsAsTheWindowsCRuntime) {
  const Case cases[] = {
      {"12 d", {"12", "d"}},
      {"3", {"3"}},
      {"j2", {"j2"}},
      {"", {}},
      {"   \t ", {}},
      {"  a  b\tc  ", {"a", "b", "c"}},
      {"a\nb", {"a\nb"}},  // only blanks and tabs separate
      {"\"a b\" c", {"a b", "c"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"a b\"c\" d\"", {"a bc d"}},
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      {"\\\"a\\\"", {"\"a\""}},           // \"a\"     -> "a"
      {"a\\\\b", {"a\\\\b"}},              // a\\b      -> a\\b (no quote follows)
      {"a\\\\\\\\\"b c\"", {"a\\\\b c"}},  // a\\\\"b c" -> a\\b c (2n backslashes, quote opens)
      {"a\\\\\\\"b", {"a\\\"b"}},          // a\\\"b    -> a\"b (2n+1 backslashes, literal quote)
      {"\"a\"\"b\"", {"a\"b"}},            // "a""b"    -> a"b ("" inside quotes is one quote)
      {"\"a\"\"\"", {"a\""}},              // "a"""     -> a"
      {"\"C:\\Program Files\\\" x", {"C:\\Program Files\" x"}},  // \" inside quotes is a literal quote
      {"\"C:\\Program Files\\\\\" x", {"C:\\Program Files\\", "x"}},
      {"\"open to the end", {"open to the end"}},
      {"C:\\LX4TMP\\x.txt", {"C:\\LX4TMP\\x.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.text)), c.args) << c.text;
  EXPECT_EQ(SplitCommandLine(QString::fromUtf8("蔵書 登録")), (QStringList{QString::fromUtf8("蔵書"), QString::fromUtf8("登録")}));
}

}  // namespace
