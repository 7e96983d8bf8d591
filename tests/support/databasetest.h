#pragma once

#include "fixture.h"

#include <QObject>

#include <memory>

// The start of most tests of the windows: before each test function a fresh database file in
// a temporary folder, and every message the user would be shown recorded instead; both gone
// after it. A test class that needs more calls these from its own init() and cleanup().
class DatabaseTest : public QObject {
    Q_OBJECT

public:
    enum class Database { Fresh, None }; // None: the test functions make their own files
    explicit DatabaseTest(Database database = Database::Fresh) : database_(database) {}

protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<DatabaseFixture> fixture;
    std::unique_ptr<MessageRecorder> recorder;

private:
    Database database_;
};
