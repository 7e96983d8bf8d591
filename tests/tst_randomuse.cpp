// Long random runs of user events on each record form, checked after every event against a
// small model of the workflow: the table, the grid, the captions, the enabled flags, the
// field texts, whether the form is shown, and the message.
//
// JAGAWISMA_RANDOM_SEED replays a run (the seed is printed, and named in any failure);
// JAGAWISMA_RANDOM_EVENTS sets the events per form.
#include "support/badinput.h"
#include "support/faults.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "data/password.h"
#include "records/datagrid.h"
#include "records/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QtTest>

namespace {

enum class State { Initial, Adding, Editing, Deleting };

const QString Captions[] = {
    QStringLiteral("Input,Edit,Hapus,Tutup"), QStringLiteral("Simpan,Edit,Hapus,Batal"),
    QStringLiteral("Input,Simpan,Hapus,Batal"), QStringLiteral("Input,Edit,Delete,Batal")};
const QString Flags[] = {QStringLiteral("1111"), QStringLiteral("1001"), QStringLiteral("0101"),
                         QStringLiteral("0011")};

// A few codes, so that saves meet taken codes and lookups find rows; awkward on purpose.
const QStringList Codes{
    QStringLiteral("A"),           QStringLiteral("A "),
    QStringLiteral(" A"),          QStringLiteral("'; DROP TABLE TBL_SATPAM; --"),
    QStringLiteral("' or '1'='1"), QStringLiteral("Đặng"),
    QStringLiteral("👮"),           QStringLiteral("%"),
    QStringLiteral("_"),           QString()};

QStringList valuePool() {
    QStringList pool{QStringLiteral("Budi"), QStringLiteral("08:15")};
    for (const BadInput& input : badInputs(false))
        pool << input.value;
    return pool;
}

// The workflow as the user sees it, kept by hand.
struct Model {
    const FormInfo& info;
    bool guards;
    State state = State::Initial;
    bool visible = true;
    QStringList fields;       // Text1..TextN, then the choice
    QList<QStringList> table; // rows in table order; a guard's password in the clear
    QList<QString> hashes;    // guards: the stored hash of each row, once seen
    QList<QStringList> grid;  // the table as of the last reload, as the grid shows it
    QString message;          // what the last event should have said
    bool messageIsPrefix = false;

    explicit Model(const FormInfo& info)
        : info(info), guards(info.table == QLatin1String("TBL_SATPAM")) {
        clearFields();
    }

    void clearFields() { fields = QStringList(info.texts + 1, QString()); }
    qsizetype find(const QString& key) const {
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (table[i][0] == key)
                return i;
        }
        return -1;
    }
    QList<QStringList> gridView() const {
        QList<QStringList> rows;
        for (const QStringList& row : table)
            rows << (guards ? QStringList{row[0], row[1], row[3]} : row);
        return rows;
    }
    void reset() {
        clearFields();
        state = State::Initial;
    }

    void press(int button) {
        const QString& flags = Flags[int(state)];
        if (flags[button - 1] != '1')
            return; // a disabled button gives no click
        const State into[] = {State::Adding, State::Editing, State::Deleting};
        if (button == 4) {
            if (state == State::Initial)
                visible = false;
            else
                reset();
        } else if (state == State::Initial) {
            state = into[button - 1];
        } else {
            save(button);
        }
    }

    void save(int button) {
        QStringList needed = fields;
        if (guards && button != 1)
            needed = {fields[0], fields[1], fields[3]};
        if (needed.contains(QString())) {
            message = Messages::IsiData;
            return;
        }
        const qsizetype at = find(fields[0]);
        if (button == 1) {
            if (at >= 0) {
                message = Messages::KodeDipakai;
                messageIsPrefix = true;
                return;
            }
            table << fields;
            hashes << QString();
            message = Messages::TambahBerhasil;
        } else if (at < 0) {
            message = Messages::TidakDitemukan;
            return;
        } else if (button == 2) {
            QStringList row = fields;
            if (guards && fields[2].isEmpty())
                row[2] = table[at][2]; // the stored password stays
            else if (guards)
                hashes[at] = QString(); // a new hash, to be seen
            table[at] = row;
            message = Messages::UpdateBerhasil;
        } else {
            table.removeAt(at);
            hashes.removeAt(at);
            message = Messages::HapusBerhasil;
        }
        reset();
        grid = gridView();
    }

