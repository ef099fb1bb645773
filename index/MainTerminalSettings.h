#pragma once
// The terminal settings as the index builder and the dictionary editor read them: only code 0, the terminal
// number, from C:\LX4LENV\ltanmatu.txt. A missing file is written with the main terminal's default set.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::index {

inline const QString kMainTerminalInitialisedText =
    QStringLiteral("この端末の端末設定ファイルを、メイン端末として初期化しました。");

// The 36 lines written for a missing file.
QStringList MainTerminalDefaultSet();

// Code 0 into the terminal number: 0. A missing file is written with MainTerminalDefaultSet(),
// `createdMessage` gets kMainTerminalInitialisedText and -1 is returned (the number stays as it was).
int ReadTanmatuMainDefaults(frame::Session& session, QString& createdMessage);

}  // namespace lx::index
