/*
 * Converts a design between the QString texts the window holds and the bytes of a design file,
 * leaving the format itself to the core's WriteDesignFile and ReadDesignFile. Saving goes through
 * CoreTexts to UTF-8 and then to bytes; opening goes the other way and through WindowTexts, or
 * ends early with the core's reason for refusing. Both conversions keep each text at its own
 * place, since rows are known by position alone.
 */
#include "design_format.h"

#include <algorithm>
#include <string>

#include "core_texts.h"
#include "page_declaration.h"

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
    // The design may lack the page, or hold fewer or more texts than it has entries: copying the
    // shorter length leaves the rest empty and drops a surplus.
    if (const auto found = texts.pages.find(page.key); found != texts.pages.end())
        std::copy_n(found->second.begin(), std::min(found->second.size(), shown.size()), shown.begin());
    return shown;
}

DesignFileTexts CoreTexts(const DesignTexts& texts)
{
    DesignFileTexts core;
    core.decimalSymbol = texts.decimalSymbol.toStdString();
    std::transform(texts.entries.begin(), texts.entries.end(), core.entries.begin(),
                   [](const QString& text) { return text.toStdString(); });
    for (const auto& [key, page] : texts.pages) {
        std::vector<std::string>& own = core.pages[key];
        own.resize(page.size());
        std::transform(page.begin(), page.end(), own.begin(), [](const QString& text) { return text.toStdString(); });
    }
    return core;
}

DesignTexts WindowTexts(const DesignFileTexts& texts)
{
    DesignTexts window;
    window.decimalSymbol = QString::fromStdString(texts.decimalSymbol);
    std::transform(texts.entries.begin(), texts.entries.end(), window.entries.begin(),
                   [](const std::string& text) { return QString::fromStdString(text); });
    for (const auto& [key, page] : texts.pages) {
        // The window's texts start with the declared pages; indexing adds a key that is not among
        // them, and the resize takes the length found in the file's texts.
        std::vector<QString>& own = window.pages[key];
        own.resize(page.size());
        std::transform(page.begin(), page.end(), own.begin(),
                       [](const std::string& text) { return QString::fromStdString(text); });
    }
    return window;
}

QByteArray WriteDesign(const DesignTexts& texts)
{
    const std::string bytes = WriteDesignFile(CoreTexts(texts));
    // The length is given, so a zero byte among the bytes does not cut them short.
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

std::variant<DesignTexts, FileProblem> ReadDesign(const QByteArray& bytes)
{
    const auto read = ReadDesignFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const DesignFileProblem* problem = std::get_if<DesignFileProblem>(&read))
        return FileProblem{QString::fromStdString(problem->reason)};
    return WindowTexts(std::get<DesignFileTexts>(read));
}
