#include "decimal_symbol.h"

#include <QLocale>

char DecimalSeparatorFrom(const QString& symbol)
{
    // Entries reach the number rules as UTF-8, so only an ASCII symbol stays
    // a single byte there.
    if (symbol.size() == 1 && symbol.front().unicode() > 0x20 && symbol.front().unicode() < 0x7f)
        return static_cast<char>(symbol.front().unicode());
    return '.';
}

QString SystemDecimalSymbol()
{
    return QLocale::system().decimalPoint();
}
