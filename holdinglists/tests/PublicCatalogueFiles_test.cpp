// The public-catalogue files: settings, notices, the catalogue extract and the page-based data, written byte
// for byte and read back whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "holdinglists/ListReaders.h"
#include "holdinglists/PublicCatalogueFiles.h"
#include "holdinglists/PublicPages.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "store/collection/PlaceSlots.h"

namespace lx::holdinglists {
namespace {

QByteArray Bytes(const QString& path) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(path), b);
  return b;
}

QByteArray Cp932(const QString& text) { return platform::Encode(text, platform::Encoding::Cp932); }

class PublicFiles : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2026, 12, 27), QTime(9, 0))); }
  void TearDown() override { platform::ClearTestClock(); }
  void Add(int number, int file, int record, const QString& holding, const QString& basic) {
    test::AddMaterial(session, {number, file, record, 1, holding, basic, {}});
    store::WriteSentorySlot(session, file, record, number);
  }
  platform::TestRoots roots;
  frame::Session session;
};

// Values are written as they stand with their commas made full-width; only a value the comma-text split would
// cut (a blank, a leading quote) is quoted.
TEST_F(PublicFiles, SettingsFileByteForByteAndReadBackWhole) {
  KoukaiInfo info;
  info.address = "http://example.jp/lib/";
  info.nbookCount = 50;
  info.indexSize = 0;
  info.schoolName = u"市立 第一,中学校"_qs;
  info.libraryName = u"\"ひかり\"文庫"_qs;
  info.dataFetch = true;
  ASSERT_EQ(SaveKoukaiinfo(info), 0);
  EXPECT_EQ(Bytes(WebInfoPath(kPublishedSettingsName)),
            Cp932(u"0,http://example.jp/lib/\r\n1,50\r\n2,0\r\n3,\"市立 第一，中学校\"\r\n4,\"\"\"ひかり\"\"文庫\"\r\n"
                  u"5,1\r\n6,0\r\n"_qs));
  KoukaiInfo back;
  ASSERT_EQ(LoadKoukaiinfo(back), 0);
  EXPECT_EQ(back.schoolName, u"市立 第一，中学校"_qs);
  EXPECT_EQ(back.libraryName, info.libraryName);
  EXPECT_EQ(back.indexSize, 0);
  EXPECT_EQ(back.nbookCount, 50);
  EXPECT_TRUE(back.dataFetch);
  EXPECT_FALSE(back.noticeFetch);

  // The published copy: codes 0, 3, 4, 5 and 6 only; then the settings file is written too.
  const QString copy = roots.data() + "/up/koukaiinfo.txt";
  info.noticeFetch = true;
  ASSERT_EQ(PublishKoukaiinfo(info, copy), 0);
  EXPECT_EQ(Bytes(copy), Cp932(u"0,http://example.jp/lib/\r\n3,\"市立 第一，中学校\"\r\n4,\"\"\"ひかり\"\"文庫\"\r\n"
                               u"5,1\r\n6,1\r\n"_qs));
  ASSERT_EQ(LoadKoukaiinfo(back), 0);
  EXPECT_TRUE(back.noticeFetch);
}

TEST_F(PublicFiles, SettingsLinesThatAreNoneOfTheValues) {
  KoukaiInfo info;
  ApplyKoukaiInfoLines({"2,12345", "1,7", "5,2", "6,1", "7,x", "3", "0,a", "0,b"}, info);
  EXPECT_EQ(info.indexSize, 10000);
  EXPECT_EQ(info.nbookCount, 100);
  EXPECT_FALSE(info.dataFetch);
  EXPECT_TRUE(info.noticeFetch);
  EXPECT_EQ(info.address, "b");
  EXPECT_EQ(info.schoolName, kUnsetText);
  KoukaiInfo missing;
  EXPECT_EQ(LoadKoukaiinfo(missing), -1);
}

TEST_F(PublicFiles, UnwritableFilesAreReported) {
  // A folder stands where the files would be.
  QDir().mkpath(platform::MapPath(WebInfoPath(kPublishedSettingsName)));
  QDir().mkpath(platform::MapPath(WebInfoPath(kNoticesName)));
  EXPECT_EQ(SaveKoukaiinfo(KoukaiInfo{}), -1);
  EXPECT_EQ(PublishKoukaiinfo(KoukaiInfo{}, roots.data() + "/copy.txt"), -2);
  EXPECT_EQ(SaveOsirase(Osirase{}, roots.data() + "/o.txt"), -2);
  EXPECT_EQ(PublishKoukaiinfo(KoukaiInfo{}, roots.data()), -1);  // a folder
  EXPECT_EQ(SavePublishedList({"a"}, roots.data(), kWebIndexName), -1);
  EXPECT_FALSE(QFile::exists(platform::MapPath(WebInfoPath(kWebIndexName))));
}

