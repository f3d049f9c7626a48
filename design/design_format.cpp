#include "design_format.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QList>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calculation_entries.h"
#include "page_declaration.h"

namespace {

constexpr int kVersion = 1;

QLatin1String Key(std::string_view key)
{
    return QLatin1String(key.data(), static_cast<qsizetype>(key.size()));
}

// Where each string lies in a compact JSON array of strings, quotes included:
// a quote inside a string always follows a backslash.
QList<QByteArrayView> StringsOf(QByteArrayView array)
{
    QList<QByteArrayView> strings;
    qsizetype opening = -1;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (opening < 0 && array[i] == '"') {
            opening = i;
        } else if (opening >= 0 && array[i] == '\\') {
            ++i;
        } else if (opening >= 0 && array[i] == '"') {
            strings.append(array.sliced(opening, i - opening + 1));
            opening = -1;
        }
    }
    return strings;
}

// The keys are plain names and need no escaping.
void WriteMember(QByteArray& out, const char* indent, std::string_view key, QByteArrayView value, bool last)
{
    out += indent;
    out += '"';
    out.append(key.data(), static_cast<qsizetype>(key.size()));
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

template <typename Keys>
void WriteGroup(QByteArray& out, std::string_view name, const Keys& keys, QList<QByteArrayView>::const_iterator& value,
                bool last)
{
    out += "    \"";
    out.append(name.data(), static_cast<qsizetype>(name.size()));
    out += "\": {\n";
    std::size_t written = 0;
    for (const std::string_view key : keys)
        WriteMember(out, "        ", key, *value++, ++written == std::size(keys));
    out += last ? "    }\n" : "    },\n";
}

template <typename Rows> std::vector<std::string_view> KeysOf(const Rows& rows)
{
    std::vector<std::string_view> keys;
    keys.reserve(std::size(rows));
    for (const auto& row : rows)
        keys.push_back(row.key);
    return keys;
}

FileProblem Problem(const QString& reason)
{
    return {reason};
}

// Fills the texts of one group from its object, if the design has one.
template <typename Keys, typename Texts>
std::optional<FileProblem> ReadGroup(const QJsonObject& design, std::string_view name, const Keys& keys, Texts& texts)
{
    const QJsonValue group = design.value(Key(name));
    if (group.isUndefined())
        return std::nullopt;
    if (!group.isObject())
        return Problem(QStringLiteral("«%1» не объект").arg(Key(name)));
    const QJsonObject members = group.toObject();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const QJsonValue value = members.value(Key(keys[i]));
        if (value.isUndefined())
            continue;
        if (!value.isString())
            return Problem(QStringLiteral("значение «%1.%2» не строка").arg(Key(name), Key(keys[i])));
        texts[i] = value.toString();
    }
    return std::nullopt;
}

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An entry field holds no more than kLongestEntryText characters and would cut
// a longer text without a word: the design would be worked and saved as cut.
std::optional<FileProblem> TextTooLong(const DesignTexts& texts)
{
    const auto tooLong = [](std::string_view caption, std::string_view page) {
        return Problem(QStringLiteral("в поле «%1» на странице «%2» текст длиннее %3 знаков")
                           .arg(FromView(caption), FromView(page), QStringLiteral("32\u00a0767")));
    };
    for (std::size_t i = 0; i < texts.entries.size(); ++i)
        if (texts.entries[i].size() > kLongestEntryText)
            return tooLong(kCalculationEntries[i].fullCaption, "Расчет");
    for (const PageDeclaration* page : DeclaredPages()) {
        const std::vector<QString> own = TextsOfPage(texts, *page);
        for (std::size_t i = 0; i < own.size(); ++i)
            if (own[i].size() > kLongestEntryText)
                return tooLong(page->entries[i].caption, page->title);
    }
    return std::nullopt;
}

} // namespace

PageTexts EmptyPageTexts()
{
    PageTexts texts;
    for (const PageDeclaration* page : DeclaredPages())
        texts[std::string(page->key)].resize(page->entries.size());
    return texts;
}

std::vector<QString> TextsOfPage(const DesignTexts& texts, const PageDeclaration& page)
{
    std::vector<QString> shown(page.entries.size());
    if (const auto found = texts.pages.find(page.key); found != texts.pages.end())
        std::copy_n(found->second.begin(), std::min(found->second.size(), shown.size()), shown.begin());
    return shown;
}

QByteArray WriteDesign(const DesignTexts& texts)
{
    // Qt's writer would sort an object's keys: it only escapes the texts here,
    // all in one array, and the layout around them is written by hand.
    QJsonArray values{texts.decimalSymbol};
    for (const QString& text : texts.entries)
        values.append(text);
    for (const PageDeclaration* page : DeclaredPages())
        for (const QString& text : TextsOfPage(texts, *page))
            values.append(text);
    const QByteArray array = QJsonDocument(values).toJson(QJsonDocument::Compact);
    const QList<QByteArrayView> quoted = StringsOf(array);
    auto value = quoted.cbegin();

    QByteArray out;
    out.reserve(array.size() + 1024);
    out += "{\n";
    WriteMember(out, "    ", "format", "\"otcalc-design\"", false);
    WriteMember(out, "    ", "version", QByteArray::number(kVersion), false);
    WriteMember(out, "    ", "decimalSymbol", *value++, false);
    WriteGroup(out, kCalculationPageKey, KeysOf(kCalculationEntries), value, DeclaredPages().empty());
    for (std::size_t i = 0; i < DeclaredPages().size(); ++i) {
        const PageDeclaration& page = *DeclaredPages()[i];
        WriteGroup(out, page.key, KeysOf(page.entries), value, i + 1 == DeclaredPages().size());
    }
    out += "}\n";
    return out;
}

std::variant<DesignTexts, FileProblem> ReadDesign(const QByteArray& bytes)
{
    if (bytes.size() > kDesignFileLimit)
        return Problem(QStringLiteral("файл больше 1 МиБ"));
    if (bytes.trimmed().isEmpty())
        return Problem(QStringLiteral("файл пуст"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Problem(QStringLiteral("содержимое не в формате JSON"));
    if (!document.isObject())
        return Problem(QStringLiteral("содержимое не объект JSON"));
    const QJsonObject design = document.object();
    if (design.value(QLatin1String("format")) != QJsonValue(QStringLiteral("otcalc-design")))
        return Problem(QStringLiteral("это не расчет otcalc"));
    const QJsonValue version = design.value(QLatin1String("version"));
    if (!version.isDouble())
        return Problem(QStringLiteral("версия формата не указана числом"));
    if (version.toDouble() != kVersion)
        return Problem(QStringLiteral("версия формата %1 не поддерживается").arg(version.toDouble()));

    DesignTexts texts;
    const QJsonValue symbol = design.value(QLatin1String("decimalSymbol"));
    if (!symbol.isUndefined() && !symbol.isString())
        return Problem(QStringLiteral("значение «decimalSymbol» не строка"));
    texts.decimalSymbol = symbol.toString();
    if (auto problem = ReadGroup(design, kCalculationPageKey, KeysOf(kCalculationEntries), texts.entries))
        return *problem;
    for (const PageDeclaration* page : DeclaredPages())
        if (auto problem = ReadGroup(design, page->key, KeysOf(page->entries), texts.pages[std::string(page->key)]))
            return *problem;
    if (auto problem = TextTooLong(texts))
        return *problem;
    return texts;
}
