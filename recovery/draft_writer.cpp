#include "recovery/draft_writer.h"

#include "recovery/draft_file.h"
#include "userfiles/private_file.h"

#include <QFile>
#include <QFileInfo>

namespace recovery {

DraftWriter::DraftWriter(DraftFolder folder, std::unique_ptr<DraftPlace> place)
    : m_folder(std::move(folder)), m_place(std::move(place))
{
}

DraftWriter::~DraftWriter() = default;

void DraftWriter::write(const QStringList& lines, int caret, const BookFileOfDraft& file)
{
    if (lines.isEmpty()) {
        if (m_place)
            QFile::remove(m_place->path());
        emit written({});
        return;
    }
    userfiles::WriteFault failure;
    if (!m_place)
        m_place = m_folder.newPlace(&failure);
    if (m_place) {
        failure = userfiles::writeWhole(m_place->path(), draftBytes(lines, caret, file));
        if (!failure.failed()) {
            emit written({});
            return;
        }
        // The folder went while the editor ran, and its lock with it: once the folder can be
        // made again, the draft is kept in a new place, locked anew.
        if (!QFileInfo(m_folder.path()).isDir())
            m_place.reset();
    }
    emit written(failure);
}

void DraftWriter::remove()
{
    if (m_place)
        m_place->remove();
    m_place.reset();
}

} // namespace recovery