    void enter() {
        const qsizetype at = find(fields[0]);
        if (at < 0) {
            message = Messages::TidakDitemukan;
            return;
        }
        for (int i = 1; i < fields.size(); ++i)
            fields[i] = table[at][i];
        if (guards)
            fields[2] = QString(); // a password is never shown
    }
};

// What a run did: every event in order, and how many saves, edits and deletes succeeded.
struct Run {
    QStringList events;
    int adds = 0, edits = 0, deletes = 0;
    qsizetype rowsAtEnd = 0;
    int saves() const { return adds + edits + deletes; }
};

// A code for Text1: while the form waits for an edit or a delete, often one that is in the
// table, so that those reach their saves; otherwise one of the awkward few.
QString pickCode(QRandomGenerator& random, const Model& model, bool allowEmpty) {
    const bool needsRow = model.state == State::Editing || model.state == State::Deleting;
    if (needsRow && !model.table.isEmpty() && random.bounded(3) != 0)
        return model.table[random.bounded(int(model.table.size()))][0];
    return Codes[random.bounded(int(Codes.size()) - (allowEmpty ? 0 : 1))];
}

// Whether a guard's password is typed: always for a new guard when the whole form is typed,
// for there is no save without one; otherwise now and then, since each one typed means a slow
// hash when it is saved, and an empty one keeps the stored password.
bool typesPassword(QRandomGenerator& random, const Model& model, bool wholeForm) {
    if (model.state == State::Adding)
        return wholeForm || random.bounded(2) == 0;
    return random.bounded(4) == 0;
}