TEST_F(PublicFiles, NoticesEncodedAndReadBack) {
  EXPECT_EQ(EncodeNoticeText(u"一行目\r\n二行目 です,ね\n三"_qs), u"一行目||二行目　です　ね|三"_qs);
  EXPECT_EQ(DecodeNoticeText(u"a||b|c"_qs), u"a\r\nb\nc"_qs);
  Osirase n;
  n.notices[0] = {u"開館 日"_qs, u"月曜\r\n休み"_qs};
  n.notices[2].text = u"a|b"_qs;
  const QString copy = roots.data() + "/osirase.txt";
  ASSERT_EQ(SaveOsirase(n, copy), 0);
  const QByteArray expected = Cp932(u"20261227\r\n1,\"開館 日\",月曜||休み\r\n2,イベント案内,お知らせ２\r\n"
                                    u"3,図書館の利用について,a|b\r\n"_qs);
  EXPECT_EQ(Bytes(copy), expected);
  EXPECT_EQ(Bytes(WebInfoPath(kNoticesName)), expected);
  Osirase back;
  back.notices[1].title.clear();
  ASSERT_EQ(LoadOsirase(back), 0);
  EXPECT_EQ(back.date, "20261227");
  EXPECT_EQ(back.notices[0].title, u"開館 日"_qs);
  EXPECT_EQ(back.notices[0].text, u"月曜\r\n休み"_qs);
  EXPECT_EQ(back.notices[1].title, u"イベント案内"_qs);
  EXPECT_EQ(back.notices[2].text, u"a\nb"_qs);  // a typed "|" comes back as a line break
  QFile::resize(platform::MapPath(WebInfoPath(kNoticesName)), 0);
  EXPECT_EQ(LoadOsirase(back), -2);
}

// The publisher "光"社 begins with a quote: written as it stands, the viewer's comma-text split would read
// "光" as a quoted field and lose the quotes, so that value alone is quoted.
TEST_F(PublicFiles, CatalogueExtractNewestPlacesFirst) {
  Add(1, 0, 0, ",$u2014/4/1", u",$T1一の本,$t1イチノホン,$A1山田 太郎,$a1ヤマダ,$P\"光\"社,$p2001,$b913.6,$g120p,$z19cm,$i4-06-1"_qs);
  Add(2, 0, 1, ",$u2015.5.6,$b007", u",$T1二の本,$p1999"_qs);
  Add(3, 0, 2, "", ",$A1題なし");  // no title: left out
  Add(1001, 1, 0, ",$u2016/1/2", ",$T1新しい本,$N内容");
  QList<int> files;
  EXPECT_EQ(CountUsedPlaces(&files), 4);
  EXPECT_EQ(files, (QList<int>{1, 0}));

  QStringList lines;
  ASSERT_EQ(WriteWebindex(0, files, lines), 0);
  EXPECT_EQ(lines, (QStringList{
                       "20261227", kWebIndexHeader,
                       u"001001,新しい本,,,,,,,,2016/01/02,,内容,,,"_qs,
                       u"000002,二の本,,,,,,,1999,2015/05/06,007,,,,"_qs,
                       u"000001,一の本,イチノホン,,,山田_太郎,ヤマダ,\"\"\"光\"\"社\",2001,2014/04/01,913.6,,120p,19cm,4-06-1"_qs,
                   }));
  PublishedBook b;
  ASSERT_TRUE(ParsePublishedBook(lines[4], b));
  EXPECT_EQ(b.publisher, u"\"光\"社"_qs);
  EXPECT_EQ(b.isbn, "4-06-1");
  EXPECT_FALSE(ParsePublishedBook(lines[1], b));

  ASSERT_EQ(WriteWebindex(2, files, lines), 0);
  EXPECT_EQ(lines.size(), 4);  // exactly the limit

  ASSERT_EQ(WriteWebCatalogue(0, files, lines), 0);
  EXPECT_EQ(lines, (QStringList{kIndexListHeader, u"1,1001,新しい本,,,,2016/01/02,"_qs,
                                u"2,1,一の本,山田_太郎,\"\"\"光\"\"社\",2001,2014/04/01,913.6"_qs,
                                u"3,2,二の本,,,1999,2015/05/06,007"_qs}));
  int calls = 0;
  ASSERT_EQ(WriteWebCatalogue(0, files, lines, [&calls](int) { ++calls; }), 0);
  EXPECT_EQ(calls, 4);

  const QString chosen = roots.data() + "/up/index.txt";
  ASSERT_EQ(SavePublishedList(lines, chosen, kIndexListName), 0);
  EXPECT_EQ(Bytes(chosen), Bytes(WebInfoPath(kIndexListName)));
  EXPECT_TRUE(Bytes(chosen).startsWith(Cp932(kIndexListHeader + "\r\n1,1001,")));
}

