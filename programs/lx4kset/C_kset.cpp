/*
 * Supplies the tables behind a hub of settings programs and turns data files of an older system
 * into entries for the code tables. An import starts from a row of OldImports, which names the
 * file, how to read it and the table it goes to. ConvertOldFile reads the file and hands its bytes
 * to one of two converters, which number the entries from 1 as comma lines. ImportOldEntries then
 * replaces the whole table, and the text functions word the outcome for the user.
 */
#include "C_kset.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/SchoolSettings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "store/users/NameRoutines.h"

extern const char kLxBuildText[];

namespace lx::kset {
namespace {

// A record holds the rate in bytes 0 and 1, low byte first, the mode in byte 3 and the name in
// bytes 4 to 19.
constexpr int kBookshopRecordSize = 22;
// The first record is skipped when reading, so at most 20 shops result.
constexpr int kBookshopRecordsRead = 21;
constexpr int kBookshopNameOffset = 4;
constexpr int kBookshopNameSize = 16;
constexpr int kOldLineBytes = 49;

// The gap from 0xa0 to 0xdf holds the half-width katakana, which are single bytes in CP932.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc); }

// The length of the whole characters among the first `limit` bytes of a CP932 text.
qsizetype WholeCharacters(const QByteArray& bytes, qsizetype limit) {
  qsizetype i = 0;
  while (i < limit && i < bytes.size()) {
    const qsizetype len = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    // A double-byte character that would cross the limit is left out whole: with a limit of 49 and
    // a lead byte at index 48 the result is 48.
    if (i + len > limit) break;
    i += len;
  }
  return i;
}

}  // namespace

const frame::ProgramInfo& KsetProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kKsetCode;
    i.fileName = QStringLiteral("lx4kset");
    i.caption = kKsetCaption;
    i.mutexName = QStringLiteral("lx4kset401");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    return i;
  }();
  return info;
}

const std::vector<HubButton>& HubButtons() {
  // The fourth value is passed as text. In the lx4kobetuenv rows it selects the table to edit,
  // with the same numbers as in OldImports: 1 for the bookshops, 5 for the shelves. Changing one
  // list without the other would import into a table that its button does not open.
  static const std::vector<HubButton> buttons = {
      {"Bschool", "学校設定", "lx4school", "0",
       "運用校の基本情報を設定します。\n学校番号、学校名、学年・クラスの数、マスターアカウントとパスワードなどを設定します。相互貸借を行う場合は、グループ校の設定を行います。",
       true, 0},
      {"Bsystem", "システム設定", "lx4sysset", "0",
       "LXBASEの基本動作を設定します。\nメニュー認証、排他制御や使用するバーコードの形式などを設定します。", true, 0},
      {"Btanmatu", "端末設定", "lx4tanmatu", "0",
       "この端末のみに適用される設定です。\nこの端末の番号やバックアップの設定、この端末のメニューの構成、カウンター画面でのプライバシー保護の設定などを指定します。",
       true, 0},
      {"Bninsyou", "認証設定", "lx4ninsyou", "0", "メニュー起動の認証（パスワードで保護）を設定します。", false, 0},
      {"Bindex", "メニューインデックス", "lx4menuindex", "0",
       "スタートメニューの「目的からメニューを開く」のカスタマイズを行います。", false, 0},
      {"Bsiryou", "資料種別設定", "lx4kobetuenv", "8", "個別館環境設定（資料種別項目の設定）を呼び出します。\n", true, 1},
      {"Bukeire", "受入種別設定", "lx4kobetuenv", "2", "個別館環境設定（受入種別項目の設定）を呼び出します。\n", true, 1},
      {"Bhimoku", "費目設定", "lx4kobetuenv", "3", "個別館環境設定（受入費目項目の設定）を呼び出します。\n", true, 1},
      {"Bmise", "書店設定", "lx4kobetuenv", "1", "個別館環境設定（書店名の設定）を呼び出します。\n", true, 1},
      {"Btana", "書棚設定", "lx4kobetuenv", "5", "個別館環境設定（書棚名の設定）を呼び出します。\n", true, 2},
      {"Bbetu", "別置設定", "lx4kobetuenv", "4", "個別館環境設定（別置項目の設定）を呼び出します。\n", true, 2},
      {"Bkyouka", "教科設定", "lx4kobetuenv", "6", "個別館環境設定（教科名の設定）を呼び出します。\n", true, 2},
      {"Bclass", "クラス設定", "lx4kobetuenv", "7", "個別館環境設定（クラス名の設定）を呼び出します。\n", true, 2},
  };
  return buttons;
}

const std::vector<OldImport>& OldImports() {
  static const std::vector<OldImport> imports = {
      {"Bmiselxi", "書店データ", "SYOTEN.LXI", OldReader::Records, 1},
      {"Btanalxi", "書棚データ", "Tana.lxi", OldReader::Lines, 5},
      {"Bbetulxi", "別置データ", "Betti.lxi", OldReader::Lines, 4},
      {"Bkumilxi", "クラス名データ", "Kumi.lxi", OldReader::Lines, 7},
      {"Bkyoukalxi", "教科データ", "Kyouka.lxi", OldReader::Lines, 6},
      {"Bhimokulxi", "費目データ", "HIMOKU.LXI", OldReader::Lines, 3},
  };
  return imports;
}

QString OldImportHint(const OldImport& import) {
  return QStringLiteral("VERIZED3.2＜OLDBASEGYOLXI＞フォルダー内の ") + import.oldFile +
         QStringLiteral(" ファイルが必要です。");
}

