#pragma once

// The main() of a test that opens windows on the X server of $DISPLAY.

#include <QApplication>
#include <QTest>

#include <cstdio>

// Runs TestObject's tests on the xcb platform; without a display it exits 77,
// which CTest counts as skipped.
#define TULVANE_REAL_DISPLAY_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {                                                                  \
            std::fputs("no X display: skipped\n", stdout);                                                             \
            return 77;                                                                                                 \
        }                                                                                                              \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                                             \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
