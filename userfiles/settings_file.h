#pragma once

#include "userfiles/whole_file.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace userfiles {

// The settings file: read as Qt's INI files are, written whole by the one writer, so that a
// full disk or a crash leaves the old settings as they were.
class SettingsFile {
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    [[nodiscard]] const QString& path() const { return m_path; }
    // The value of `key` as the file has it now, or `fallback`.
    [[nodiscard]] QVariant value(const QString& key, const QVariant& fallback = {}) const;
    // Sets each key to its value, every other setting kept; the fault says why the file could
    // not be written, and it is then as it was.
    [[nodiscard]] WriteFault set(const QList<std::pair<QString, QVariant>>& values) const;

private:
    QString m_path;
};

} // namespace userfiles
