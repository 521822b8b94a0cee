/*
 * Makes German the default locale, then tries to load and install Qt's own German texts.
 */
#include "window/german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace bookwindow {

void installGermanTranslations(QCoreApplication& application)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&application);
    // The file name is put together from the prefix, the separator and the locale, as in
    // qtbase_de.
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // Qt's English texts then remain: untidy but usable
}

} // namespace bookwindow
