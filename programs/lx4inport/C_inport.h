#pragma once
// The import program lx4inport (program code 503): its own state. The bibliographic import, the order import,
// the mapping file and the per-library files are the import engine's (importing/); the program holds what
// the window and the mapping dialog set and hands it to the engine.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "importing/ImportKobetuFiles.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportRun.h"
#include "importing/ImportText.h"
#include "importing/OrderImport.h"
#include "store/collection/IndexDictionaries.h"

namespace lx::inport {

using namespace lx::importing;

inline const QString kInportCaption = QStringLiteral("LXBASEV4・データインポート");
inline const QString kTaiouCaption = QStringLiteral("データインポート　・　蔵書書誌データのデータの対応設定");
inline const QString kMainWindowState = QStringLiteral("lxz_inport_1");
inline const QString kDialogWindowState = QStringLiteral("lxz_inport_2");
inline const QString kNoFileText = QStringLiteral("ファイルがありません！");
inline const QString kNoDataText = QStringLiteral("データがありません！");
inline const QString kNoMappingText = QStringLiteral("データ対応が設定されていません！");
inline const QString kReloadedText = QStringLiteral("新しいファイルを読み込んだ場合は、\nこの画面の設定を再度正しく設定して下さい。");
inline const QString kLockRefusedText = QStringLiteral("排他抑制の為に更新できません！");
inline const QString kOrdersNotWrittenText = QStringLiteral("発注データを書き込めませんでした！\n発注データは追加されていません。");
inline const QString kNoKobetuFileText = QStringLiteral("個別館データファイルが不在です！");

const frame::ProgramInfo& InportProgramInfo();

// The 58 item names of the bibliographic mapping (row 0 of the mapping grid).
const QStringList& SyosiItemNames();
inline constexpr int kTaiouColumns = 65;
inline constexpr int kTopColumns = kImportCellCount;

// The seven code lists of the per-library panel, by the engine's kind (1 bookshops, 2 expense items,
// 3 acceptance kinds, 4 material kinds, 5 shelves, 6 separate shelving, 7 subjects; index kind - 1).
using KobetuCodeLists = std::array<QStringList, 7>;
// Loads them from the code tables (each with its built-in first item).
KobetuCodeLists LoadKobetuCodeLists();
// The code-table editor's table number for a list kind (1 bookshops "1" … 4 material kinds "8").
int CodeTableNumberOfKind(int kind);
inline const QString kCodeTableEditor = QStringLiteral("lx4kobetuenv");

// MatchKobetuCode: a value of an import line against the list of `kind` (the engine's ChooseKobetuForLine).
QString MatchKobetuCode(const KobetuCodeLists& lists, int kind, const QString& value);

// The import file: its lines as records (LoadImportColumns), and the cells (SplitImportRecord) of the records
// the preview shows; a record past them is split when the run comes to it (cells held for every record took
// about 2 KB a line, 480 MB for a file of lines of commas within the bounds).
struct ImportFileData {
  QStringList records;
  QList<QStringList> cells;
};
// 0 loaded; -1 the file is missing ("ファイルがありません！"); -2 it has no line ("データがありません！");
// -3 it is past the import's bounds (kImportFileTooLargeText): 16 MB or 200,000 lines, so that the largest file
// taken, read into its records, stays within about 256 MB.
inline constexpr qint64 kMaxImportFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxImportFileLines = 200000;
inline const QString kImportFileTooLargeText = QStringLiteral(
    "ファイルが大きすぎます！\n一度にインポートできるのは16MB、200,000行までです。ファイルを分けてインポートして下さい。");
int LoadImportFile(const QString& path, ImportFileData& data);
// The rows of the file the dialog's grid shows (and lets the user edit); the rows after them are imported
// as the file holds them.
inline constexpr int kImportPreviewRows = 2000;

// The result message of an import run.
QString ImportResultText(int success, int errors);

class CInport {
 public:
  frame::Session session;
  int dataKind = 0;  // 0 none, 1 bibliographic data, 2 order data (the main window's)
  index::IndexDictionaries dictionaries;
  // Reads the word dictionaries of the import (the mapping dialog does, when it is created).
  void LoadDictionaries();
};

}  // namespace lx::inport
