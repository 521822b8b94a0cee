#include "userfiles/settings_file.h"

#include "userfiles/private_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace userfiles {

QVariant SettingsFile::value(const QString& key, const QVariant& fallback) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    return settings.value(key, fallback);
}

WriteFault SettingsFile::set(const QList<std::pair<QString, QVariant>>& values) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (WriteFault fault = makeFolder(folder); fault.failed())
        return fault;
    // Qt writes the INI text, into a scratch copy beside the file; the one writer puts it in
    // the file's place. The copy is read back first: one cut short by a full disk is no
    // settings file.
    QTemporaryDir scratch(folder + QStringLiteral("/settings-XXXXXX"));
    if (!scratch.isValid())
        return {lastErrorCause(folder, 1), WriteStep::Create, m_path, scratch.errorString()};
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    {
        const QSettings old(m_path, QSettings::IniFormat);
        QSettings settings(copy, QSettings::IniFormat);
        for (const QString& key : old.allKeys())
            settings.setValue(key, old.value(key));
        for (const auto& [key, value] : values)
            settings.setValue(key, value);
        settings.sync();
    }
    const QSettings written(copy, QSettings::IniFormat);
    bool whole = written.status() == QSettings::NoError;
    // A list is read back as Qt reads it: one of a single item as that item.
    const auto same = [](const QVariant& read, const QVariant& value) {
        return value.typeId() == QMetaType::QStringList
                   ? read.toStringList() == value.toStringList()
                   : read.toString() == value.toString();
    };
    for (const auto& [key, value] : values)
        whole = whole && same(written.value(key), value);
    QFile file(copy);
    if (!whole || !file.open(QIODevice::ReadOnly))
        return {lastErrorCause(folder, 4096), WriteStep::Write, m_path, file.errorString()};
    return writeWhole(m_path, file.readAll());
}

} // namespace userfiles
