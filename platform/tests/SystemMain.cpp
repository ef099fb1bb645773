// The process, channel, shell and web tests run with a Qt application object (QProcess and the local channel
// want one) and never through a proxy for the test server on 127.0.0.1. The single-instance locks and
// channels of the run (and of the programs it starts) live in a temporary folder of its own.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("no_proxy", "127.0.0.1,localhost");
  qunsetenv("http_proxy");
  qunsetenv("https_proxy");
  qunsetenv("HTTPS_PROXY");
  qunsetenv("ALL_PROXY");
  qunsetenv("all_proxy");
  QCoreApplication app(argc, argv);
  QTemporaryDir runtime;
  if (!runtime.isValid()) return 2;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
