#pragma once
// The web holdings upload's project unit: its description for the frame, the web values of the school
// settings it sends with, and the pending list it edits.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::websyozou {

inline const QString kWebSyozouCaption = QStringLiteral("ＬＸＢＡＳＥＶ４　ＷＥＢ所蔵登録");
// `buildCheck` false: the description without the build check at start (a start that closes at once).
const frame::ProgramInfo& WebSyozouProgramInfo(bool buildCheck = true);

// What the upload sends with, from the school settings.
struct UploadSchool {
  QString schoolNumber3;  // the web school number, three digits ("005")
  QString schoolName;
  QString webId;
  QString baseAddress;
  QString group;
  QString scid() const { return schoolNumber3 + QLatin1Char(',') + webId; }
};
// The web school number of a school number: three digits for 1..999, empty otherwise (the shared web
// holdings and the group member files know no other school numbers).
QString WebSchoolNumber(int schoolNumber);
// 0 complete; -1 the file is missing or the group, address, web ID or school number is empty; -2 the school
// number lies outside 1..999.
int ReadUploadSchoolSettings(const frame::SchoolValues& school, bool fileRead, UploadSchool& out);
// The web ID as shown: one "＊" per character, never the ID itself.
QString MaskedWebId(const QString& webId);

// The add panel's cut length: the registration-number digits of the system settings (type 4, field 2, read
// only when field 1 is there) plus 5; without it the suite's usual six digits.
int NumberCutLength();
// A typed number of the add panel: at most `cut` characters from its end, then its leading digits.
int TypedNumber(const QString& text, int cut);

// The pending list as the window holds it: the lines and their ticks.
struct PendingLine {
  QString text;
  bool ticked = false;
};
inline constexpr int kTickLimit = 100;
struct PendingList {
  QList<PendingLine> lines;

  int TickedCount() const;
  QStringList Texts() const;
  QStringList TickedTexts() const;
  void Assign(const QStringList& texts);
  void TickAll(bool on);
  // Unticks every ticked line after the first `limit` ticked ones; true when it unticked any.
  bool ApplyTickLimit(int limit = kTickLimit);
  // The level of every ticked line of four fields (which is then unticked); other lines stay as they are.
  void SetTickedLevel(const QString& level);
  // Deletes the ticked lines; the number deleted.
  int DeleteTicked();
};

// "未送信のデータは n 件あります。" or "未送信のデータはありません。".
QString PendingStatusText(int count);

struct CWebSyozou {
  frame::Session session;
  UploadSchool school;
  int startState = 0;  // 0 normal; 1 web settings incomplete; 2 school number outside 1..999
  int cutLength = 0;
  // Opens an address in the web browser; starts a program in this one's place (tests put their own in place).
  std::function<int(const QString&)> openAddress;
  std::function<int(const QString& program, const QString& argument)> startInPlace;
};

}  // namespace lx::websyozou
