#pragma once
// What the data exchange programs (the import lx4inport and the export lx4export) tell the frame alike: the
// single instance "<file><code>", only the terminal number of the terminal settings, no school settings, the
// start line as event 1 and no end line, their help captions, the download and manual on the maker's
// service. Each program adds its update events (and the export its own caption of the download item).
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"

namespace lx::menus {

frame::ProgramInfo DataExchangeProgramInfo(int code, const QString& fileName, const QString& caption,
                                           const char* buildText, const QStringList& windowStateNames);

}  // namespace lx::menus
