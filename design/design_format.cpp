#include "design_format.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QList>
#include <optional>

#include "core_page.h"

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

template <std::size_t N>
void WriteGroup(QByteArray& out, const char* name, const std::array<std::string_view, N>& keys,
                QList<QByteArrayView>::const_iterator& value, bool last)
{
    out += "    \"";
    out += name;
    out += "\": {\n";
    for (std::size_t i = 0; i < N; ++i)
        WriteMember(out, "        ", keys[i], *value++, i + 1 == N);
    out += last ? "    }\n" : "    },\n";
}

std::array<std::string_view, kCoreEntryCount> CoreKeys()
{
    std::array<std::string_view, kCoreEntryCount> keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = kCoreEntryRows[i].key;
    return keys;
}

FileProblem Problem(const QString& reason)
{
    return {reason};
}

// Fills the texts of one group from its object, if the design has one.
template <std::size_t N>
std::optional<FileProblem> ReadGroup(const QJsonObject& design, std::string_view name,
                                     const std::array<std::string_view, N>& keys, std::array<QString, N>& texts)
{
    const QJsonValue group = design.value(Key(name));
    if (group.isUndefined())
        return std::nullopt;
    if (!group.isObject())
        return Problem(QStringLiteral("«%1» не объект").arg(Key(name)));
    const QJsonObject members = group.toObject();
    for (std::size_t i = 0; i < N; ++i) {
        const QJsonValue value = members.value(Key(keys[i]));
        if (value.isUndefined())
            continue;
        if (!value.isString())
            return Problem(QStringLiteral("значение «%1.%2» не строка").arg(Key(name), Key(keys[i])));
        texts[i] = value.toString();
    }
    return std::nullopt;
}

} // namespace

QByteArray WriteDesign(const DesignTexts& texts)
{
    // Qt's writer would sort an object's keys: it only escapes the texts here,
    // all in one array, and the layout around them is written by hand.
    QJsonArray values{texts.decimalSymbol};
    for (const QString& text : texts.entries)
        values.append(text);
    for (const QString& text : texts.core)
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
    WriteGroup(out, "entries", kEntryKeys, value, false);
    WriteGroup(out, "core", CoreKeys(), value, true);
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
    if (auto problem = ReadGroup(design, "entries", kEntryKeys, texts.entries))
        return *problem;
    if (auto problem = ReadGroup(design, "core", CoreKeys(), texts.core))
        return *problem;
    return texts;
}
