#include "userfiles/user_data.h"

#include "userfiles/private_file.h"

#include <QStandardPaths>

namespace userfiles {

QString userDataPath(QStringView name)
{
    static const QString folder = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // A folder that cannot be made is told by the writers that need it.
        (void)userfiles::makeFolder(path);
        return path;
    }();
    return folder + u'/' + name.toString();
}

} // namespace userfiles