// Runs the events on a fresh form and file from the seed, checking everything after each
// event; a mismatch fails the current test, naming the seed and the last events.
void runRandom(const QString& form, quint32 seed, int events, Run& run) {
    QRandomGenerator random(seed);
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    MessageRecorder recorder;
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    Model model(info);
    const QStringList values = valuePool();

    for (int event = 0; event < events; ++event) {
        QString what;
        model.message.clear();
        model.messageIsPrefix = false;
        if (!model.visible) {
            what = QStringLiteral("show");
            d.form()->show();
            model.visible = true;
        } else {
            const int kind = int(random.bounded(100));
            const int field = int(random.bounded(info.texts + 1)); // 0-based; last is Combo1
            if (kind < 50) {
                // Now and then a field is emptied; a form that is never filled never saves.
                QString value = field == 0 ? pickCode(random, model, true)
                                : random.bounded(20) == 0
                                    ? QString()
                                    : values[random.bounded(int(values.size()))];
                if (model.guards && field == 2 && !typesPassword(random, model, false))
                    value.clear();
                QWidget* target =
                    field < info.texts ? static_cast<QWidget*>(d.text(field + 1)) : d.combo();
                what = QStringLiteral("type into %1: %2").arg(target->objectName(), value.left(40));
                if (random.bounded(2))
                    typeInto(target, value);
                else
                    pasteInto(target, value);
                model.fields[field] = value;
            } else if (kind < 58) {
                // The whole form typed in one go, as a guard does for a new entry.
                what = QStringLiteral("type into every field");
                for (int f = 0; f <= info.texts; ++f) {
                    QString value = f == 0 ? pickCode(random, model, false)
                                           : values[random.bounded(int(values.size()))];
                    if (model.guards && f == 2 && !typesPassword(random, model, true))
                        value.clear();
                    typeInto(f < info.texts ? static_cast<QWidget*>(d.text(f + 1)) : d.combo(),
                             value);
                    model.fields[f] = value;
                }
                what += QStringLiteral(": %1").arg(model.fields[0]);
            } else if (kind < 61) {
                const int item = int(random.bounded(int(info.choices.size())));
                what = QStringLiteral("choose %1").arg(info.choices[item]);
                d.combo()->setCurrentIndex(item);
                model.fields.last() = info.choices[item];
            } else if (kind < 88) {
                // Batal empties every field, so it comes less often than the others.
                const int pick = int(random.bounded(10));
                const int button = pick < 3 ? 1 : pick < 6 ? 2 : pick < 9 ? 3 : 4;
                what = QStringLiteral("press Command%1 (%2)")
                           .arg(button)
                           .arg(d.button(button)->text());
                d.press(button);
                model.press(button);
            } else if (kind < 97) {
                what = QStringLiteral("Enter in Text1");
                d.enter();
                model.enter();
            } else {
                what = QStringLiteral("hide and show");
                d.form()->hide();
                d.form()->show();
            }
        }
        run.events << QStringLiteral("%1: %2").arg(event).arg(what);
        const QStringList said = recorder.messages;
        recorder.messages.clear();
        run.adds += int(model.message == Messages::TambahBerhasil);
        run.edits += int(model.message == Messages::UpdateBerhasil);
        run.deletes += int(model.message == Messages::HapusBerhasil);

        // Everything the user can see, and the file.
        QStringList wrong;
        if (d.form()->isVisible() != model.visible)
            wrong << QStringLiteral("shown: %1").arg(d.form()->isVisible());
        if (d.captions() != Captions[int(model.state)])
            wrong << QStringLiteral("captions %1, model %2")
                         .arg(d.captions(), Captions[int(model.state)]);
        if (d.enabledFlags() != Flags[int(model.state)])
            wrong << QStringLiteral("enabled %1").arg(d.enabledFlags());
        if (d.fieldTexts() != model.fields)
            wrong << QStringLiteral("fields [%1], model [%2]")
                         .arg(d.fieldTexts().join('|'), model.fields.join('|'));
        const bool messageRight =
            model.message.isEmpty()
                ? said.isEmpty()
                : said.size() == 1 && (model.messageIsPrefix ? said[0].startsWith(model.message)
                                                             : said[0] == model.message);
        if (!messageRight)
            wrong << QStringLiteral("told [%1], model \"%2\"").arg(said.join('|'), model.message);
        const QList<QStringList> rows = fixture.rows(info.table);
        if (rows.size() != model.table.size()) {
            wrong << QStringLiteral("%1 rows, model %2").arg(rows.size()).arg(model.table.size());
        } else {
            for (qsizetype r = 0; r < rows.size(); ++r) {
                QStringList expected = model.table[r];
                if (model.guards) {
                    // A new hash is checked once against its password, then must stay.
                    if (model.hashes[r].isEmpty() && Password::check(rows[r][2], expected[2]))
                        model.hashes[r] = rows[r][2];
                    expected[2] = model.hashes[r];
                }
                if (rows[r] != expected)
                    wrong << QStringLiteral("row %1 [%2], model [%3]")
                                 .arg(r)
                                 .arg(rows[r].join('|'), expected.join('|'));
            }
        }
        // The journal replayed gives the table as it is, with one entry for every save.
        const Journal::VerifyResult journal = verifyJournal(fixture.path());
        if (!journal.ok())
            wrong << QStringLiteral("journal: %1 %2 %3")
                         .arg(journal.error.text(), journal.brokenReason,
                              journal.differences.join(' '));
        if (journal.entries != run.saves())
            wrong << QStringLiteral("%1 journal entries, %2 saves")
                         .arg(journal.entries)
                         .arg(run.saves());
        QAbstractItemModel* grid = d.grid()->sourceModel();
        if (grid->rowCount() != model.grid.size()) {
            wrong << QStringLiteral("grid %1 rows, model %2")
                         .arg(grid->rowCount())
                         .arg(model.grid.size());
        } else {
            for (int r = 0; r < grid->rowCount(); ++r) {
                for (int c = 0; c < grid->columnCount(); ++c) {
                    if (grid->index(r, c).data().toString() != model.grid[r].value(c))
                        wrong << QStringLiteral("grid cell %1,%2").arg(r).arg(c);
                }
            }
        }
        if (!wrong.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2:\n  %3\nlast events:\n  %4")
                                 .arg(seed)
                                 .arg(event)
                                 .arg(wrong.join(QStringLiteral("\n  ")),
                                      run.events.mid(qMax<qsizetype>(0, run.events.size() - 15))
                                          .join(QStringLiteral("\n  ")))));
        }
    }
    run.rowsAtEnd = model.table.size();
}

