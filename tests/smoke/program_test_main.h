#pragma once
// The main() of a smoke test of the built program: its first argument is the
// program, which the test starts as the player would.

#include <QCoreApplication>
#include <QString>
#include <QtTest>
#include <cstdio>
#include <vector>

namespace krovel::smoke {

// Sets `program` from the first argument and runs the QtTest class `Test`
// in an `Application` (a QGuiApplication for a test that reads the X
// clipboard).
template <typename Test, typename Application = QCoreApplication>
int runProgramTest(int argc, char* argv[], QString& program) {
    Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <krovel program> [test functions and QtTest options]\n", argv[0]);
        return 2;
    }
    program = QString::fromLocal8Bit(argv[1]);
    Test test;
    // What follows the program is QtTest's: the functions to run, its options.
    std::vector<char*> testArgs{argv[0]};
    testArgs.insert(testArgs.end(), argv + 2, argv + argc);
    return QTest::qExec(&test, static_cast<int>(testArgs.size()), testArgs.data());
}

}  // namespace krovel::smoke
