#pragma once

#include "data/journal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// The admin tool's journal commands: upgrade, verify and log. Each takes its parsed values,
// writes to out and err, and returns the exit status (0 success, 1 failure). The path is
// the database file as the system spells it (bytes).
namespace JournalCommands {

// "admin:<user name>", the guard the admin tool's own entries carry.
QString adminGuard();

// Adds the journal to a file made before it, with one starting entry for every row already
// there; a file that has it is left as it is.
int upgrade(const QByteArray& path, std::FILE* out, std::FILE* err);

// Checks the chain and replays it against the five tables; with a claim, also that the head
// written down earlier is still part of the chain.
int verify(const QByteArray& path, const std::optional<Journal::HeadClaim>& claim, std::FILE* out,
           std::FILE* err);

// Prints the entries readably. Dates are local calendar days, both included; an invalid date
// leaves that end open; empty table and guard match every one.
int log(const QByteArray& path, const QString& table, QDate from, QDate to, const QString& guard,
        std::FILE* out, std::FILE* err);

} // namespace JournalCommands
