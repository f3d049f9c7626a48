#pragma once

#include <QString>
#include <string_view>

// Core words every text in UTF-8; this is where they become Qt's.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
