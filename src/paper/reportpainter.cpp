/*
 * Lays out a day's logbook report and draws it in two passes over the same layout code. Sheet
 * keeps a running y position on the current page and opens a new page when a block would run into
 * the footer. layOut issues the same calls in both passes: first with no painter, only to count
 * pages, then with a painter, so that each footer can print the total. The headers and rows of the
 * entry table are built here from the report content, and column widths follow each column's
 * weight.
 */
#include "reportpainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <numeric>

namespace {

// A cell shows at most this much of a value: a megabyte of text has no place on paper.
constexpr qsizetype LongestCell = 400;

// Tabs become spaces and long values are cut: a 1000-character value prints its first 400
// characters followed by "…".
QString cellText(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (text.size() > LongestCell)
        text = text.left(LongestCell) + QStringLiteral("…");
    return text;
}

// Used wherever a date is printed, so day and month names come out in Indonesian.
QLocale indonesian() {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

// weight is a relative share of the page width, not a measure.
struct Column {
    QString title;
    double weight;
};

// Lays the report out top to bottom. Run twice: first without drawing, to count the pages,
// then drawing, with the count known for "Halaman x dari y".
class Sheet {
public:
    // pages is the total page count shown in the footer; the counting pass gives 0 and never draws
    // a footer. page_ is the paint rectangle's size placed at the origin, in device pixels at the
    // logical DPI.
    Sheet(QPagedPaintDevice& device, QPainter* painter, const DailyReport::Content& content,
          int pages)
        : device_(device), painter_(painter), content_(content), pages_(pages) {
        const QRectF full = device.pageLayout().paintRectPixels(device.logicalDpiX());
        page_ = QRectF(0, 0, full.width(), full.height());
        body_ = QFont(QStringLiteral("DejaVu Sans"), 7);
        bold_ = body_;
        bold_.setBold(true);
        heading_ = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        subheading_ = QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        small_ = QFont(QStringLiteral("DejaVu Sans"), 6);
        pad_ = mm(1.0);
        // The footer keeps one line of small text plus 3 mm free at the bottom of every page.
        footerHeight_ = lineHeight(small_) + mm(3);
        y_ = 0;
    }

    // After a full layOut this is the number of the last page, which is the page count, because
    // numbering starts at 1.
    int page() const { return page_number_; }

    void heading() {
        const QDate date = content_.date;
        text(content_.site, heading_, Qt::AlignHCenter);
        text(content_.title.toUpper(), subheading_, Qt::AlignHCenter);
        text(QStringLiteral("Tanggal: %1")
                 .arg(indonesian().toString(date, QStringLiteral("dddd, d MMMM yyyy"))),
             bold_, Qt::AlignHCenter);
        y_ += mm(3);
    }

    // The section title is kept together with room for three body lines, so a title never ends up
    // alone at the foot of a page.
    void section(const QString& title) {
        need(lineHeight(subheading_) + lineHeight(body_) * 3);
        y_ += mm(2);
        text(title, subheading_, Qt::AlignLeft);
        y_ += mm(1);
    }

    void line(const QString& words, const QFont& font) { text(words, font, Qt::AlignLeft); }

    // Widths are shares of the page width: weights 3, 9 and 34 (total 46) on a 920 px page give
    // 60, 180 and 680 px.
    void table(const QList<Column>& columns, const QList<QStringList>& rows) {
        const double total =
            std::accumulate(columns.begin(), columns.end(), 0.0,
                            [](double sum, const Column& c) { return sum + c.weight; });
        QList<double> widths;
        for (const Column& c : columns)
            widths << page_.width() * c.weight / total;
        QStringList titles;
        for (const Column& c : columns)
            titles << c.title;
        const double headerHeight = rowHeight(titles, widths, bold_);
        // The header row stays together with room for two body lines.
        need(headerHeight + lineHeight(body_) * 2);
        tableRow(titles, widths, bold_, true);
        for (const QStringList& row : rows) {
            QStringList cells;
            for (const QString& value : row)
                cells << cellText(value);
            const double height = rowHeight(cells, widths, body_);
            // Rows check the bottom themselves instead of calling need() so that the header can be
            // repeated on every new page. A row is capped at half a page by rowHeight, so it
            // always fits below a repeated header.
            if (y_ + height > bottom()) {
                newPage();
                tableRow(titles, widths, bold_, true);
            }
            tableRow(cells, widths, body_, false);
        }
        y_ += mm(1);
    }

    // Two signature boxes side by side, each 60% of its half-page wide and starting 20% into its
    // half. The block is kept together with 4 mm above it.
    void signatures() {
        const double height = lineHeight(body_) * 2 + mm(22);
        need(height + mm(4));
        y_ += mm(4);
        const double half = page_.width() / 2;
        for (int i = 0; i < 2; ++i) {
            const QString role =
                i == 0 ? QStringLiteral("Petugas Jaga") : QStringLiteral("Komandan Regu");
            const QRectF box(i * half + half * 0.2, y_, half * 0.6, height);
            // In the counting pass only y_ moves, so both passes reach the same page breaks.
            if (painter_) {
                painter_->setFont(bold_);
                painter_->drawText(QRectF(box.left(), box.top(), box.width(), lineHeight(bold_)),
                                   Qt::AlignHCenter, role);
                const double lineY = box.bottom() - lineHeight(body_) - mm(1);
                painter_->drawLine(QPointF(box.left(), lineY), QPointF(box.right(), lineY));
                painter_->setFont(body_);
                painter_->drawText(
                    QRectF(box.left(), lineY + mm(0.5), box.width(), lineHeight(body_)),
                    Qt::AlignHCenter, QStringLiteral("Nama dan tanda tangan"));
            }
        }
        y_ += height;
    }

    // Draws the last page's footer, which no page break has drawn.
    void finish() { footer(); }

private:
    // Converts millimetres to device pixels at the logical DPI: at 300 dpi, 1 mm is about 11.8 px.
    double mm(double millimetres) const { return millimetres * device_.logicalDpiX() / 25.4; }
    double lineHeight(const QFont& font) const {
        return QFontMetricsF(font, &device_).lineSpacing();
    }
    double bottom() const { return page_.height() - footerHeight_; }

    // The y_ > 0 check keeps a block taller than a page from opening page after page: at the top
    // of a page it is drawn anyway.
    void need(double height) {
        if (y_ + height > bottom() && y_ > 0)
            newPage();
    }

    // The current page's footer is drawn before the page changes. The device is asked for a new
    // page only when drawing, but the page number rises in both passes so that the counts agree.
    void newPage() {
        footer();
        if (painter_)
            device_.newPage();
        ++page_number_;
        y_ = 0;
        // Every following page names what it belongs to.
        text(QStringLiteral("%1 · %2 · %3")
                 .arg(content_.site, content_.title,
                      indonesian().toString(content_.date, QStringLiteral("d MMMM yyyy"))),
             bold_, Qt::AlignLeft);
        y_ += mm(1);
    }

    void footer() {
        if (!painter_)
            return;
        const double top = page_.height() - lineHeight(small_);
        painter_->setFont(small_);
        painter_->drawLine(QPointF(0, top - mm(1)), QPointF(page_.width(), top - mm(1)));
        const QRectF area(0, top, page_.width(), lineHeight(small_));
        painter_->drawText(area, Qt::AlignLeft,
                           QStringLiteral("Kepala jurnal saat dicetak: %1 · dicetak %2")
                               .arg(content_.journalHead, content_.madeAt.toString(QStringLiteral(
                                                              "dd-MM-yyyy HH:mm:ss"))));
        painter_->drawText(area, Qt::AlignRight,
                           QStringLiteral("Halaman %1 dari %2").arg(page_number_).arg(pages_));
    }

    // The text is measured word-wrapped within the page width in a practically unbounded height,
    // so the measured height is exactly what the block takes.
    void text(const QString& words, const QFont& font, Qt::Alignment align) {
        const QRectF bound = QFontMetricsF(font, &device_)
                                 .boundingRect(QRectF(0, 0, page_.width(), 1e6),
                                               int(align) | Qt::TextWordWrap, words);
        need(bound.height());
        if (painter_) {
            painter_->setFont(font);
            painter_->drawText(QRectF(0, y_, page_.width(), bound.height()),
                               int(align) | Qt::TextWordWrap, words);
        }
        y_ += bound.height();
    }

    // Height of the tallest wrapped cell, at least one line, measured within each width less the
    // padding on both sides; a cell with no matching width is not measured.
    double rowHeight(const QStringList& cells, const QList<double>& widths,
                     const QFont& font) const {
        const QFontMetricsF metrics(font, &device_);
        double height = metrics.lineSpacing();
        for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i) {
            const QRectF bound = metrics.boundingRect(QRectF(0, 0, widths[i] - 2 * pad_, 1e6),
                                                      Qt::AlignLeft | Qt::TextWordWrap, cells[i]);
            height = std::max(height, bound.height());
        }
        // A row never takes more than half a page; what does not fit is cut off.
        return std::min(height + 2 * pad_, (bottom() - lineHeight(bold_) * 3) / 2);
    }

    // Each cell is clipped to its own rectangle, so text cut off by the height cap does not spill
    // into the next row. cells.value(i) gives an empty cell when a row has fewer values than there
    // are columns.
    void tableRow(const QStringList& cells, const QList<double>& widths, const QFont& font,
                  bool shaded) {
        const double height = rowHeight(cells, widths, font);
        if (painter_) {
            painter_->setFont(font);
            double x = 0;
            for (qsizetype i = 0; i < widths.size(); ++i) {
                const QRectF cell(x, y_, widths[i], height);
                if (shaded)
                    painter_->fillRect(cell, QColor(225, 225, 225));
                painter_->drawRect(cell);
                painter_->save();
                painter_->setClipRect(cell);
                painter_->drawText(cell.adjusted(pad_, pad_, -pad_, -pad_),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells.value(i));
                painter_->restore();
                x += widths[i];
            }
        }
        y_ += height;
    }

    QPagedPaintDevice& device_;
    QPainter* painter_;
    // Held by reference: the content must outlive the Sheet, as it does inside paint.
    const DailyReport::Content& content_;
    int pages_;
    int page_number_ = 1;
    QRectF page_;
    QFont body_, bold_, heading_, subheading_, small_;
    double pad_ = 0, footerHeight_ = 0, y_ = 0;
};

// One column for the running number, one per content column with a width chosen by its name (9
// when the name is not listed), then the record time and the guard. Their order matches the cells
// layOut builds for each row.
QList<Column> entryColumns(const DailyReport::Content& content) {
    QList<Column> columns{{QStringLiteral("No"), 3}};
    for (const QString& name : content.columns) {
        double weight = 9;
        if (name == QLatin1String("Pesan"))
            weight = 34;
        else if (name == QLatin1String("JumlahTamu"))
            weight = 7.5;
        else if (name == QLatin1String("Waktu"))
            weight = 7.5;
        else if (name == QLatin1String("Alamat") || name == QLatin1String("Keterangan"))
            weight = 12;
        columns << Column{name, weight};
    }
    columns << Column{QStringLiteral("Dicatat"), 6} << Column{QStringLiteral("Satpam"), 6};
    return columns;
}

// Both passes must make exactly the same calls in the same order, or the counted pages would
// differ from the drawn ones.
void layOut(Sheet& sheet, const DailyReport::Content& content) {
    sheet.heading();
    // When nothing was recorded, a single line replaces both the entries section and the changes
    // section.
    if (content.nothingRecorded()) {
        sheet.section(QStringLiteral("Entri hari ini"));
        sheet.line(QStringLiteral("Tidak ada entri yang dicatat, diubah atau dihapus pada "
                                  "tanggal ini."),
                   QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    } else {
        sheet.section(QStringLiteral("Entri yang dicatat (%1)").arg(content.rows.size()));
        if (content.rows.isEmpty()) {
            sheet.line(QStringLiteral("Tidak ada entri yang dicatat pada tanggal ini yang "
                                      "masih tersimpan."),
                       QFont(QStringLiteral("DejaVu Sans"), 8));
        } else {
            QList<QStringList> rows;
            int number = 1;
            for (const DailyReport::Recorded& row : content.rows)
                rows << (QStringList{QString::number(number++)}
                         << row.values << row.recorded.toString(QStringLiteral("HH:mm:ss"))
                         << row.guard);
            sheet.table(entryColumns(content), rows);
        }
        sheet.section(
            QStringLiteral("Entri yang diubah atau dihapus (%1)").arg(content.changes.size()));
        if (content.changes.isEmpty()) {
            sheet.line(QStringLiteral("Tidak ada perubahan atau penghapusan."),
                       QFont(QStringLiteral("DejaVu Sans"), 8));
        } else {
            QList<QStringList> rows;
            for (const DailyReport::Change& change : content.changes)
                rows << QStringList{change.time.toString(QStringLiteral("HH:mm:ss")),
                                    change.guard,
                                    change.deleted ? QStringLiteral("Dihapus")
                                                   : QStringLiteral("Diubah"),
                                    change.key,
                                    change.before,
                                    change.deleted ? QStringLiteral("(dihapus)") : change.after};
            // For a deleted entry the after column shows "(dihapus)" instead of a value.
            sheet.table({{QStringLiteral("Waktu"), 6},
                         {QStringLiteral("Satpam"), 6},
                         {QStringLiteral("Aksi"), 6},
                         {QStringLiteral("Kode"), 9},
                         {QStringLiteral("Sebelum"), 36},
                         {QStringLiteral("Sesudah"), 36}},
                        rows);
        }
    }
    sheet.section(QStringLiteral("Satpam yang masuk (login) pada tanggal ini"));
    if (content.signIns.isEmpty()) {
        sheet.line(QStringLiteral("Tidak ada."), QFont(QStringLiteral("DejaVu Sans"), 8));
    } else {
        for (const DailyReport::SignIn& s : content.signIns)
            sheet.line(QStringLiteral("%1 %2, masuk pertama pukul %3")
                           .arg(s.guard, s.name, s.time.toString(QStringLiteral("HH:mm:ss"))),
                       QFont(QStringLiteral("DejaVu Sans"), 8));
    }
    sheet.section(QStringLiteral("Jumlah"));
    const QFont totals(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
    sheet.line(QStringLiteral("Jumlah entri: %1").arg(content.rows.size()), totals);
    // The visitor total is printed only when the content counts visitors.
    if (content.countsVisitors)
        sheet.line(QStringLiteral("Jumlah tamu: %1 (entri tanpa angka jumlah tamu: %2)")
                       .arg(content.visitors)
                       .arg(content.withoutNumber),
                   totals);
    sheet.signatures();
    sheet.finish();
}

} // namespace

namespace ReportPainter {

// A4 landscape with 12 mm margins on every side; the layout draws inside this paint rectangle.
void preparePage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

// The counting pass runs before the painter begins, so the device is not touched. If begin fails,
// 0 is returned even though pages were counted. Empty content still gives at least one page, since
// numbering starts at 1.
int paint(const DailyReport::Content& content, QPagedPaintDevice& device) {
    Sheet counting(device, nullptr, content, 0);
    layOut(counting, content);
    const int pages = counting.page();
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    Sheet drawing(device, &painter, content, pages);
    layOut(drawing, content);
    painter.end();
    return pages;
}

} // namespace ReportPainter
