/*
 * Stores a command's hint as a dynamic property on its QAction and builds the texts that explain a
 * missing part.
 */
#include "editor/command_state.h"

#include <QAction>
#include <QVariant>

namespace bookwindow {
namespace {

constexpr char hintProperty[] = "hint";

} // namespace

void setHint(QAction* command, const QString& hint)
{
    command->setProperty(hintProperty, hint);
}

QString hintOf(const QAction* command)
{
    // A command never given a hint yields an invalid QVariant, and so an empty string.
    return command->property(hintProperty).toString();
}

void showUsable(QAction* command, bool usable, const QString& why)
{
    command->setEnabled(usable);
    // Set even when usable, so an empty `why` wipes the earlier reason.
    command->setStatusTip(why);
    setHint(command, why);
}

QString withInstallHint(const QString& problem, QStringView package, QStringView folder)
{
    // Without a problem there is no advice to install anything.
    if (problem.isEmpty())
        return {};
#ifdef Q_OS_WIN
    Q_UNUSED(package)
    return problem +
           QStringLiteral(" Es gehört in den Ordner „%1“ neben dem Programm.").arg(folder);
#else
    Q_UNUSED(folder)
    return problem + QStringLiteral(" Installieren Sie das Paket %1.").arg(package);
#endif
}

} // namespace bookwindow
