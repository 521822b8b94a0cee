#pragma once

#include "window/application_setup.h"

#include <QApplication>
#include <QTest>

// A test's main(): a widgets application set up as the program sets it up.
#define BUCH_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication application(argc, argv);                                                      \
        bookwindow::prepareApplication(application);                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
