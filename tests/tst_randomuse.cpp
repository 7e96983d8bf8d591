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

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void randomUse_data();
    void randomUse();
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
    bool fixed = false;
    // Read as the 32-bit unsigned number it is printed as, so every printed seed replays.
    const quint32 base = qEnvironmentVariable("JAGAWISMA_RANDOM_SEED").toUInt(&fixed);
    const quint32 seed = fixed ? base : QRandomGenerator::global()->generate();
    qInfo("seed %u: replay with JAGAWISMA_RANDOM_SEED=%u tst_randomuse \"randomUse:%s\"", seed,
          seed, qPrintable(form));
    QRandomGenerator random(seed);

    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    MessageRecorder recorder;
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    Model model(info);
    const QStringList values = valuePool();
    QStringList history;
    int saves = 0;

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
                QString value = field == 0 ? Codes[random.bounded(int(Codes.size()))]
                                : random.bounded(20) == 0
                                    ? QString()
                                    : values[random.bounded(int(values.size()))];
                // A guard's password is left empty most of the time: each one typed means a
                // slow hash when it is saved.
                if (model.guards && field == 2 && random.bounded(4) != 0)
                    value.clear();
                QWidget* target =
                    field < info.texts ? static_cast<QWidget*>(d.text(field + 1)) : d.combo();
                what = QStringLiteral("type into %1: %2").arg(target->objectName(), value.left(40));
                if (random.bounded(2))
                    typeInto(target, value);
                else
                    pasteInto(target, value);
                model.fields[field] = value;
            } else if (kind < 56) {
                // The whole form typed in one go, as a guard does for a new entry.
                what = QStringLiteral("type into every field");
                for (int f = 0; f <= info.texts; ++f) {
                    QString value = f == 0 ? Codes[random.bounded(int(Codes.size()) - 1)]
                                           : values[random.bounded(int(values.size()))];
                    if (model.guards && f == 2 && random.bounded(3) != 0)
                        value.clear();
                    typeInto(f < info.texts ? static_cast<QWidget*>(d.text(f + 1)) : d.combo(),
                             value);
                    model.fields[f] = value;
                }
            } else if (kind < 60) {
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
        history << QStringLiteral("%1: %2").arg(event).arg(what);
        if (history.size() > 15)
            history.removeFirst();
        const QStringList said = recorder.messages;
        recorder.messages.clear();
        saves += int(model.message == Messages::TambahBerhasil ||
                     model.message == Messages::UpdateBerhasil ||
                     model.message == Messages::HapusBerhasil);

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
        if (journal.entries != saves)
            wrong << QStringLiteral("%1 journal entries, %2 saves").arg(journal.entries).arg(saves);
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
                                      history.join(QStringLiteral("\n  ")))));
        }
    }
    qInfo("%d events, %d saves, %lld rows at the end", events, saves,
          qlonglong(model.table.size()));
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
