/*
 * Builds each test's fresh database, unless that is opted out, and its message recorder.
 */
#include "databasetest.h"

void DatabaseTest::init() {
    if (database_ == Database::Fresh) {
        fixture = std::make_unique<DatabaseFixture>();
        QVERIFY(fixture->ok());
    }
    recorder = std::make_unique<MessageRecorder>();
}

void DatabaseTest::cleanup() {
    recorder.reset();
    fixture.reset();
}
