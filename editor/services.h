#pragma once

#include "spelling/spell_checker.h"
#include "thesaurus/thesaurus.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QThread;

namespace bookwindow {

// What every window of the editor shares, once per process: the speller with the player's
// words, the thesaurus, and the choices kept in the settings. A window is a view of its book:
// it asks these and follows their changes, so a word added in one window is known in every
// other at once, and a dictionary is read once however many books are open.
class Services : public QObject {
    Q_OBJECT
public:
    // Where they are found: the dictionary in the first of `dictionaryFolders` that has a
    // German one, the thesaurus likewise, the player's words in the file `ownWords`, the
    // choices in the settings file `settings`; `gameWords` are known as well.
    struct Places {
        QStringList dictionaryFolders;
        QStringList thesaurusFolders;
        QString ownWords;
        QString settings;
        QStringList gameWords;
        bool operator==(const Places&) const = default;
    };

    explicit Services(Places places);
    ~Services() override;

    // The services of `places`: made for the first window that asks, and shared by every
    // window that asks with the same places while one of them lives.
    [[nodiscard]] static std::shared_ptr<Services> shared(const Places& places);

    [[nodiscard]] const Places& places() const { return m_places; }
    [[nodiscard]] spelling::SpellChecker& speller() { return m_speller; }

    // Reads the dictionary and the player's words on a thread of their own; the first call
    // reads, later ones find them read or being read.
    void loadDictionary();
    // Switches checking on or off in every window, and keeps the choice for the next start;
    // the fault says why it could not be kept (it holds for this run all the same).
    userfiles::WriteFault setSpellingSwitchedOn(bool on);

    // Reads the thesaurus of the first of `folders` that has one, on a thread of its own, in
    // place of the one read or being read.
    void loadThesaurus(const QStringList& folders);
    // Reads the thesaurus of the places, once.
    void loadThesaurus();
    [[nodiscard]] const thesaurus::Thesaurus* thesaurus() const { return m_thesaurus.get(); }
    // Why the thesaurus cannot be used, in German; empty while it can.
    [[nodiscard]] QString thesaurusUnavailable() const;

signals:
    // The thesaurus became usable, or not.
    void thesaurusChanged();

private:
    void takeThesaurus(std::unique_ptr<thesaurus::Thesaurus> thesaurus, const QString& failure);

    Places m_places;
    spelling::SpellChecker m_speller;
    bool m_dictionaryAsked = false;
    std::unique_ptr<thesaurus::Thesaurus> m_thesaurus;
    QThread* m_thesaurusLoader = nullptr;
    int m_thesaurusLoads = 0;        // the newest load; an older one that ends later is dropped
    bool m_thesaurusLoading = false; // a load is asked for or running
    QString m_thesaurusFailure;
};

} // namespace bookwindow