// The place files are read as the walk comes to them, a round ahead at most: a book another terminal
// registers in a file far down the list while the search data is being built is in it, as it is when each
// file is read in its turn.
TEST_F(PublicFiles, PlaceFilesReadAsTheWalkComesToThem) {
  for (int f = 0; f < 20; ++f)
    Add(f * 1000 + 1, f, 0, ",$u2016/1/2", u",$T1本"_qs + QString::number(f));
  QList<int> files;
  ASSERT_EQ(CountUsedPlaces(&files), 20);
  QStringList lines;
  bool registered = false;
  ASSERT_EQ(WriteWebCatalogue(0, files, lines, [&](int) {
              if (registered) return;
              registered = true;
              Add(2, 0, 1, ",$u2016/1/3", u",$T1あとの本"_qs);
            }),
            0);
  ASSERT_EQ(lines.size(), 1 + 21);
  EXPECT_EQ(lines.last(), u"21,2,あとの本,,,,2016/01/03,"_qs);
}

TEST_F(PublicFiles, NoRecordsNoExtract) {
  QStringList lines;
  EXPECT_EQ(CountUsedPlaces(), -1);
  EXPECT_EQ(WriteWebindex(0, {}, lines), -1);
  EXPECT_EQ(lines.size(), 2);
  EXPECT_EQ(WriteWebCatalogue(0, {0, 5}, lines), -1);
}

TEST_F(PublicFiles, NewBooksData) {
  const QString line = u"000123,本,シ,913,2001,2016/01/02,0,4,9,0,1,ホン,著者,出版社"_qs;
  QStringList sintyaku;
  for (int i = 0; i < 30; ++i) sintyaku << line;
  sintyaku << "" << "1,2,3";
  QStringList lines;
  ASSERT_EQ(WriteNbookWebList(50, sintyaku, lines), 0);
  EXPECT_EQ(lines.size(), 31);
  EXPECT_EQ(lines[0], kTosyoHeader);
  EXPECT_EQ(lines[30], u"30,000123,本,ホン,著者,出版社,2001,913,2016/01/02"_qs);
  ASSERT_EQ(WriteNbookWebList(10, sintyaku, lines), 0);
  EXPECT_EQ(lines.size(), 11);
  EXPECT_EQ(WriteNbookWebList(0, {"", "a,b"}, lines), -1);
}

TEST(PublicPages, MarkedLinesAndColours) {
  QStringList lines{"<h1>", "<!-- schlname -->", "学校", "<!-- schlname -->", "二度目", "<!-- keyword -->"};
  EXPECT_TRUE(ReplaceMarkedLine(lines, "<!-- schlname -->", u"東小学校"_qs));
  EXPECT_EQ(lines[2], u"東小学校"_qs);
  EXPECT_EQ(lines[4], u"二度目"_qs);  // only after the first occurrence
  EXPECT_TRUE(ReplaceMarkedLine(lines, "<!-- schlname -->", ""));
  EXPECT_EQ(lines[2], "");
  const QStringList before = lines;
  EXPECT_FALSE(ReplaceMarkedLine(lines, "<!-- keyword -->", "x"));  // the marker on the last line
  EXPECT_FALSE(ReplaceMarkedLine(lines, "<!-- expl -->", "x"));
  EXPECT_EQ(lines, before);
  EXPECT_EQ(WindowsColorText(255, 0, 0), "255");
  EXPECT_EQ(WindowsColorText(0, 0, 255), "16711680");
  EXPECT_EQ(WebColorText(0, 255, 10), "#00FF0A");
  EXPECT_EQ(PageKindOf(1).images, (QStringList{"haikei.jpg", "book1.gif"}));
  EXPECT_EQ(PageKindOf(7).fileName, "tosyokoukai.html");
}

TEST_F(PublicFiles, PageSavedWithItsImages) {
  QDir().mkpath(platform::MapPath(kWebInfoFolder));
  platform::WriteFileAtomic(platform::MapPath(WebInfoPath("haikei.jpg")), "JPG");
  const QString out = roots.data() + "/up";
  QDir().mkpath(out);
  QStringList failed;
  // book1.gif is missing: the page is saved, the failure reported.
  EXPECT_EQ(SavePageWithImages({u"<p>新着</p>"_qs}, 1, out + "/books.html", &failed), -2);
  EXPECT_EQ(failed, QStringList{"book1.gif"});
  EXPECT_EQ(Bytes(out + "/books.html"), Cp932(u"<p>新着</p>\r\n"_qs));
  EXPECT_EQ(Bytes(out + "/haikei.jpg"), "JPG");
  EXPECT_EQ(SavePageWithImages({"x"}, 0, out + "/tosyokoukai.html", &failed), 0);
  EXPECT_EQ(SavePageWithImages({"x"}, 0, roots.data() + "/none/x.html", &failed), -1);
}

}  // namespace
}  // namespace lx::holdinglists
