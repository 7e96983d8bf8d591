#include "support/faults.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "data/gridstatements.h"
#include "data/module1.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/statements.h"
#include "data/tablemodel.h"
#include "records/datagrid.h"
#include "records/messages.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

constexpr int FixtureRows = 2000;
const QString GridConnection = QStringLiteral("grid");

constexpr Sql InsertPetugas{"INSERT INTO TBL_PETUGAS VALUES (?,?,?,?,?,?,?,?)"};
constexpr Sql AllPetugasRows{"SELECT * FROM TBL_PETUGAS ORDER BY rowid"};
constexpr Sql DeleteRowidRange{"DELETE FROM TBL_PETUGAS WHERE rowid BETWEEN ? AND ?"};
constexpr Sql DeleteEveryThird{
    "DELETE FROM TBL_PETUGAS WHERE rowid BETWEEN ? AND ? AND rowid % 3 = 0"};
constexpr Sql Lock{"BEGIN EXCLUSIVE"};
constexpr Sql Unlock{"ROLLBACK"};
constexpr Sql DropCountUp{"DROP TRIGGER TBL_PETUGAS_TAMBAH"};
constexpr Sql DropCountDown{"DROP TRIGGER TBL_PETUGAS_KURANG"};
constexpr Sql DropCountReplace{"DROP TRIGGER TBL_PETUGAS_GANTI"};
constexpr Sql DropCountRekey{"DROP TRIGGER TBL_PETUGAS_UBAH"};
constexpr Sql DropCounts{"DROP TABLE TBL_JUMLAH"};
constexpr Sql InflateCount{
    "UPDATE TBL_JUMLAH SET JumlahBaris = JumlahBaris + 100000 WHERE NamaTabel = 'TBL_PETUGAS'"};
constexpr Sql ZeroCount{"UPDATE TBL_JUMLAH SET JumlahBaris = 0 WHERE NamaTabel = 'TBL_PETUGAS'"};
constexpr Sql NegativeCount{
    "UPDATE TBL_JUMLAH SET JumlahBaris = -5 WHERE NamaTabel = 'TBL_PETUGAS'"};

// One fixture row; every seventh row leaves Keterangan NULL.
QVariantList fixtureRow(const QString& prefix, int i) {
    return {QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("Tamu %1").arg(i),
            QStringLiteral("Jl. Industri %1").arg(i),
            QStringLiteral("Gudang %1").arg(i % 13),
            i % 7 == 0 ? QVariant(QMetaType::fromType<QString>()) : QStringLiteral("Ket %1").arg(i),
            QStringLiteral("2024-01-01 08:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
            QString::number(i % 5 + 1),
            QStringLiteral("Zona %1").arg(QChar(u'A' + i % 4))};
}

// A plain connection to the same file, for setting up and for reading the truth back.
class Direct {
public:
    Direct() {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(Module1::databasePath());
        db_ = db;
        if (!db_.open())
            qFatal("cannot open the fixture database");
    }
    ~Direct() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name());
    }
    QSqlDatabase& db() { return db_; }

    qint64 scalar(const Sql& statement) {
        QSqlQuery query(db_);
        if (!query.exec(QString::fromUtf8(statement.text())) || !query.next())
            qFatal("%s", qPrintable(query.lastError().text()));
        return query.value(0).toLongLong();
    }

    void exec(const Sql& statement, const QVariantList& values = {}) {
        QSqlQuery query(db_);
        query.prepare(QString::fromUtf8(statement.text()));
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("%s", qPrintable(query.lastError().text()));
    }

    void insertPetugas(const QString& prefix, int from, int count) {
        db_.transaction();
        for (int i = from; i < from + count; ++i)
            exec(InsertPetugas, fixtureRow(prefix, i));
        db_.commit();
    }

    QList<QStringList> allPetugas() {
        QSqlQuery query(db_);
        query.exec(QString::fromUtf8(AllPetugasRows.text()));
        QList<QStringList> rows;
        while (query.next()) {
            QStringList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c).toString();
            rows << row;
        }
        return rows;
    }

private:
    static QString name() { return QStringLiteral("direct"); }
    QSqlDatabase db_;
};

QStringList modelRow(const QAbstractItemModel& model, int row) {
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.data(model.index(row, c)).toString();
    return cells;
}

