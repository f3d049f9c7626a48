#include "cp1251.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

std::string Convert(std::string_view in, const char* to, const char* from, std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as the handle (iconv_t)-1; the cast is its API.
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);

    // No character of either code page takes more than three bytes in the other,
    // nor does a replacement.
    std::string out;
    out.resize(in.size() * 3 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if ((errno == EILSEQ || errno == EINVAL) && dstLeft >= replacement.size()) {
            // A byte with no character: show a replacement rather than lose the
            // rest. The room set aside at the start covers every byte, so this
            // costs no copy.
            dst = std::copy(replacement.begin(), replacement.end(), dst);
            dstLeft -= replacement.size();
            ++src;
            --srcLeft;
        } else {
            iconv_close(cd);
            throw std::runtime_error("iconv failed");
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    iconv_close(cd);
    return out;
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8)
{
    return Convert(utf8, "CP1251", "UTF-8", "?");
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    return Convert(cp1251, "UTF-8", "CP1251", "\xEF\xBF\xBD");
}
