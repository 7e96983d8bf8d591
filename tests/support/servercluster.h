#pragma once

#include <QString>

// The throwaway PostgreSQL cluster the test run started (scripts/pgcluster.sh, a ctest
// fixture): its Unix socket folder and the user who owns it.
namespace ServerCluster {

// Empty, with a reason in why, when no cluster was started for this test.
QString socketFolder(QString* why = nullptr);
QString superuser();

// A database of its own for one test on the cluster, made empty and dropped at the end,
// with a password file (PGPASSFILE, mode 0600) for the logins the test makes.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool ok() const { return failure.isEmpty(); }
    QString failure;
    QString name; // the database's name

    // Runs statements as the cluster's owner on this database (or on "postgres").
    QString asOwner(const QStringList& statements, const QString& database = {}) const;
    // A login in the role given, whose password goes into the password file.
    QString addLogin(const QString& login, const QString& role);
    // Writes a jagawisma.ini for this database and user into folder; returns its path.
    QString writeIni(const QString& folder, const QString& user) const;

private:
    QString passFile_;
};

} // namespace ServerCluster
