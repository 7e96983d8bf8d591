/*
 * Checks that Fonts::install makes the Windows families the forms ask for resolve to installed
 * look-alikes, keeping the requested fractional point size and weight. It also checks that nearby
 * fractional sizes still measure differently. Qt runs initTestCase before any other slot, so every
 * case sees the fonts that install registers.
 */
#include "shell/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::install(); }

    // Each row pairs a requested family, point size and weight with the family that should really
    // be matched. The sizes are fractional, so any rounding to whole points fails the size
    // comparisons below.
    void windowsFamiliesResolveToLookAlikes_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("expected");

        QTest::newRow("sans 8.25") << "MS Sans Serif" << 8.25 << false << "Liberation Sans";
        QTest::newRow("sans 8.25 bold") << "MS Sans Serif" << 8.25 << true << "Liberation Sans";
        QTest::newRow("display 9.75") << "MV Boli" << 9.75 << false << "Comic Neue";
        QTest::newRow("display 8.25 bold") << "MV Boli" << 8.25 << true << "Comic Neue";
        QTest::newRow("title 17.25 bold") << "MS Sans Serif" << 17.25 << true << "Liberation Sans";
        QTest::newRow("title 22.5") << "MV Boli" << 22.5 << false << "Comic Neue";
    }

    void windowsFamiliesResolveToLookAlikes() {
        QFETCH(QString, family);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        QFETCH(QString, expected);

        // Without the look-alike installed the check below would only report a fallback.
        QVERIFY2(QFontDatabase::families().contains(expected),
                 qPrintable(expected + " is not installed; run scripts/deps.sh"));

        const QFont font = Fonts::font(family, pointSize, bold);
        QCOMPARE(font.pointSizeF(), pointSize);
        QCOMPARE(font.bold(), bold);

        // QFontInfo reports the font actually matched, not the one requested, so these comparisons
        // catch a silent fallback to another family or a rounded size.
        const QFontInfo info(font);
        QCOMPARE(info.family(), expected);
        QCOMPARE(info.pointSizeF(), pointSize);
        QCOMPARE(info.bold(), bold);
    }

    void fractionalSizesAreDrawnLarger() {
        // 8.25 and 9.75 must not collapse onto the same whole size when drawn.
        const QFontMetricsF small(Fonts::font(Fonts::display, 8.25));
        const QFontMetricsF large(Fonts::font(Fonts::display, 9.75));
        // QFontMetricsF keeps the height as a float, so a strict greater-than shows that the 9.75
        // request really measured larger than 8.25.
        QVERIFY(large.height() > small.height());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
