#pragma once

#include "german.h"

#include <QApplication>
#include <QTest>

// A test's main(): a widgets application with Qt's German texts, as the program has them.
#define BUCH_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication application(argc, argv);                                                      \
        bookwindow::installGermanTranslations(application);                                        \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
