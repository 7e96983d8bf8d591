#pragma once

// The admin tool's commands and the one parser they share.
//
// Adding a command:
//   1. Write tools/admin_<name>.cpp with a function `Admin::Command <name>Command()` that
//      returns the command's name, a one-paragraph summary, its options (name, value
//      placeholder or nullptr for a flag, one line of help, required or not) and its handler.
//      Declare the function in tools/admincommands.h and add it to the list in
//      tools/admincommands.cpp (the order there is the order of `jagawisma-admin --help`).
//   2. Add the file to jagawisma_admin in tools/CMakeLists.txt.
//   The parser does the rest: `--help` of the command, a value in value position taken as a
//   value whatever it looks like (`--code -h` is the code "-h"), `--opt=value`, options with
//   two values (`--head SEQ HASH`), positional arguments (FILE.mdb, DEST: an Option whose name
//   does not start with "-"; they are filled in their order, and `--` ends the options so a
//   file named "-x" can be given), required options, and a wrong use answered with one line
//   of error, the command's usage and exit status 2. The handler reads its options from
//   Context::options and returns the exit status: 0 done, 1 failed (write the reason with
//   Context::fail), 2 a value the parser could not judge is wrong (Context::wrongUse).
//
// Texts: every text a user reads is written in Indonesian in the source. Texts in tables
// (summary, help, placeholders) are marked with QT_TRANSLATE_NOOP("Admin", "..."); texts in
// code go through Text::tr("..."). Their English translations live in
// tools/translations/jagawisma-admin_en.ts: after adding texts, run
//   ninja -C build update_translations
// which adds the new source texts to the .ts file, then write each English text into its
// <translation> element (and drop type="unfinished"). lrelease compiles the file into the
// tool while building; tst_admin fails while a text has no English translation. The English
// texts are shown when LANGUAGE, LC_ALL, LC_MESSAGES or LANG (the first one set) names English.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace Admin {

// The translation context of every text of the tool.
class Text {
    Q_DECLARE_TR_FUNCTIONS(Admin)
};

// Reads the password: twice without echo from a terminal, once from a pipe.
using PasswordReader = std::function<bool(QString& password, QString& error)>;

struct Option {
    // "--code"; a positional argument has a name without "-" ("source"), the key its value
    // is read by, and is shown by its placeholder.
    const char* name;
    const char* placeholder; // QT_TRANSLATE_NOOP("Admin", "KODE"); nullptr: a flag
    const char* help;        // QT_TRANSLATE_NOOP("Admin", "one line")
    bool required = false;
    // How many arguments follow the option (placeholder names them all: "URUTAN HASH").
    int values = 1;

    bool positional() const { return name[0] != '-'; }
};

// The options given on the command line, by name.
class Options {
public:
    bool has(const char* name) const;
    // The value as text (the locale's encoding), or as the bytes given: a path is kept as
    // bytes, so a name that is not valid UTF-8 still reaches the file system unchanged.
    QString text(const char* name) const;
    QByteArray bytes(const char* name) const;
    // Every value of an option that takes more than one.
    QList<QByteArray> values(const char* name) const;

    void set(const QByteArray& name, const QByteArray& value);

private:
    QList<std::pair<QByteArray, QByteArray>> m_values;
};

// --db as most commands take it: the database file, by default the one beside the program.
extern const Option DatabaseOption;
// --ini: the jagawisma.ini that names a PostgreSQL server, by default the one beside the program.
extern const Option IniOption;

struct Context {
    Options options;
    // DBJgws.mdb beside the program, by the program's real path, as bytes.
    QByteArray defaultDatabase;
    PasswordReader readPassword;
    std::FILE* out;
    std::FILE* err;
    std::FILE* in = stdin; // a typed confirmation
    QString usage;         // the command's usage lines, for wrongUse

    // --db when given, else the default.
    QByteArray database() const;
    void say(const QString& text) const; // a line on standard output
    int fail(const QString& text) const; // "jagawisma-admin: text" on standard error; 1
    // A value the command refuses: one line of error and the command's usage; 2.
    int wrongUse(const QString& text) const;
};

struct Command {
    const char* name;
    const char* summary; // QT_TRANSLATE_NOOP("Admin", "...")
    std::vector<Option> options;
    std::function<int(const Context&)> handler;
};

// --ini when given, else jagawisma.ini beside the program.
QString iniPath(const Context& context);

// Parses args (without the program's name) and runs the command they name.
int runCommand(const QList<QByteArray>& args, const QByteArray& defaultDatabase,
               const PasswordReader& readPassword, std::FILE* out, std::FILE* err);

// A path for messages.
QString shown(const QByteArray& path);

// Writes text to the stream in the locale's encoding.
void write(std::FILE* stream, const QString& text);

} // namespace Admin
