#pragma once
// The dictionary editor's project unit: its description for the frame, its start mode and what it keeps for
// its whole run.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::dictionary {

inline const QString kDictionaryCaption = QStringLiteral("LXBASEV4・辞書編集");
const frame::ProgramInfo& DictionaryProgramInfo();

// Start modes: 7 the variant-character dialog alone, 8 the synonym dialog alone, 9 the review of the kanji
// the last index build did not adopt; anything else the full editor.
inline constexpr int kModeIzitai = 7;
inline constexpr int kModeRuigo = 8;
inline constexpr int kModeTankanji = 9;
// The leading decimal digits of the first argument (arguments[1]); 0 without one.
int StartModeOf(const QStringList& arguments);

// "*:\LXBASEGYO\LXI\" with the drive letter of the start folder; for a start folder without a drive letter
// the real folder of \LXBASEGYO\LXI under the data root.
QString SettingsFolderText(const QString& startFolder);

// The address of a kind's word list on the maker's download site (kinds 1 and 2), empty for the others.
QString DownloadAddress(int kind);

struct CDictionary {
  frame::Session session;
  int startMode = 0;
  QString startFolder;
  int startState = 0;  // 0 normal, 1 mode 9 without out_tankanzi.txt, 4 system settings missing
  // Opens an address in the web browser (tests put their own in place).
  std::function<int(const QString&)> openAddress;
};

}  // namespace lx::dictionary