QStringList expectedRow(const QString& prefix, int i) {
    QStringList cells;
    for (const QVariant& value : fixtureRow(prefix, i))
        cells << value.toString();
    return cells;
}

} // namespace

class TestTableModel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    std::unique_ptr<TableModel> openPetugas() {
        auto model = std::make_unique<TableModel>(GridConnection);
        if (model->setTable(QStringLiteral("TBL_PETUGAS")).isValid() || model->refresh().isValid())
            return nullptr;
        return model;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        Module1::setDirectoryForTesting(dir_->path());
        Direct direct;
        QVERIFY(!Schema::create(direct.db()).isValid());
        direct.insertPetugas(QStringLiteral("K"), 0, FixtureRows);
    }

    void cleanup() {
        Module1::setBusyTimeoutForTesting(3000);
        Module1::release();
        dir_.reset();
    }

    // Each row read cold by a fresh model: the first read of a page may start at the top,
    // at the bottom, or in the middle of the table.
    void rowsInTableOrder_data() {
        QTest::addColumn<int>("row");
        for (int row : {0, 1, 255, 256, 257, 511, 512, 1000, 1791, 1792, FixtureRows - 1})
            QTest::addRow("row %d", row) << row;
    }

    void rowsInTableOrder() {
        QFETCH(int, row);
        auto model = openPetugas();
        QVERIFY(model);
        QCOMPARE(model->rowCount(), FixtureRows);
        QCOMPARE(modelRow(*model, row), expectedRow(QStringLiteral("K"), row));
    }

    void nullShowsEmpty() {
        auto model = openPetugas();
        QVERIFY(model);
        const QVariant cell = model->data(model->index(7, 4));
        QVERIFY(cell.isValid());
        QCOMPARE(cell.toString(), QString());
        QCOMPARE(model->data(model->index(8, 4)).toString(), QStringLiteral("Ket 8"));
    }

    void randomSampleMatchesDirectQuery() {
        auto model = openPetugas();
        QVERIFY(model);
        const QList<QStringList> truth = Direct().allPetugas();
        QRandomGenerator random(20240101);
        for (int n = 0; n < 300; ++n) {
            const int row = int(random.bounded(FixtureRows));
            QCOMPARE(modelRow(*model, row), truth.at(row));
        }
    }

    void bottomReachableFirst() {
        auto model = openPetugas();
        QVERIFY(model);
        QCOMPARE(model->data(model->index(FixtureRows - 1, 0)).toString(),
                 QStringLiteral("K01999"));
        // Only the last page was read to show it.
        QVERIFY(model->cachedRowCount() <= TableModel::PageRows);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("K00000"));
        QCOMPARE(modelRow(*model, 1000), expectedRow(QStringLiteral("K"), 1000));
        QCOMPARE(modelRow(*model, FixtureRows - 2), expectedRow(QStringLiteral("K"), 1998));
    }

    void headers_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("satpam") << "TBL_SATPAM" << 0;
        QTest::newRow("petugas") << "TBL_PETUGAS" << FixtureRows;
        QTest::newRow("pos2") << "TBL_POS2" << 0;
        QTest::newRow("pos3") << "TBL_POS3" << 0;
        QTest::newRow("pesan") << "TBL_PESAN" << 0;
    }

    void headers() {
        QFETCH(QString, table);
        QFETCH(int, rows);
        TableModel model(GridConnection);
        QVERIFY(!model.setTable(table).isValid());
        QVERIFY(!model.refresh().isValid());
        QStringList expected = Schema::columns(table);
        // The guards' grid leaves the password hashes in the database.
        expected.removeAll(QStringLiteral("PasswordSatpam"));
        QCOMPARE(model.columnCount(), expected.size());
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, expected);
        QCOMPARE(model.rowCount(), rows);
    }

    void readOnly() {
        auto model = openPetugas();
        QVERIFY(model);
        const QModelIndex cell = model->index(3, 1);
        QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(cell, QStringLiteral("x")));
        QCOMPARE(model->data(cell).toString(), QStringLiteral("Tamu 3"));
    }

    // Rows deleted at the start, in a block in the middle, scattered, and at the end leave
    // gaps in the rowids; new rows follow. After refresh every position must show the row
    // the table has there, whatever order the rows are asked for in. (No item model tester
    // here: it walks every row in order, which would leave nothing to find by stepping.)
    void refreshAfterInsertsAndDeletes() {
        auto model = openPetugas();
        QVERIFY(model);
        QCOMPARE(model->data(model->index(900, 0)).toString(), QStringLiteral("K00900"));

        {
            Direct direct;
            direct.exec(DeleteEveryThird, {1600, 1700});
        }
        QVERIFY(!model->refresh().isValid());
        const int counted = model->rowCount();
        QCOMPARE(counted, FixtureRows - 33); // rowids 1602, 1605, ..., 1698
        {
            Direct direct;
            direct.insertPetugas(QStringLiteral("N"), 0, 40);
        }
        // Until refreshed the model keeps its own snapshot: the bottom is still the row
        // that was last when it was counted, even though it is read only now.
        QCOMPARE(model->rowCount(), counted);
        QCOMPARE(model->data(model->index(counted - 1, 0)).toString(), QStringLiteral("K01999"));
        QCOMPARE(model->data(model->index(1000, 0)).toString(), QStringLiteral("K01000"));

        QList<QStringList> truth;
        {
            Direct direct;
            direct.exec(DeleteRowidRange, {1, 10});
            direct.exec(DeleteRowidRange, {300, 799});
            direct.exec(DeleteEveryThird, {1200, 1500});
            direct.exec(DeleteRowidRange, {FixtureRows + 40, FixtureRows + 40});
            direct.insertPetugas(QStringLiteral("M"), 0, 300);
            truth = direct.allPetugas();
        }
        QVERIFY(!model->refresh().isValid());
        QCOMPARE(model->rowCount(), truth.size());

        QList<int> order(truth.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int row : order)
            QCOMPARE(modelRow(*model, row), truth.at(row));
    }

    void refreshFailsOnMissingFile() {
        auto model = openPetugas();
        QVERIFY(model);
        QAbstractItemModelTester tester(model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model->data(model->index(10, 0)).isValid());
        QVERIFY(QFile::remove(Module1::databasePath()));

        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        const QSqlError error = model->refresh();
        QVERIFY(error.isValid());
        QVERIFY(!error.nativeErrorCode().isEmpty());
        QVERIFY(!error.databaseText().isEmpty());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
        QCOMPARE(model->cachedRowCount(), 0);
        QVERIFY(!model->headerData(0, Qt::Horizontal).isValid());
        // Never an empty file in its place.
        QVERIFY(!QFile::exists(Module1::databasePath()));
    }

    void unknownTableIsRefused() {
        auto model = openPetugas();
        QVERIFY(model);
        QVERIFY(model->setTable(QStringLiteral("TBL_PETUGAS; DROP TABLE TBL_SATPAM")).isValid());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
        QVERIFY(model->refresh().isValid());
        QCOMPARE(model->rowCount(), 0);
    }

    // A page that cannot be read shows empty and is reported once; the model does not keep
    // retrying (each try would wait out the busy timeout) until it is refreshed.
    // Pages that fail to read, as a failing disk's do: those of the rows from a quarter of the
    // table on, but the last (read at load for the table's bounds). Another program's lock
    // no longer stops a read, in write-ahead mode.
    static std::optional<DamagedPages> damageLaterRows() {
        const QList<qint64> leaves = tablePages(Module1::databasePath(), "TBL_PETUGAS");
        if (leaves.size() < 8)
            return std::nullopt;
        const qsizetype from = leaves.size() / 4;
        return std::optional<DamagedPages>(std::in_place, Module1::databasePath(),
                                           leaves.mid(from, leaves.size() - from - 1));
    }

    void readFailureIsSignalledOnce() {
        auto model = openPetugas();
        QVERIFY(model);
        QSignalSpy failed(model.get(), &TableModel::readFailed);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("K00000"));

        std::optional<DamagedPages> damaged = damageLaterRows();
        QVERIFY(damaged);
        QVERIFY(!model->data(model->index(1500, 0)).isValid());
        QVERIFY(!model->data(model->index(1000, 0)).isValid());
        // Rows already read still show.
        QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("K00001"));
        QCOMPARE(failed.count(), 0); // delivered from the event loop, not from data()
        QTRY_COMPARE(failed.count(), 1);
        const auto error = failed.at(0).at(0).value<QSqlError>();
        QVERIFY(error.isValid());
        QVERIFY(!error.nativeErrorCode().isEmpty());

        damaged.reset();
        QVERIFY(!model->data(model->index(1500, 0)).isValid());
        QTest::qWait(20);
        QCOMPARE(failed.count(), 1);

        QVERIFY(!model->refresh().isValid());
        QCOMPARE(model->data(model->index(1500, 0)).toString(), QStringLiteral("K01500"));
        QCOMPARE(failed.count(), 1);
    }

    // A failure reported just before a refresh belongs to the old contents and is dropped.
    void staleFailureNotDelivered() {
        auto model = openPetugas();
        QVERIFY(model);
        QSignalSpy failed(model.get(), &TableModel::readFailed);
        {
            std::optional<DamagedPages> damaged = damageLaterRows();
            QVERIFY(damaged);
            QVERIFY(!model->data(model->index(1500, 0)).isValid());
        }
        QVERIFY(!model->refresh().isValid());
        QTest::qWait(20);
        QCOMPARE(failed.count(), 0);
    }

    void cacheStaysBounded() {
        auto model = openPetugas();
        QVERIFY(model);
        constexpr int bound = TableModel::PageRows * TableModel::CachedPages;
        static_assert(bound < FixtureRows, "the fixture must not fit in the cache");
        for (int row = 0; row < FixtureRows; ++row)
            QCOMPARE(model->data(model->index(row, 0)).toString(),
                     QStringLiteral("K%1").arg(row, 5, 10, QLatin1Char('0')));
        QVERIFY(model->cachedRowCount() <= bound);
        for (int row = FixtureRows - 1; row >= 0; row -= 97)
            QCOMPARE(model->data(model->index(row, 0)).toString(),
                     QStringLiteral("K%1").arg(row, 5, 10, QLatin1Char('0')));
        QVERIFY(model->cachedRowCount() <= bound);
    }

    // The engine keeps every table's row count through inserts and deletes in bulk and one
    // by one, so that a reload never has to count millions of rows.
    void storedCountsFollowWrites() {
        const TableStatements* const tables[] = {&Statements::Satpam, &Statements::Petugas,
                                                 &Statements::Pos2, &Statements::Pos3,
                                                 &Statements::Pesan};
        static_assert(std::size(tables) == std::size(Grid::All));
        Direct direct;
        for (std::size_t t = 0; t < std::size(tables); ++t) {
            const TableStatements& table = *tables[t];
            const GridStatements& grid = *Grid::All[t];
            QCOMPARE(QLatin1String(table.table), QLatin1String(grid.table));
            const auto columns = Schema::columns(QString::fromLatin1(table.table)).size();
            auto key = [](int i) { return QStringLiteral("C%1").arg(i); };
            direct.db().transaction();
            for (int i = 0; i < 60; ++i) {
                QVariantList values{key(i)};
                for (qsizetype c = 1; c < columns; ++c)
                    values << QStringLiteral("nilai %1").arg(c);
                direct.exec(table.insert, values);
            }
            direct.db().commit();
            for (int i = 0; i < 60; i += 3)
                direct.exec(table.remove, {key(i)});
            // A refused insert (the code is taken) counts nothing.
            QSqlQuery taken(direct.db());
            taken.prepare(QString::fromUtf8(table.insert.text()));
            for (qsizetype c = 0; c < columns; ++c)
                taken.addBindValue(key(1));
            QVERIFY(!taken.exec());
            const qint64 expected =
                (grid.table == QLatin1String("TBL_PETUGAS") ? FixtureRows : 0) + 40;
            QCOMPARE(direct.scalar(grid.count), expected);
            QCOMPARE(direct.scalar(grid.storedCount), expected);
        }
    }

    // A file made before the engine kept row counts, or one whose counting was taken apart or
    // edited by hand, is counted the long way: the grid still has every row, and no more.
    void countedWithoutStoredCount_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("no counting table or triggers") << 0;
        QTest::newRow("triggers dropped, count gone stale") << 1;
        QTest::newRow("count larger than the table can hold") << 2;
        QTest::newRow("count zero with rows present") << 3;
        QTest::newRow("count negative") << 4;
    }

    void countedWithoutStoredCount() {
        QFETCH(int, damage);
        QList<QStringList> truth;
        {
            Direct direct;
            // Counting taken apart before the writes leaves the kept count stale; a count
            // edited after them is one these rows cannot have.
            if (damage <= 1) {
                direct.exec(DropCountUp);
                direct.exec(DropCountDown);
                direct.exec(DropCountReplace);
                direct.exec(DropCountRekey);
            }
            if (damage == 0)
                direct.exec(DropCounts);
            // Rows gone from the middle: a stale count still fits between the bounds.
            direct.exec(DeleteRowidRange, {100, 109});
            direct.insertPetugas(QStringLiteral("N"), 0, 5);
            if (damage >= 2)
                direct.exec(damage == 2 ? InflateCount : damage == 3 ? ZeroCount : NegativeCount);
            truth = direct.allPetugas();
        }
        auto model = openPetugas();
        QVERIFY(model);
        QCOMPARE(model->rowCount(), truth.size());
        for (int row : {0, 1, int(truth.size()) / 2, int(truth.size()) - 1})
            QCOMPARE(modelRow(*model, row), truth.at(row));
    }

    // What the guard saves through the post 1 form shows in its grid after the reload, even
    // where the grid held the old row in memory: an edit of the last row (read by the last
    // arrow just before), a new row at the end and a delete near the top. Qt's model tester
    // watches every reload.
    void changesThroughFormShowAfterReload() {
        MessageRecorder recorder;
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        QAbstractItemModel* model = d.grid()->sourceModel();
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), FixtureRows);
        click(child<QAbstractButton>(d.form(), QStringLiteral("Adodc1Last")));
        QCOMPARE(d.grid()->currentRow(), FixtureRows - 1);
        QCOMPARE(modelRow(*model, FixtureRows - 1), expectedRow(QStringLiteral("K"), 1999));

        const QString last = QStringLiteral("K01999");
        typeInto(d.text(1), last);
        d.enter();
        d.press(2);
        d.fill(last);
        d.press(2);
        QCOMPARE(recorder.take(), Messages::UpdateBerhasil);
        QCOMPARE(model->rowCount(), FixtureRows);
        QCOMPARE(modelRow(*model, FixtureRows - 1), QStringList{last} + d.defaultValues(last));

        const QString added = QStringLiteral("A-BARU");
        d.press(1);
        d.fill(added);
        d.press(1);
        QCOMPARE(recorder.take(), Messages::TambahBerhasil);
        QCOMPARE(model->rowCount(), FixtureRows + 1);
        QCOMPARE(modelRow(*model, FixtureRows), QStringList{added} + d.defaultValues(added));

        // Row 0 leaves a field empty, and a delete needs every field: the second row goes.
        typeInto(d.text(1), QStringLiteral("K00001"));
        d.enter();
        d.press(3);
        d.press(3);
        QCOMPARE(recorder.take(), Messages::HapusBerhasil);
        const QList<QStringList> truth = Direct().allPetugas();
        QCOMPARE(model->rowCount(), truth.size());
        QCOMPARE(truth.size(), FixtureRows);
        for (int row = 0; row < truth.size(); ++row)
            QCOMPARE(modelRow(*model, row), truth.at(row));
        QVERIFY(recorder.messages.isEmpty());
    }

    void modelTesterDuringRefreshAndReads() {
        TableModel model(GridConnection);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!model.setTable(QStringLiteral("TBL_PESAN")).isValid());
        QVERIFY(!model.refresh().isValid());
        QVERIFY(!model.setTable(QStringLiteral("TBL_PETUGAS")).isValid());
        QVERIFY(!model.refresh().isValid());
        for (int row : {FixtureRows - 1, 0, 1234, 600})
            QVERIFY(model.data(model.index(row, 7)).isValid());
        {
            Direct direct;
            direct.exec(DeleteRowidRange, {100, 400});
        }
        QVERIFY(!model.refresh().isValid());
        QCOMPARE(model.rowCount(), FixtureRows - 301);
        QVERIFY(!model.refresh().isValid());
    }
};

QTEST_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
