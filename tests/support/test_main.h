#pragma once

#include "window/application_setup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// A test's main(): a widgets application set up as the program sets it up, its application
// data (drafts, word list, settings) in a folder of its own that goes with it.
#define BUCH_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QTemporaryDir data;                                                                        \
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());                                       \
        QApplication application(argc, argv);                                                      \
        bookwindow::prepareApplication(application);                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
