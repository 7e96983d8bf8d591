#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class QWidget;

// A fresh database file in a temporary directory, which the program's connection routine
// then opens in place of the one beside the program.
class DatabaseFixture {
public:
    DatabaseFixture();
    ~DatabaseFixture();

    QString directory() const { return dir_.path(); }
    QString path() const;
    bool ok() const { return ok_; }

    void addGuard(const QString& code, const QString& name, const QString& level,
                  const QString& password) const;

    // Every row of a table in rowid order, each as its column values.
    QList<QStringList> rows(const QString& table) const;
    int count(const QString& table) const;
    // Runs a statement of the test's own on the file, outside the program.
    void exec(const QString& statement, const QStringList& values = {}) const;

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// Records what the user is told instead of opening message boxes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    QStringList messages;
    QString last() const { return messages.value(messages.size() - 1); }
    QString take();

private:
    std::function<void(QWidget*, const QString&)> previous_;
};

// Helpers to find and drive widgets by name.
template <typename T> T* child(QWidget* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no child %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

void typeInto(QWidget* field, const QString& text); // replaces the field's text, as pasted
void pressEnter(QWidget* field);
void click(QWidget* button);