QString DiscountCalculation(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("2:四捨五入");
    case 2: return QStringLiteral("1:税と切り捨て");
    case 3: return QStringLiteral("2:四捨五入");
    default: return QStringLiteral("0:税と一括計算");
  }
}

QString TaxFractionMode(int mode) {
  // The one old mode is split into two settings. Modes 1 and 3 get the same discount calculation
  // and differ only here: 1 rounds the tax fraction and 3 cuts it. An unknown mode gets "0" in
  // both.
  return mode == 1 || mode == 2 ? QStringLiteral("1:四捨五入") : QStringLiteral("0:切り捨て");
}

int ConvertOldBookshops(const QByteArray& bytes, QStringList& entries) {
  entries.clear();
  // The division drops an incomplete record at the end: 100 bytes are four records and 12 bytes
  // ignored, which gives three shops.
  const int records = static_cast<int>(std::min<qsizetype>(bytes.size() / kBookshopRecordSize, kBookshopRecordsRead));
  if (records < 2) return kConvertTooShort;
  struct Shop {
    QString name;
    int rate;
    int mode;
  };
  std::vector<Shop> shops;
  for (int r = 1; r < records; ++r) {
    const char* rec = bytes.constData() + r * kBookshopRecordSize;
    QByteArray name(rec + kBookshopNameOffset, kBookshopNameSize);
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    // The 16 bytes may end in the middle of a character, and a lead byte left alone would not
    // decode.
    name.truncate(WholeCharacters(name, name.size()));
    shops.push_back({store::users::CutAtTripleBlank(platform::FromCp932(name)),
                     platform::GetLe16(rec),
                     static_cast<unsigned char>(rec[3])});
  }
  int n = 0;
  for (const Shop& s : shops) {
    // A slot without a name but with a rate is kept as an entry.
    if (s.name.isEmpty() && s.rate == 0) continue;  // an empty slot: the codes close up
    entries.append(QString::number(++n) + QLatin1Char(',') + s.name + QLatin1Char(',') + QString::number(s.rate) +
                   QLatin1Char(',') + DiscountCalculation(s.mode) + QLatin1Char(',') + TaxFractionMode(s.mode) +
                   QLatin1Char(','));
  }
  return 0;
}

int ConvertOldLines(const QByteArray& bytes, QStringList& entries) {
  entries.clear();
  if (bytes.size() > kMaxOldFileBytes) return kConvertTooLarge;
  if (bytes.contains('\0')) return kConvertDamaged;
  // The lines that can give an entry: the heading line and every line with something in it (empty lines
  // are only counted, so that a file of line feeds takes no memory).
  QList<QByteArray> lines;
  // Counts empty lines too, which lines leaves out. A heading followed by one empty line is
  // therefore two lines and gives 0 with no entries, not a file too short.
  qsizetype lineCount = 0;
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype lf = bytes.indexOf('\n', start);
    const qsizetype end = lf < 0 ? bytes.size() : lf;
    // A long line is read in pieces of 49 bytes, never cut inside a double-byte character; the line's end is
    // looked for once, so the whole file is one pass.
    while (end - start > kOldLineBytes) {
      // A piece is 48 or 49 bytes long, so start moves on in each round and the loop ends.
      const qsizetype piece = WholeCharacters(bytes.mid(start, kOldLineBytes), kOldLineBytes);
      lines.append(bytes.mid(start, piece));
      ++lineCount;
      start += piece;
    }
    QByteArray line = bytes.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    // The heading is kept even when empty, because the loop below skips index 0 and would
    // otherwise lose the first real entry.
    if (lineCount == 0 || !line.isEmpty()) lines.append(line);
    ++lineCount;
    start = end + 1;
  }
  if (lineCount < 2) return kConvertTooShort;
  int n = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString name = store::users::CutAtTripleBlank(platform::FromCp932(lines[i]));
    // The number rises after this test, so blank names leave no gap in the codes.
    if (name.trimmed().isEmpty()) continue;
    entries.append(QString::number(++n) + QLatin1Char(',') + name + QLatin1Char(','));
  }
  return 0;
}

int ConvertOldFile(const QString& nativePath, OldReader reader, QStringList& entries) {
  entries.clear();
  QByteArray bytes;
  // The size is asked for first so that a huge file is not loaded. For a missing file QFileInfo
  // gives 0, and the read that follows reports it as unreadable.
  if (QFileInfo(nativePath).size() > kMaxOldFileBytes) return kConvertTooLarge;
  if (!platform::ReadWholeFile(nativePath, bytes)) return kConvertUnreadable;
  return reader == OldReader::Records ? ConvertOldBookshops(bytes, entries) : ConvertOldLines(bytes, entries);
}

QString ConvertFailedText(const QString& nativePath, int result) {
  switch (result) {
    case kConvertDamaged: return nativePath + QStringLiteral(" は、環境データのファイルではありません！");
    case kConvertTooLarge: return nativePath + QStringLiteral(" は大きすぎます！（16MBまで）\n環境データのファイルではありません。");
    default: return QString();  // a missing, unreadable or too short file lists nothing, without a word
  }
}

int ImportOldEntries(frame::Session& session, int table, const QStringList& entries) {
  return frame::ReplaceCodeTable(session, table, entries);
}

QString ImportResultText(int table, int result) {
  const frame::CodeTableInfo* info = frame::CodeTableByNumber(table);
  // An unknown table number gives an empty path, and the message then starts without a file name.
  const QString path = info ? frame::CodeTablePath(QString::fromLatin1(info->file)) : QString();
  if (result == 0) return path + QStringLiteral(" に保存しました。");
  if (result == -999) return QStringLiteral("排他制御により処理が抑制されました！");
  return path + QStringLiteral(" に保存できませんでした！");
}

}  // namespace lx::kset
