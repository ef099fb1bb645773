#include "store/users/MypageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "frame/HaitaLock.h"

#include "platform/ChosenFile.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

// Scrambling: units below U+0020 stay; the others except comma and low line form one ordered set that is
// rotated by a fixed distance, so no unit ever becomes a comma, a low line, CR or LF.
constexpr int kFirstUnit = 0x20;
constexpr int kSetSize = 0x10000 - kFirstUnit - 2;
constexpr int kRotation = 0x2F1D;

int IndexOfUnit(int u) { return u - kFirstUnit - (u > u',' ? 1 : 0) - (u > u'_' ? 1 : 0); }
int UnitOfIndex(int i) {
  int u = i + kFirstUnit;
  if (u >= u',') ++u;
  if (u >= u'_') ++u;
  return u;
}

QString Rotate(const QString& text, int by) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const int u = out[i].unicode();
    if (u < kFirstUnit || u == u',' || u == u'_') continue;
    out[i] = QChar(static_cast<char16_t>(UnitOfIndex((IndexOfUnit(u) + by) % kSetSize)));
  }
  return out;
}

// The first 989 units of a line, one fewer when the cut would split a surrogate pair.
QString CutLine(const QString& line) {
  if (line.size() <= kMypageLineUnits) return line;
  qsizetype n = kMypageLineUnits;
  if (line[n - 1].isHighSurrogate()) --n;
  return line.left(n);
}

QString AccountLine(const QString& userId, const QString& account, const QString& hash) {
  return QStringLiteral("1,") + userId + QLatin1Char(',') + account + QLatin1Char(',') + hash;
}

bool IsAsciiAlnum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

}  // namespace

bool IsAccountName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxAccountNameLength) return false;
  for (QChar c : name)
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

QString MypageFolderOf(const QString& accountName) {
  if (!IsAccountName(accountName)) return QString();
  return platform::JoinPath(kMypageRoot, QString::number(accountName[0].unicode() % 512));
}

QString MypageFilePath(const QString& accountName, const QString& userId) {
  if (!IsAccountName(accountName) || !IsUserFileName(userId)) return QString();
  return platform::JoinPath(MypageFolderOf(accountName), accountName + userId);
}

QString ScrambleMypageText(const QString& text) { return Rotate(text, kRotation); }
QString UnscrambleMypageText(const QString& text) { return Rotate(text, kSetSize - kRotation); }

QByteArray EncodeMypageLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    text += ScrambleMypageText(CutLine(line));
    text += QLatin1Char('\n');
  }
  return platform::ToUtf16Le(text);
}

QStringList DecodeMypageBytes(const QByteArray& bytes) {
  QString text(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
  QStringList lines;
  qsizetype start = 0;
  const auto take = [&](qsizetype end) {
    // A stored line longer than the reader's buffer arrives in pieces of 989 units.
    for (qsizetype s = start; s < end; s += kMypageLineUnits) {
      const QString piece = UnscrambleMypageText(text.mid(s, qMin<qsizetype>(kMypageLineUnits, end - s)));
      if (piece.size() > 2) lines << piece;
    }
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
      take(i);
      start = i + 1;
    }
  }
  take(text.size());
  return lines;
}

int LoadMypageFile(const QString& path, QStringList& lines) {
  lines.clear();
  QByteArray bytes;
  if (path.isEmpty() || !platform::ReadWholeFile(platform::MapPath(path), bytes)) return -1;
  lines = DecodeMypageBytes(bytes);
  return 0;
}

QString MypageLockName(const QString& accountName, const QString& userId) {
  return QStringLiteral("mypage") + accountName + userId;
}

int SaveMypage(const QString& path, const QStringList& lines) {
  if (lines.isEmpty()) return -1;
  if (path.isEmpty()) return -2;
  return platform::WriteFileAtomic(platform::MapPath(path), EncodeMypageLines(lines)) ? 0 : -2;
}

QString HashMypagePassword(const QString& password, const QString& accountName) {
  return MarkPasswordState(HashPassword(password), password == accountName);
}

