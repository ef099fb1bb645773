#include "C_barcard.h"

#include <QFileInfo>
#include <QPainter>

#include "barcodes/BarnumList.h"
#include "ui/DirectPrint.h"
#include "ui/MessageBox.h"
#include "ui/Nw7.h"
#include "ui/ReportStyle.h"

namespace lx::barcard {

using namespace lx::barcodes;

namespace {
constexpr int kCardWidth = 344;
constexpr int kCardHeight = 207;

QImage LoadImage(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return {};
  return QImage(path);
}
}  // namespace

int LoadCardNumbers(QStringList& lines) {
  if (!ReadBarnumList(lines)) return -1;
  return static_cast<int>(lines.size());
}

int LoadBarcardRecord(BarcardRecord& record, int& rows) {
  rows = 0;
  const int read = ReadBarcardRecord(record);
  if (read != 0) return read;
  rows = CardRows(record.paper);
  return 0;
}

int SetupCardPage(const BarcardRecord& record, int rows, CardPage& page, QWidget* owner) {
  if (barcodes::SetupCardPage(record, rows, page) == 0) return 0;
  ui::ShowMessage(owner, kBadPaperText);
  return -1;
}

CardDesign ApplyCardDesign(const BarcardRecord& record, const CardPage& page) {
  CardDesign d;
  d.record = record;
  d.page = page;
  d.background = LoadImage(record.backgroundImage);
  d.point = LoadImage(record.pointImage);
  d.imageHeight = record.placement == 0 ? 125 : kCardHeight - 4;
  return d;
}

void PaintCardPage(QPainter& p, const CardDesign& d, const QList<CardUser>& users) {
  const BarcardRecord& r = d.record;
  const int slotCount = d.page.rows * 2;
  const QFont title = ui::ResolveFont(r.titleFont.name, r.titleFont.size);
  const QFont school = ui::ResolveFont(r.schoolFont.name, r.schoolFont.size);
  const QFont name = ui::ResolveFont(r.nameFont.name, r.nameFont.size);
  const QFont number = ui::ResolveFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
  const double barHeight = (r.barcodeFont.size > 0 ? r.barcodeFont.size : 18) * ui::kReportDpi / 72.0;
  for (int slot = 1; slot <= slotCount; ++slot) {
    const SlotOrigin o = CardSlotOrigin(d.page, slot);
    const QRect frame(o.x0, o.y0, kCardWidth, kCardHeight);
    p.fillRect(frame, ui::ColourOfValue(r.cardColour, true));
    if (!d.background.isNull())
      p.drawImage(QRect(o.x0 + (slot == 1 ? 2 : 3), o.y0 + 3, 340, d.imageHeight), d.background);
    if (r.frame) {
      p.save();
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(frame.adjusted(0, 0, -1, -1));
      p.restore();
    }
    if (!d.point.isNull()) p.drawImage(QRect(o.x0 + 285, o.y0 + 17, 37, 37), d.point);
    p.setPen(ui::ColourOfValue(r.titleFont.colour, false));
    p.setFont(title);
    p.drawText(QRect(o.x0 + 15, o.y0 + 15, kCardWidth - 20, 60), Qt::AlignLeft | Qt::AlignTop, r.title);
    p.setPen(ui::ColourOfValue(r.schoolFont.colour, false));
    p.setFont(school);
    p.drawText(QRect(o.x0 + 5, o.y0 + 171, slot == 1 ? 331 : 306, 30), Qt::AlignCenter, r.school);
    if (slot > users.size()) continue;
    const CardUser& u = users[slot - 1];
    p.setPen(ui::ColourOfValue(r.nameFont.colour, false));
    p.setFont(name);
    p.drawText(QRect(o.x0 + 5, o.y0 + 141, 135, 22), Qt::AlignCenter, u.name);
    const QString bars = QLatin1Char('a') + u.id + QLatin1Char('a');
    const QRectF barBox(o.x0 + 154, o.y0 + 128, kCardWidth - 157, barHeight);
    p.fillRect(barBox, Qt::white);
    ui::PaintNw7(p, barBox, bars, barHeight / 14.0);
    p.setFont(number);
    p.setPen(Qt::black);
    p.fillRect(QRect(o.x0 + 174, o.y0 + 156, p.fontMetrics().horizontalAdvance(u.id) + 2, p.fontMetrics().height()),
               Qt::white);
    p.drawText(QRect(o.x0 + 174, o.y0 + 156, kCardWidth - 176, 20), Qt::AlignLeft | Qt::AlignTop, u.id);
  }
}

int PrintCardPages(const CardDesign& d, const QStringList& dataLines, bool preview, QWidget* owner, QString* message) {
  message->clear();
  ui::PageSetup setup;
  for (int i = 0; i < 4; ++i) setup.marginsMm[i] = d.page.marginsMm[i] / 10.0;
  ui::DirectPrint print(setup);
  for (const QList<CardUser>& page : CardPages(CardUsersOf(dataLines), d.page.rows * 2)) {
    if (!print.OutputPage(preview, [&](QPainter& p) { PaintCardPage(p, d, page); }, owner)) {
      *message = print.error();
      return -1;
    }
  }
  if (!print.Finish()) {
    *message = QStringLiteral("印刷を完了できませんでした。");
    return -1;
  }
  return 0;
}

}  // namespace lx::barcard
