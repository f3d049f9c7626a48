// Reads arbitrary bytes as a design file. Whatever the reader accepts must
// come back the same through the writer; and any texts at all, written and
// read again, must come back unchanged, under either decimal symbol.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "design_format.h"
#include "design_symbol.h"

namespace {

void CheckWrittenAndReadAgain(const DesignTexts& texts)
{
    const auto again = ReadDesign(WriteDesign(texts));
    if (!std::holds_alternative<DesignTexts>(again) || std::get<DesignTexts>(again) != texts)
        std::abort();
}

// Cuts the bytes into the texts and the symbol at each zero byte.
DesignTexts TextsFrom(const QByteArray& bytes)
{
    const QList<QByteArray> parts = bytes.split('\0');
    DesignTexts texts;
    qsizetype next = 0;
    const auto take = [&] { return next < parts.size() ? QString::fromUtf8(parts[next++]) : QString(); };
    texts.decimalSymbol = take();
    for (QString& text : texts.entries)
        text = take();
    for (auto& [key, page] : texts.pages)
        for (QString& text : page)
            text = take();
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = ReadDesign(bytes);
    if (const DesignTexts* texts = std::get_if<DesignTexts>(&read)) {
        CheckWrittenAndReadAgain(*texts);
        for (const char* symbol : {".", ","}) {
            const DesignTexts shown = InDecimalSymbol(*texts, QString::fromLatin1(symbol));
            if (shown.decimalSymbol != QLatin1String(symbol))
                std::abort();
        }
    } else if (std::get<FileProblem>(read).reason.isEmpty()) {
        std::abort();
    }
    CheckWrittenAndReadAgain(TextsFrom(bytes));
    return 0;
}
