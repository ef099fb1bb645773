/*
 * Checks how text becomes part of a web address and which addresses count as web addresses.
 */
#include "platform/UrlText.h"

#include <gtest/gtest.h>

using namespace lx::platform;

namespace {

TEST(UrlText, EncodesValuesAndChecksAddresses) {
  EXPECT_EQ(EncodeAddressValue(QString::fromUtf8("夏目 漱石")), "%E5%A4%8F%E7%9B%AE%20%E6%BC%B1%E7%9F%B3");
  EXPECT_EQ(EncodeAddressValue("a&b=c/d?e#f+g~h_i.j-k"), "a%26b%3Dc%2Fd%3Fe%23f%2Bg~h_i.j-k");
  // Raw bytes are encoded one by one, whatever their character set.
  EXPECT_EQ(PercentEncode(QByteArray("\x89\xc4", 2)), "%89%C4");
  // A whole address keeps its separators and the ready-made %20; only the blank and 夏 are encoded.
  EXPECT_EQ(AddressBytes(QString::fromUtf8("http://h/x?q=夏 a%20b&c=1")), "http://h/x?q=%E5%A4%8F%20a%20b&c=1");
  for (const char* ok : {"http://example.jp/", "https://EXAMPLE.jp/a?b=c", "HTTP://h:8080/x", " http://h/ ",
                         "http://h/a?q=x|y&r={1}^`"})
    EXPECT_TRUE(IsWebAddress(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://h/", "http://", "C:\\LX4\\a.html",
                          "/tmp/x.html", "mailto:a@b", "http:/h"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

}  // namespace
