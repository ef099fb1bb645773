// The readers of the files a login depends on: the terminal file's code 20 (as the start menu and the tools
// read it), the system settings' record 1 (likewise) and the rights file. The input is written as each file.
// A file that is not a valid switch keeps the login on: a terminal file that turns the login off holds a
// "20,0" (read as bare fields), a system file a "1,0"; the start menu gives the tools' answer
// and never writes one of its own; no line of the rights file loses its level to another.
#include <QDir>

#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "menus/StartMenuSettings.h"
#include "menus/StartSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

namespace {

// The decoded text as bare fields: a quote, blank or control character (each can end a field as a comma
// does) read as a comma, with runs of commas read as one.
QString Bare(const QByteArray& bytes) {
  const QString text = platform::DecodeWithBom(bytes, platform::Encoding::Cp932);
  QString bare;
  for (QChar c : text) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      bare += QLatin1Char('\n');
      continue;
    }
    if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('"')) c = QLatin1Char(',');
    if (c == QLatin1Char(',') && bare.endsWith(QLatin1Char(','))) continue;
    bare += c;
  }
  return bare;
}

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  QDir().mkpath(native.left(native.lastIndexOf(QLatin1Char('/'))));
  platform::WriteFileAtomic(native, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::TestRoots roots;
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QString bare = Bare(bytes);

  Put(frame::kTanmatuSettingsPath, bytes);
  const bool terminal = frame::TanmatuLoginOn();
  if (!bare.contains(QLatin1String("20,0"))) fuzz::Require(terminal, "a terminal file without 20,0 keeps the login on");
  frame::Session session;
  menus::TanmatuGrid grid;
  menus::StartMenuOptions options;
  fuzz::Require(menus::LoadStartMenuSettings(session, 1, 0, grid, options, {}) == 0, "the start menu reads the file");
  fuzz::Require(options.terminalAuthentication == terminal, "the start menu reads code 20 as the tools do");
  fuzz::Require(frame::TanmatuLoginOn() == terminal, "the start menu's write-back leaves code 20 as it was");

  Put(frame::kSystemSettingsPath, bytes);
  const bool system = menus::SystemLoginOn();
  if (!bare.contains(QLatin1String("1,0"))) fuzz::Require(system, "a system file without 1,0 keeps the login on");
  menus::StartSchoolValues school;
  menus::StartSystemValues values;
  if (menus::LoadStartSystemSettings(school, values) != -2)
    fuzz::Require((values.authentication == 1) == system, "the start menu reads record 1 as the tools do");

  Put(menus::kNinsyouPath, bytes);
  menus::NinsyouTable table;
  if (menus::LoadNinsyouTable(table) == 1) {
    for (const QString& line : fuzz::Lines(bytes)) {
      const QStringList f = platform::SplitCommaText(line, 4);
      if (f.size() < 3) continue;
      const int code = platform::FieldInt(f[0]);
      if (code <= 0 || code >= 700) continue;
      fuzz::Require(table.LevelOf(code) >= platform::FieldInt(f[2]), "no line of a menu loses its level");
    }
  }
  return 0;
}
