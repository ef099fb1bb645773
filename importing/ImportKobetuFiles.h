#pragma once
// The import's choice of per-library values and the per-library data files it edits.
//
// \LXBASEGYO\LXI\IPkobetu.txt (IpKobetuFile): CP932, CR LF, three comma lines: "0,<1 when the per-library
// data list is the source, else 0>", "1,<1 when a line without a value takes the list's value, else 0>",
// "2,<path of the per-library data file>". Only a file \LXBASEGYO\LXI\個別館<n>.csv is ever taken from it.
//
// The per-library data files \LXBASEGYO\LXI\個別館<n>.csv belong to the registration store
// (store/registration/KobetuDefaultsFile.h): the import rewrites only its own sixteen tags there, under that
// owner's lock, and reads a value as everything after the line's first comma (a value may hold blanks).
#include <QHash>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "importing/ImportRecordBuilder.h"

namespace lx::importing {

inline const QString kIpKobetuPath = QStringLiteral("\\LXBASEGYO\\LXI\\IPkobetu.txt");

struct IpKobetuChoice {
  bool fromList = false;  // RBkfile "個別館データリストを利用" (else RBkdata "テキストデータを利用")
  bool fallback = false;  // CBkoteiKobetu
  QString file;           // CBkfile: a suite path \LXBASEGYO\LXI\個別館<n>.csv, or empty
};

// LoadIpKobetu: -1 the file is missing (`choice` unchanged); 0 read. A file line naming anything but a
// per-library data file leaves the file empty.
int LoadIpKobetu(IpKobetuChoice& choice);
// The three lines, written through a new file renamed over the old one. 0 written; -1 not.
int SaveIpKobetu(const IpKobetuChoice& choice);

// The number n of a path \LXBASEGYO\LXI\個別館<n>.csv (either separator, any letter case; n 1 to 49), 0 for any
// other path.
int KobetuFileNumber(const QString& path);
// ListKobetuFiles: the paths of the per-library data files 1 to 19 that exist, from one listing of LXI.
QStringList ListKobetuFiles();
// The path of the first number 1 to 49 without a file; empty when all exist.
QString NewKobetuFilePath();

// The import's tags in the order of the file: $w $E $u $G $O $M $X $e $B $Z $F $o $Y $q $y, then $R.
inline constexpr char16_t kImportKobetuFileTags[15] = {u'w', u'E', u'u', u'G', u'O', u'M', u'X', u'e',
                                                        u'B', u'Z', u'F', u'o', u'Y', u'q', u'y'};

struct KobetuFileValues {
  QHash<QChar, QString> values;  // by tag letter; missing = empty
  bool recalc = false;           // "$R,1": CBsaikeisan
};

// LoadKobetuDefaultsForImport: -1 the path is no per-library data file or it does not exist (`values`
// unchanged); 0 read (every value emptied first).
int LoadKobetuValues(const QString& path, KobetuFileValues& values);
// SaveKobetuDefaultsForImport: the sixteen tags of the import in file n, other lines kept. 0 written; -1 the
// path is no per-library data file, or there is nothing to save (every value empty, recalculation off);
// -999 lock refused; -2 not written.
int SaveKobetuValues(frame::Session& session, const QString& path, const KobetuFileValues& values);

// The engine's panel fields (completion order M Y y q F B Z u G O o w X E e) from the file values.
std::array<QString, kKobetuItemCount> PanelFields(const KobetuFileValues& values);

}  // namespace lx::importing
