#include <emscripten/bind.h>

#include <string>

#include "base64.h"
#include "cp1251.h"

namespace {

// The report view's text as the file "Результат.txt" holds a report: each
// line in Windows-1251 ending in CR LF, so that an unedited view gives the
// report's very bytes. A character the code page lacks is written as the
// report writer writes one.
std::string ReportViewBytes(const std::string& text)
{
    std::string lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines += text.substr(start, end - start) + "\r\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return Base64(Utf8ToCp1251(lines));
}

} // namespace

EMSCRIPTEN_BINDINGS(report)
{
    emscripten::function("reportViewBytes", &ReportViewBytes);
}
