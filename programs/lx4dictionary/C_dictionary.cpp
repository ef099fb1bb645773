#include "C_dictionary.h"

#include <QDir>

#include "menus/MakerPages.h"
#include "platform/Paths.h"

extern const char kLxBuildText[];

namespace lx::dictionary {

const frame::ProgramInfo& DictionaryProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 112;
    i.fileName = QStringLiteral("lx4indexdic");
    i.caption = kDictionaryCaption;
    i.mutexName = QStringLiteral("lx4dictionary112");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    // The terminal settings are read by the index builder's reader (main-terminal defaults), in FormCreate.
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    i.checksBuildAtStart = false;
    i.readsReadonlyFlag = true;
    i.startMessage = QStringLiteral("インデックス辞書編集・起動");
    i.endMessage = QStringLiteral("インデックス構築・終了");
    i.startEvent = 1;
    i.endEvent = 999;
    return i;
  }();
  return info;
}

int StartModeOf(const QStringList& arguments) {
  if (arguments.size() < 2) return 0;
  const QString& a = arguments[1];
  int value = 0;
  for (QChar c : a) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = value * 10 + (c.unicode() - '0');
    if (value > 100000) break;
  }
  return value;
}

QString SettingsFolderText(const QString& startFolder) {
  // Started from a folder without a drive letter (this system's own folders): the folder the data root maps
  // the settings folder to, which is where the user must save the file.
  if (startFolder.size() < 2 || startFolder[1] != QLatin1Char(':'))
    return QDir::toNativeSeparators(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI"))) + QLatin1Char('/');
  QString text = QStringLiteral("*:\\LXBASEGYO\\LXI\\");
  text[0] = startFolder[0].toUpper();
  return text;
}

QString DownloadAddress(int kind) {
  if (kind == 1) return menus::MakerFileAddress(QStringLiteral("Zisyo/kana_zisyo_down.txt"));
  if (kind == 2) return menus::MakerFileAddress(QStringLiteral("Zisyo/hukugougo_zisyo_down.txt"));
  return {};
}

}  // namespace lx::dictionary
