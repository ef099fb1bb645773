#pragma once
// A kiosk school on fresh temporary roots: terminal settings in touch mode, the school and system settings,
// a few books with their index words, and one of them lent.
#include <QDir>
#include <QFile>

#include "platform/Clock.h"
#include "search/tests/SearchFixture.h"

namespace lx::info::test {

class InfoTest : public search::test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    PutLines(Local(QStringLiteral("LX4LENV/ltanmatu.txt")), {QStringLiteral("0,1"), QStringLiteral("19,1")});
    PutLines(Data(QStringLiteral("LXBASEGYO/LXI/school.txt")), {QStringLiteral("0,012"), QStringLiteral("1,みなみ小学校")});
    PutLines(Data(QStringLiteral("LXBASEGYO/LXI/lsysenv.txt")), {QStringLiteral("1,0,"), QStringLiteral("3,1,3"), QStringLiteral("4,0,10"), QStringLiteral("5,0,10")});
    QDir().mkpath(Data(QStringLiteral("LXBASEGYO/HAITA")));
    QDir().mkpath(Local(QStringLiteral("LX4LENV/LXZ")));
    AddItem(1, 0, 0, QStringLiteral(",$T1ガイドブック,$A1山田太郎,$S図鑑,$b290,$p2020"),
            QStringLiteral(",$T1ガイドブック,$u20200401,"));
    AddItem(2, 0, 1, QStringLiteral(",$T1ｶﾞｲﾄﾞ,$A1川,$b999,$p2001"), QStringLiteral(",$T1ｶﾞｲﾄﾞ,$u20010101,"));
    AddItem(3, 0, 2, QStringLiteral(",$T1図書館ガイド,$A1谷,$b010,$p1999"), QStringLiteral(",$T1図書館ガイド,$u19990505,"));
    AppendIndexLines(QStringLiteral("ガイ"), {QStringLiteral("1,ガイドブック,1"), QStringLiteral("3,図書館ガイド,1")});
    AppendIndexLines(QStringLiteral("ｶﾞｲ"), {QStringLiteral("1,ｶﾞｲﾄﾞﾌﾞｯｸ,1"), QStringLiteral("2,ｶﾞｲﾄﾞ,1")});
    // Book 3 is lent until 5 April 2024.
    QByteArray kasi(1001 * 32, '\0');
    kasi[2 * 32] = 1;
    kasi[2 * 32 + 3] = 1;
    PutLe(kasi, 2 * 32 + 16, 20240322, 4);
    PutLe(kasi, 2 * 32 + 20, 20240405, 4);
    kasi[1 * 32 + 1] = 2;  // book 2 is held for a reserver
    Put(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")), kasi);
  }
};

}  // namespace lx::info::test
