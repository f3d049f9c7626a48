#pragma once

#include <cctype>
#include <cstddef>
#include <string>

// The text as written with a comma, with every comma between two digits
// turned into the given decimal symbol.
inline std::string Separated(std::string text, char separator)
{
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && std::isdigit(static_cast<unsigned char>(text[i - 1]))
            && std::isdigit(static_cast<unsigned char>(text[i + 1])))
            text[i] = separator;
    return text;
}