// The seed of a run: JAGAWISMA_RANDOM_SEED read as the 32-bit unsigned number it is printed
// as, so every printed seed replays; a new one when it is not set.
quint32 runSeed() {
    bool fixed = false;
    const quint32 given = qEnvironmentVariable("JAGAWISMA_RANDOM_SEED").toUInt(&fixed);
    return fixed ? given : QRandomGenerator::global()->generate();
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void randomUse_data();
    void randomUse();
    void seedReplays_data();
    void seedReplays();
};

void TestRandomUse::randomUse_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("events");
    bool ok = false;
    const int perForm = qEnvironmentVariableIntValue("JAGAWISMA_RANDOM_EVENTS", &ok);
    for (const FormInfo& info : recordForms()) {
        // Every save on the guard form hashes a password, which is slow by design.
        const int events = ok ? perForm : info.table == QLatin1String("TBL_SATPAM") ? 3000 : 6000;
        QTest::newRow(qPrintable(info.name)) << info.name << events;
    }
}

void TestRandomUse::randomUse() {
    QFETCH(QString, form);
    QFETCH(int, events);
    const quint32 seed = runSeed();
    qInfo("seed %u: replay with JAGAWISMA_RANDOM_SEED=%u tst_randomuse \"randomUse:%s\"", seed,
          seed, qPrintable(form));
    Run run;
    runRandom(form, seed, events, run);
    if (QTest::currentTestFailed())
        return;
    qInfo("%d events: %d saved, %d edited, %d deleted, %lld rows at the end", events, run.adds,
          run.edits, run.deletes, qlonglong(run.rowsAtEnd));
    // A run that never reaches a save, an edit or a delete checks only the refusals. The
    // full runs reach about twenty of each on the guard form and forty on the others; short
    // runs asked for by hand may miss one.
    if (events >= 3000) {
        QVERIFY2(run.adds >= 5,
                 qPrintable(QStringLiteral("seed %1: %2 saves").arg(seed).arg(run.adds)));
        QVERIFY2(run.edits >= 5,
                 qPrintable(QStringLiteral("seed %1: %2 edits").arg(seed).arg(run.edits)));
        QVERIFY2(run.deletes >= 5,
                 qPrintable(QStringLiteral("seed %1: %2 deletes").arg(seed).arg(run.deletes)));
    }
}

void TestRandomUse::seedReplays_data() {
    QTest::addColumn<QString>("seedText");
    QTest::addColumn<quint32>("seed");
    // Seeds of 2^31 and more are printed like any other and must replay like any other.
    QTest::newRow("2^31") << QStringLiteral("2147483648") << quint32(2147483648u);
    QTest::newRow("largest") << QStringLiteral("4294967295") << quint32(4294967295u);
}

// A printed seed, given back, runs the very same events to the very same end.
void TestRandomUse::seedReplays() {
    QFETCH(QString, seedText);
    QFETCH(quint32, seed);
    const QByteArray before = qgetenv("JAGAWISMA_RANDOM_SEED");
    const bool wasSet = qEnvironmentVariableIsSet("JAGAWISMA_RANDOM_SEED");
    qputenv("JAGAWISMA_RANDOM_SEED", seedText.toLatin1());
    const quint32 read = runSeed();
    if (wasSet)
        qputenv("JAGAWISMA_RANDOM_SEED", before);
    else
        qunsetenv("JAGAWISMA_RANDOM_SEED");
    QCOMPARE(read, seed);

    Run first, second;
    runRandom(QStringLiteral("FormPesan"), read, 250, first);
    QVERIFY(!QTest::currentTestFailed());
    runRandom(QStringLiteral("FormPesan"), read, 250, second);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(second.events, first.events);
    QCOMPARE(second.adds, first.adds);
    QCOMPARE(second.edits, first.edits);
    QCOMPARE(second.deletes, first.deletes);
    QCOMPARE(second.rowsAtEnd, first.rowsAtEnd);
    // And the events do come from the seed: another one runs others.
    Run other;
    runRandom(QStringLiteral("FormPesan"), read ^ 1u, 250, other);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(other.events != first.events);
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
