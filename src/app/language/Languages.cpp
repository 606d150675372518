#include "app/language/Languages.h"

#include "app/log/Log.h"

LanguageTable::LanguageTable(std::vector<LanguageEntry> entries)
    : table(std::move(entries))
{
    for (std::size_t i = 0; i < table.size(); ++i)
        index.insert(table[i].code, i);
}

const LanguageEntry* LanguageTable::find(const QString& code) const
{
    if (code.isEmpty())
        return nullptr;
    const auto it = index.constFind(code);
    return it == index.constEnd() ? nullptr : &table[*it];
}

const LanguageEntry* LanguageTable::defaultFor(QLocale::Language systemLanguage) const
{
    // Walking the insertion order keeps the answer fixed for languages that appear twice:
    // a Chinese system gets "zh_CN".
    for (const auto& entry : table)
        if (entry.language == systemLanguage)
            return &entry;
    if (const LanguageEntry* remembered = fallback.load(std::memory_order_acquire))
        return remembered;
    const LanguageEntry* result = find(QStringLiteral("en_US"));
    if (!result) {
        LOG(error, "Default language not defined");
        if (table.empty())
            return nullptr;
        result = &table.front();
    }
    fallback.store(result, std::memory_order_release);
    return result;
}

const LanguageEntry* LanguageTable::forCode(const QString& code, QLocale::Language systemLanguage) const
{
    if (const LanguageEntry* entry = find(code))
        return entry;
    return defaultFor(systemLanguage);
}

namespace {
const LanguageTable& languages = supportedLanguages();
} // namespace

const LanguageTable& supportedLanguages()
{
    static const LanguageTable table({
        { QLocale::English, QStringLiteral("en_US"), QStringLiteral("en") },
        { QLocale::Portuguese, QStringLiteral("pt_BR"), QStringLiteral("pt") },
        { QLocale::Spanish, QStringLiteral("es_ES"), QStringLiteral("es") },
        { QLocale::Vietnamese, QStringLiteral("vi_VN"), QStringLiteral("vi") },
        { QLocale::Russian, QStringLiteral("ru_RU"), QStringLiteral("ru") },
        { QLocale::Chinese, QStringLiteral("zh_CN"), QStringLiteral("zh_Hans") },
        { QLocale::Chinese, QStringLiteral("zh_TW"), QStringLiteral("zh_Hant") },
        { QLocale::Arabic, QStringLiteral("ar_SA"), QStringLiteral("ar") },
    });
    return table;
}

const LanguageEntry* languageForCode(const QString& code)
{
    return languages.forCode(code, QLocale::system().language());
}

const LanguageEntry* defaultLanguage()
{
    return languages.defaultFor(QLocale::system().language());
}
