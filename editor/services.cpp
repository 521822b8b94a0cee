/*
 * Holds one speller and one thesaurus for all windows that ask with equal places, and reads each
 * on request. A thesaurus load finds its files on the calling thread, opens them on a worker and
 * hands the result through the finished signal to takeThesaurus, which stores it and tells the
 * listeners. A serial number decides which load counts, so a late result cannot replace a newer
 * one.
 */
#include "editor/services.h"

#include "editor/command_state.h"
#include "spelling/dictionary.h"
#include "userfiles/settings_file.h"

#include <QHash>
#include <QThread>

namespace bookwindow {
namespace {

const QString switchKey = QStringLiteral("Rechtschreibung/pruefen");

QString noneInstalled()
{
    return QStringLiteral("Es ist kein deutscher Thesaurus installiert.");
}

} // namespace

Services::Services(Places places) : m_places(std::move(places))
{
    // Until the first window asks for it, the thesaurus is on its way; without folders there
    // is none to read.
    m_thesaurusLoading = !m_places.thesaurusFolders.isEmpty();
    if (!m_thesaurusLoading)
        m_thesaurusFailure = noneInstalled();
}

Services::~Services()
{
    // The worker must have ended before QObject deletes it as a child: destroying a running
    // QThread aborts the program.
    if (m_thesaurusLoader)
        m_thesaurusLoader->wait();
}

std::shared_ptr<Services> Services::shared(const Places& places)
{
    // Few sets of places are ever asked for: the program's own, and those of tests.
    static QList<std::weak_ptr<Services>> living;
    // The list holds weak pointers, so it never keeps services alive: when the last owner lets go
    // they are destroyed, and the next request makes new ones.
    living.removeIf([](const std::weak_ptr<Services>& services) { return services.expired(); });
    for (const std::weak_ptr<Services>& services : std::as_const(living)) {
        std::shared_ptr<Services> alive = services.lock();
        if (alive && alive->places() == places)
            return alive;
    }
    auto made = std::make_shared<Services>(places);
    living.append(made);
    return made;
}

void Services::loadDictionary()
{
    // The flag is set before the reading begins, so a second window's call returns at once even
    // while the first read is running.
    if (std::exchange(m_dictionaryAsked, true))
        return;
    // Read with the dictionary, after the first paint: the start-up pays nothing for it.
    if (!m_places.settings.isEmpty())
        m_speller.setSwitchedOn(
            userfiles::SettingsFile(m_places.settings).value(switchKey, true).toBool());
    m_speller.load(spelling::germanDictionary(QLocale::system(), m_places.dictionaryFolders),
                   m_places.ownWords, m_places.gameWords);
}

userfiles::WriteFault Services::setSpellingSwitchedOn(bool on)
{
    m_speller.setSwitchedOn(on);
    if (m_places.settings.isEmpty())
        return {};
    return userfiles::SettingsFile(m_places.settings).set({{switchKey, on}});
}

void Services::loadThesaurus()
{
    // An explicit load of other folders counts as well, so this call does not overwrite it.
    if (m_thesaurusLoads == 0 && !m_places.thesaurusFolders.isEmpty())
        loadThesaurus(m_places.thesaurusFolders);
}

void Services::loadThesaurus(const QStringList& folders)
{
    m_thesaurusLoading = true;
    const int serial = ++m_thesaurusLoads;
    const std::optional<thesaurus::Files> files =
        thesaurus::germanThesaurus(QLocale::system(), folders);
    if (!files) {
        // The serial has already moved on, so an older load still running is dropped when it ends
        // instead of undoing this answer.
        takeThesaurus(nullptr, noneInstalled());
        return;
    }
    struct Result {
        std::unique_ptr<thesaurus::Thesaurus> thesaurus;
        QString failure;
    };
    auto result = std::make_shared<Result>();
    QThread* loader = QThread::create([files = *files, result] {
        result->thesaurus = thesaurus::Thesaurus::open(files, &result->failure);
    });
    connect(loader, &QThread::finished, this, [this, loader, serial, result] {
        loader->deleteLater();
        if (m_thesaurusLoader == loader)
            m_thesaurusLoader = nullptr;
        // With load 2 begun while load 1 runs, load 1 arrives with serial 1 against a count of 2,
        // and its result is discarded.
        if (serial == m_thesaurusLoads)
            takeThesaurus(std::move(result->thesaurus), result->failure);
    });
    // One load at a time: an older one is waited for, then dropped.
    if (m_thesaurusLoader)
        m_thesaurusLoader->wait();
    m_thesaurusLoader = loader;
    loader->setParent(this);
    loader->start(QThread::LowPriority);
}

void Services::takeThesaurus(std::unique_ptr<thesaurus::Thesaurus> thesaurus,
                             const QString& failure)
{
    m_thesaurusLoading = false;
    m_thesaurus = std::move(thesaurus);
    m_thesaurusFailure = m_thesaurus ? QString() : failure;
    emit thesaurusChanged();
}

QString Services::thesaurusUnavailable() const
{
    // A thesaurus already read stays usable while another loads, so it is asked about first.
    if (m_thesaurus)
        return {};
    if (m_thesaurusLoading)
        return QStringLiteral("Der Thesaurus wird noch geladen.");
    return withInstallHint(m_thesaurusFailure, u"mythes-de", u"thesaurus");
}

} // namespace bookwindow
