#pragma once

#include <string>
#include <string_view>

// Bytes as base64, which the page turns back into the very same bytes of a
// download.
std::string Base64(std::string_view bytes);
