/*
 * Holds the command-line parser, the help texts and the output helpers shared by every admin
 * command. runCommand picks the command named by the first argument and matches the remaining
 * arguments against that command's Option list. The values land in Options, an ordered list of
 * name and value byte pairs. It then checks the required options and calls the handler with a
 * Context that carries the options, the default database path, the password reader, the streams
 * and the usage text. Exit statuses follow one pattern: 0 for help or success, 1 from fail, 2 from
 * any wrongUse.
 */
#include "admincommand.h"

#include "admincommands.h"
#include "data/serversettings.h"

#include <QFile>

namespace Admin {

// Shared by the commands that open a database. It takes a value and is not marked required.
const Option DatabaseOption{
    "--db", QT_TRANSLATE_NOOP("Admin", "BERKAS"),
    QT_TRANSLATE_NOOP("Admin", "Berkas basis data (bawaan: di samping program).")};

const Option IniOption{"--ini", QT_TRANSLATE_NOOP("Admin", "BERKAS"),
                       QT_TRANSLATE_NOOP("Admin", "jagawisma.ini yang menyebut server PostgreSQL "
                                                  "(bawaan: di samping program).")};

namespace {

const char* const Program = "jagawisma-admin";

// Never part of a command's own option list. commandHelp appends it, and runCommand recognises
// --help and -h before any option matching.
const Option HelpOption{"--help", nullptr, QT_TRANSLATE_NOOP("Admin", "Menampilkan bantuan ini.")};

// Placeholders, help and summaries are stored as untranslated QT_TRANSLATE_NOOP literals and are
// translated only here, when text is shown.
QString tr(const char* text) {
    return Text::tr(text);
}

// A positional entry shows only its placeholder (TUJUAN). A named one shows name and placeholder
// (--code KODE). A flag shows only its name (--merge).
QString optionLabel(const Option& option) {
    if (option.positional())
        return tr(option.placeholder);
    QString label = QString::fromLatin1(option.name);
    if (option.placeholder)
        label += QLatin1Char(' ') + tr(option.placeholder);
    return label;
}

// Required entries appear bare and optional ones in brackets, in declared order. Backup, for
// example, gives "Pemakaian: jagawisma-admin backup [--db BERKAS] TUJUAN".
QString usage(const Command& command) {
    QString line =
        Text::tr("Pemakaian: %1 %2").arg(QLatin1String(Program), QLatin1String(command.name));
    for (const Option& option : command.options)
        line += option.required ? QStringLiteral(" %1").arg(optionLabel(option))
                                : QStringLiteral(" [%1]").arg(optionLabel(option));
    return line + QLatin1Char('\n');
}

QString commandHelp(const Command& command) {
    std::vector<Option> arguments, options;
    for (const Option& option : command.options)
        (option.positional() ? arguments : options).push_back(option);
    options.push_back(HelpOption);
    // The width is measured over all entries, positional ones included, so the Argumen and Opsi
    // sections line up in one column.
    qsizetype width = 0;
    for (const Option& option : command.options)
        width = std::max(width, optionLabel(option).size());
    width = std::max(width, optionLabel(HelpOption).size());
    auto lines = [width](const std::vector<Option>& list) {
        QString text;
        for (const Option& option : list)
            text += QStringLiteral("  %1  %2\n")
                        .arg(optionLabel(option), -int(width))
                        .arg(tr(option.help));
        return text;
    };
    QString text =
        usage(command) + QLatin1Char('\n') + tr(command.summary) + QStringLiteral("\n\n");
    if (!arguments.empty())
        text += Text::tr("Argumen:") + QLatin1Char('\n') + lines(arguments) + QLatin1Char('\n');
    return text + Text::tr("Opsi:") + QLatin1Char('\n') + lines(options);
}

QString overview() {
    QString text = Text::tr("Pemakaian: %1 PERINTAH [OPSI...]").arg(QLatin1String(Program)) +
                   QStringLiteral("\n\n") + Text::tr("Perintah:") + QLatin1Char('\n');
    qsizetype width = 0;
    for (const Command& command : commands())
        width = std::max(width, qsizetype(qstrlen(command.name)));
    for (const Command& command : commands()) {
        // The first sentence of the summary is the command's line in the list.
        QString summary = tr(command.summary);
        // Keeps the text up to and including the first period that is followed by a space.
        // "Menulis sebuah tabel sebagai CSV. Berkasnya..." becomes "Menulis sebuah tabel sebagai
        // CSV.", while a summary without ". " is shown whole.
        if (const qsizetype end = summary.indexOf(QLatin1String(". ")); end >= 0)
            summary.truncate(end + 1);
        text +=
            QStringLiteral("  %1  %2\n").arg(QLatin1String(command.name), -int(width)).arg(summary);
    }
    text += QLatin1Char('\n') +
            Text::tr("'%1 PERINTAH --help' menjelaskan opsi sebuah perintah.")
                .arg(QLatin1String(Program)) +
            QLatin1Char('\n') +
            Text::tr("Status keluar: 0 berhasil, 1 gagal (alasannya ditulis ke galat standar), 2 "
                     "pemakaian yang salah.") +
            QLatin1Char('\n');
    return text;
}

// For errors found before a Context exists. It uses the same format and status as
// Context::wrongUse.
int wrongUse(std::FILE* err, const QString& error, const QString& usageText) {
    write(err, QStringLiteral("%1: %2\n").arg(QLatin1String(Program), error) + usageText);
    return 2;
}

bool isHelp(const QByteArray& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

// A linear scan over the stored pairs. A name counts as present even when its value is empty, as
// with flags.
bool Options::has(const char* name) const {
    for (const auto& [key, value] : m_values)
        if (key == name)
            return true;
    return false;
}

QString Options::text(const char* name) const {
    return QString::fromLocal8Bit(bytes(name));
}

// Returns the first value stored under the name, or empty bytes when absent. Use has() to tell
// "absent" from "given empty".
QByteArray Options::bytes(const char* name) const {
    for (const auto& [key, value] : m_values)
        if (key == name)
            return value;
    return {};
}

// Every value stored under the name, in the order given. "--head 12 abc" yields ["12", "abc"].
QList<QByteArray> Options::values(const char* name) const {
    QList<QByteArray> found;
    for (const auto& [key, value] : m_values)
        if (key == name)
            found.append(value);
    return found;
}

// Appends without replacing, which is how a multi-value option keeps all its values.
void Options::set(const QByteArray& name, const QByteArray& value) {
    m_values.append({name, value});
}

// --db overrides the default, and the default may be empty.
QByteArray Context::database() const {
    return options.has("--db") ? options.bytes("--db") : defaultDatabase;
}

// Without --ini, the ini file is taken from the folder of the default database: everything up to
// and including the last slash. "/opt/jw/DBJgws.mdb" gives "/opt/jw/" plus
// ServerSettings::FileName. With no slash, only FileName is used, relative to the working
// directory.
QString iniPath(const Context& context) {
    if (context.options.has("--ini"))
        return context.options.text("--ini");
    const QByteArray database = context.defaultDatabase;
    const qsizetype slash = database.lastIndexOf('/');
    return QFile::decodeName(slash >= 0 ? database.left(slash + 1) : QByteArray()) +
           ServerSettings::FileName;
}

void Context::say(const QString& text) const {
    write(out, text + QLatin1Char('\n'));
}

// Returns 1 so that a handler can return its result directly.
int Context::fail(const QString& text) const {
    write(err, QStringLiteral("%1: %2\n").arg(QLatin1String(Program), text));
    return 1;
}

// Appends this command's usage line and the hint to use --help.
int Context::wrongUse(const QString& text) const {
    write(err, QStringLiteral("%1: %2\n").arg(QLatin1String(Program), text) + usage);
    return 2;
}

QString shown(const QByteArray& path) {
    return QString::fromLocal8Bit(path);
}

// Flushing after each write keeps output and error text in the order written when both go to the
// same terminal or file.
void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int runCommand(const QList<QByteArray>& args, const QByteArray& defaultDatabase,
               const PasswordReader& readPassword, std::FILE* out, std::FILE* err) {
    // No arguments at all gets status 2, with the command list as the usage text.
    if (args.isEmpty())
        return wrongUse(err, Text::tr("perintah tidak diberikan"), overview());
    if (isHelp(args.first())) {
        write(out, overview());
        return 0;
    }
    const Command* command = nullptr;
    // Names are compared byte for byte, so "Init" is not a command.
    for (const Command& candidate : commands())
        if (args.first() == candidate.name)
            command = &candidate;
    if (!command)
        return wrongUse(
            err, Text::tr("perintah tidak dikenal: %1").arg(QString::fromLocal8Bit(args.first())),
            overview());

    const QString commandUsage = usage(*command) +
                                 Text::tr("'%1 %2 --help' menjelaskan opsinya.")
                                     .arg(QLatin1String(Program), QLatin1String(command->name)) +
                                 QLatin1Char('\n');
    // The input stream is always stdin, whatever streams the caller passed for output.
    Context context{{}, defaultDatabase, readPassword, out, err, stdin, commandUsage};
    bool optionsDone = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QByteArray& arg = args[i];
        // Help wins anywhere before "--", even after other options, and returns 0 without checking
        // the required options.
        if (!optionsDone && isHelp(arg)) {
            write(out, commandHelp(*command));
            return 0;
        }
        if (!optionsDone && arg == "--") {
            optionsDone = true;
            continue;
        }
        // A positional argument fills the first one not given yet; "-" is a name, not an option.
        if (optionsDone || !arg.startsWith('-') || arg == "-") {
            const Option* slot = nullptr;
            // Picks the first positional entry not yet filled. A second path given to backup finds
            // no slot and is reported as an unknown argument.
            for (const Option& candidate : command->options)
                if (!slot && candidate.positional() && !context.options.has(candidate.name))
                    slot = &candidate;
            if (!slot)
                return wrongUse(
                    err, Text::tr("argumen tidak dikenal: %1").arg(QString::fromLocal8Bit(arg)),
                    commandUsage);
            context.options.set(slot->name, arg);
            continue;
        }
        QByteArray name = arg;
        QByteArray value;
        // '=' is split only in long options. "-h=1" stays whole and is then an unknown option.
        const qsizetype equals = arg.startsWith("--") ? arg.indexOf('=') : -1;
        if (equals >= 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        const Option* option = nullptr;
        for (const Option& candidate : command->options)
            if (!candidate.positional() && name == candidate.name)
                option = &candidate;
        if (!option)
            return wrongUse(err,
                            Text::tr("opsi tidak dikenal: %1").arg(QString::fromLocal8Bit(name)),
                            commandUsage);
        // Each option may be given once, even one that takes several values. "--db a --db b"
        // returns status 2.
        if (context.options.has(option->name))
            return wrongUse(err,
                            Text::tr("opsi %1 diberikan dua kali").arg(QLatin1String(option->name)),
                            commandUsage);
        // A flag has no placeholder. It is stored with an empty value so that has() sees it, and
        // "--merge=1" is refused.
        if (!option->placeholder) {
            if (equals >= 0)
                return wrongUse(
                    err, Text::tr("opsi %1 tidak menerima nilai").arg(QLatin1String(option->name)),
                    commandUsage);
            context.options.set(option->name, value);
            continue;
        }
        // Whatever follows is a value, even when it looks like an option; with '=' the first
        // value is the one after it.
        QList<QByteArray> values;
        // With "--head=12 abc", 12 comes from after '=' and abc is taken from the next argument.
        if (equals >= 0)
            values.append(value);
        // Takes as many following arguments as the option's value count, even ones that look like
        // options. "--code --name" sets code to "--name".
        while (values.size() < option->values && i + 1 < args.size())
            values.append(args[++i]);
        // Only reached when the arguments run out first.
        if (values.size() < option->values)
            return wrongUse(
                err,
                option->values == 1
                    ? Text::tr("opsi %1 memerlukan nilai").arg(QLatin1String(option->name))
                    : Text::tr("opsi %1 memerlukan %2 nilai: %3")
                          .arg(QLatin1String(option->name))
                          .arg(option->values)
                          .arg(tr(option->placeholder)),
                commandUsage);
        for (const QByteArray& each : values)
            context.options.set(option->name, each);
    }
    // Checked after all arguments, in declared order, and only the first missing entry is
    // reported.
    for (const Option& option : command->options)
        if (option.required && !context.options.has(option.name))
            return wrongUse(
                err,
                option.positional()
                    ? Text::tr("argumen %1 wajib diberikan").arg(tr(option.placeholder))
                    : Text::tr("opsi %1 wajib diberikan").arg(QLatin1String(option.name)),
                commandUsage);
    // Whatever the handler returns becomes the program's exit status.
    return command->handler(context);
}

} // namespace Admin
