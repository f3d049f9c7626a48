// Reads arbitrary bytes as a design file. Whatever the reader accepts must
// come back the same through the writer; any texts at all, written, must read
// again, unchanged where they were UTF-8; and either decimal symbol takes them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decimal_symbol_texts.h"
#include "design_file.h"

namespace {

// Writes the texts and reads them back, and returns what was read; the bytes
// written again from that must not change a second time.
DesignFileTexts WrittenAndReadAgain(const DesignFileTexts& texts)
{
    const std::string written = WriteDesignFile(texts);
    const auto again = ReadDesignFile(written);
    const DesignFileTexts* read = std::get_if<DesignFileTexts>(&again);
    if (read == nullptr || WriteDesignFile(*read) != written)
        std::abort();
    return *read;
}

// Cuts the bytes into the texts and the symbol at each zero byte.
DesignFileTexts TextsFrom(std::string_view bytes)
{
    DesignFileTexts texts;
    const auto take = [&] {
        const std::size_t end = std::min(bytes.find('\0'), bytes.size());
        std::string text(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        return text;
    };
    texts.decimalSymbol = take();
    for (std::string& text : texts.entries)
        text = take();
    for (auto& [key, page] : texts.pages)
        for (std::string& text : page)
            text = take();
    return texts;
}

bool IsUtf8(std::string_view text)
{
    std::size_t following = 0;
    char32_t code = 0;
    char32_t least = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (following > 0) {
            if ((byte & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3f);
            if (--following == 0 && (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)))
                return false;
            continue;
        }
        if (byte < 0x80)
            continue;
        following = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 4;
        if (following == 4 || byte >= 0xf8)
            return false;
        least = following == 1 ? 0x80 : following == 2 ? 0x800 : 0x10000;
        code = byte & (0x3f >> following);
    }
    return following == 0;
}

bool AllUtf8(const DesignFileTexts& texts)
{
    if (!IsUtf8(texts.decimalSymbol))
        return false;
    for (const std::string& text : texts.entries)
        if (!IsUtf8(text))
            return false;
    for (const auto& [key, page] : texts.pages)
        for (const std::string& text : page)
            if (!IsUtf8(text))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = ReadDesignFile(bytes);
    if (const DesignFileTexts* texts = std::get_if<DesignFileTexts>(&read)) {
        if (!AllUtf8(*texts) || WrittenAndReadAgain(*texts) != *texts)
            std::abort();
        for (const char* symbol : {".", ","}) {
            const DesignFileTexts shown = InDecimalSymbol(*texts, symbol);
            if (shown.decimalSymbol != symbol || WrittenAndReadAgain(shown) != shown)
                std::abort();
        }
    } else if (std::get<DesignFileProblem>(read).reason.empty()) {
        std::abort();
    }
    // Texts no longer than a field holds, with room to spare for the file.
    if (size > kLongestEntryText)
        return 0;
    const DesignFileTexts texts = TextsFrom(bytes);
    const DesignFileTexts again = WrittenAndReadAgain(texts);
    if (AllUtf8(texts) && again != texts)
        std::abort();
    return 0;
}