int ReadAccountState(const QString& userId, const QString& accountName) {
  if (accountName.isEmpty()) return -1;
  const QString path = MypageFilePath(accountName, userId);
  if (path.isEmpty()) return -1;
  QStringList lines;
  if (LoadMypageFile(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    if (!line.startsWith(QLatin1Char('1'))) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() != 4) return -1;
    // Files of the earlier scrambled form hold the password itself; they are told apart from hashes.
    const int mark = PasswordStateMark(f[3]);
    const bool initial = mark >= 0 ? mark == 1 : IsPasswordHash(f[3]) ? VerifyPassword(f[2], f[3]) : f[3] == f[2];
    return initial ? 0 : 1;
  }
  return -1;
}

int EditMypageRecords(int mode, const QString& userId, const QString& accountName, MypageWork& work) {
  if (userId.isEmpty() || !IsUserFileName(userId)) return -1;
  if (accountName.isEmpty() || !IsAccountName(accountName)) return -2;
  work.lines.clear();
  work.path = MypageFilePath(accountName, userId);
  const QString native = platform::MapPath(work.path);
  if (!QFile::exists(native)) return -9;
  if (mode < 0 || mode > 3) {
    // Any other mode changes nothing.
    return LoadMypageFile(work.path, work.lines) != 0 ? -8 : 0;
  }
  if (mode == 1) {
    // Every reading record goes; the page-state, account and nickname lines stay.
    if (LoadMypageFile(work.path, work.lines) != 0) return -8;
    const qsizetype before = work.lines.size();
    work.lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("9,")); });
    return static_cast<int>(before - work.lines.size());
  }
  if (mode == 0) {
    if (LoadMypageFile(work.path, work.lines) != 0) return -8;
    const QString hash = HashMypagePassword(accountName, accountName);
    if (hash.isEmpty()) return -3;
    const QString line = AccountLine(userId, accountName, hash);
    if (work.lines.isEmpty()) {
      work.lines << QStringLiteral("0,0") << line << QStringLiteral("2,") + accountName;
      return 0;
    }
    for (QString& l : work.lines) {
      const QStringList f = platform::SplitCommaText(l);
      if (!l.isEmpty() && f.size() > 1 && f[0] == QLatin1String("1")) {
        l = line;
        return 0;
      }
    }
    work.lines.insert(1, line);
    return 0;
  }
  QFile::remove(native);
  return QFile::exists(native) ? -7 : 0;
}

int ResetMypagePassword(const QString& userId, const QString& accountName) {
  MypageWork work;
  const int r = EditMypageRecords(0, userId, accountName, work);
  if (r != 0) return r;
  return SaveMypage(work.path, work.lines) == 0 ? 0 : -6;
}

int CreateMypageAccounts(std::vector<MypageRow>& rows, const QString& folder,
                         const std::function<bool()>& confirmOverwrite) {
  platform::MakeFolders(platform::MapPath(kMypageRoot));
  const size_t n = qMin<size_t>(rows.size(), 5000);
  for (size_t i = 0; i < n; ++i) {
    MypageRow& row = rows[i];
    if (!row.selected) continue;
    const QString userFile = UserFilePathIn(folder, row.userId);
    if (row.userId.isEmpty() || !IsUserFileName(row.userId) || !IsAccountName(row.accountName) ||
        userFile.isEmpty()) {
      row.state = kAccountStateError;
      continue;
    }
    platform::MakeFolders(platform::MapPath(MypageFolderOf(row.accountName)));
    const QString path = MypageFilePath(row.accountName, row.userId);
    const QString native = platform::MapPath(path);
    if (QFile::exists(native) && !(confirmOverwrite && confirmOverwrite())) {
      row.state = kAccountStateDuplicate;
      continue;
    }
    const QString hash = HashMypagePassword(row.accountName, row.accountName);
    if (hash.isEmpty()) {
      row.state = kAccountStateError;
      continue;
    }
    const QStringList page{QStringLiteral("0,0"), AccountLine(row.userId, row.accountName, hash),
                           QStringLiteral("2,") + row.accountName};
    if (SaveMypage(path, page) != 0 || !QFile::exists(native)) continue;  // the row stays as it was
    // The user file is changed only once the my page exists.
    QStringList lines;
    if (LoadUserFile(userFile, lines) != 0) {
      row.state = kAccountStateError;
      continue;
    }
    for (qsizetype k = lines.size() - 1; k >= 0; --k)
      if (platform::FieldAt(platform::SplitCommaText(lines[k]), 0) == QLatin1String("81")) lines.removeAt(k);
    lines << QStringLiteral("81,") + row.accountName;
    if (SaveUserFile(userFile, lines) != 0) {
      row.state = kAccountStateError;
      continue;
    }
    row.selected = false;
    row.state = kAccountStateNew;
  }
  return 0;
}

