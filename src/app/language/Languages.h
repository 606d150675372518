#pragma once

#include <QHash>
#include <QLocale>
#include <QString>

#include <atomic>
#include <vector>

// One UI language: the long code names the translation catalogue (":/translations/brevano_<code>.qm")
// and is what QML and the remote-content requests see; the short code goes to the routing library
// and to alerts.
struct LanguageEntry {
    quint16 language; // QLocale::Language
    QString code;
    QString clientLanguage;
};

// A fixed table of languages in insertion order. Read-only once built, so any thread may use it.
class LanguageTable {
public:
    explicit LanguageTable(std::vector<LanguageEntry> entries);

    LanguageTable(const LanguageTable&) = delete;
    LanguageTable& operator=(const LanguageTable&) = delete;

    const std::vector<LanguageEntry>& entries() const { return table; }

    // The entry whose code equals `code` exactly (case-sensitive); null when empty or unknown.
    const LanguageEntry* find(const QString& code) const;

    // The first entry, in table order, of the system's language; else "en_US"; else the first
    // entry with an Error line. Only the fallback is remembered; a language match is looked up
    // each time. Null only for an empty table.
    const LanguageEntry* defaultFor(QLocale::Language systemLanguage) const;

    // `find`, or `defaultFor` when the code is empty or unknown.
    const LanguageEntry* forCode(const QString& code, QLocale::Language systemLanguage) const;

private:
    std::vector<LanguageEntry> table;
    QHash<QString, std::size_t> index;
    // Any thread may set it; every writer stores the same pointer.
    mutable std::atomic<const LanguageEntry*> fallback { nullptr };
};

// The eight UI languages, built before main runs.
const LanguageTable& supportedLanguages();

// The entry of `code`, or the default language when `code` is empty or not supported.
// The pointer stays valid for the whole run.
const LanguageEntry* languageForCode(const QString& code);

// The default entry, chosen from the language of the system locale.
const LanguageEntry* defaultLanguage();
