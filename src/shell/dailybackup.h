#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The program's own copy of the database, one a day, made at the first sign-in of the day
// on a thread of its own so the guard waits for nothing. A failure is told once, in a
// message after the sign-in.
namespace DailyBackup {

// Number of daily copies kept in cadangan/ beside the database.
constexpr int Kept = 30;

// Starts today's copy unless it exists or one is being made. parent is the window a failure
// message is shown over (when it still exists then).
void startIfDue(QWidget* parent);

// Test seams: the program itself never calls these.
void setTodayForTesting(const QDate& day); // an invalid date: the real one again
void setEnabledForTesting(bool enabled);
// Waits until no copy is being made and its outcome has been told; false on timeout.
bool waitForTesting(int milliseconds);

} // namespace DailyBackup