int ImportAccountNames(const QString& path, std::vector<MypageRow>& rows) {
  QStringList lines;
  const int rc = platform::LoadChosenTextFile(path, lines);
  if (rc != 0) return rc;
  // The first of the first 2000 rows with each ID is the one a line names.
  QHash<QString, size_t> rowOfId;
  const size_t n = qMin<size_t>(rows.size(), 2000);
  for (size_t i = 0; i < n; ++i)
    if (!rows[i].userId.isEmpty() && !rowOfId.contains(rows[i].userId)) rowOfId.insert(rows[i].userId, i);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const auto it = rowOfId.constFind(f[0]);
    if (it == rowOfId.cend()) continue;
    MypageRow& row = rows[*it];
    if (row.accountName.isEmpty()) {
      row.accountName = f[1];
      row.selected = true;
    }
  }
  return 0;
}

int RemoveAccountLine(const QString& userFilePath) {
  if (userFilePath.isEmpty() || !QFile::exists(platform::MapPath(userFilePath))) return -1;
  QStringList lines;
  if (LoadUserFile(userFilePath, lines) != 0) return -1;
  bool removed = false;
  for (qsizetype k = lines.size() - 1; k >= 0; --k) {
    const QStringList f = platform::SplitCommaText(lines[k]);
    if (!lines[k].isEmpty() && f.size() > 1 && f[0] == QLatin1String("81")) {
      lines.removeAt(k);
      removed = true;
    }
  }
  if (!removed) return -2;
  return SaveUserFile(userFilePath, lines) == 0 ? 0 : -3;
}

int DeleteMypageLines(frame::Session& session, const QString& userFilePath) {
  if (userFilePath.isEmpty() || !QFile::exists(platform::MapPath(userFilePath))) return -1;
  const QString id = QFileInfo(platform::MapPath(userFilePath)).fileName();
  frame::ScopedHaitaLock lock(session, id, frame::kLockFull);
  if (!lock.held()) return -999;
  return RemoveAccountLine(userFilePath);
}

QStringList ListUserFolderFiles(const QString& folderName) {
  const QString folder = UserFolderPath(folderName);
  if (folder.isEmpty()) return {};
  QStringList names = ListPlainFiles(folder);
  names.removeIf([](const QString& n) { return n.contains(QLatin1String(".lxi"), Qt::CaseInsensitive); });
  return names;
}

int LoadAccountWords(QStringList& words, const QString& path) {
  if (platform::LoadTextLines(path, words) != 0) return -1;
  return static_cast<int>(words.size());
}

AccountWordDealer::AccountWordDealer()
    : rng_(static_cast<std::uint64_t>(platform::Now().toMSecsSinceEpoch())) {}

void AccountWordDealer::Assign(const QStringList& words, std::vector<MypageRow>& rows) {
  const int n = static_cast<int>(qMin<qsizetype>(words.size(), kMaxAccountWords));
  if (n <= 0) return;
  std::vector<int> order(static_cast<size_t>(n), 0);
  for (int number = 1; number <= n; ++number) {
    size_t pos = 0;
    do {
      pos = static_cast<size_t>(rng_() % static_cast<std::uint64_t>(n));
    } while (order[pos] != 0);
    order[pos] = number;
  }
  size_t next = 0;
  const size_t limit = qMin<size_t>(rows.size(), 5001);
  for (size_t i = 0; i < limit; ++i) {
    MypageRow& row = rows[i];
    if (row.userId.isEmpty() || !row.accountName.isEmpty()) continue;
    row.accountName = words[order[next] - 1];
    row.selected = true;
    next = (next + 1) % static_cast<size_t>(n);
  }
}

}  // namespace lx::store::users
