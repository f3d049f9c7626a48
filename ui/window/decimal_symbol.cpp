/*
 * Passes Qt's decimal symbol to the number routines as one plain char.
 */
#include "decimal_symbol.h"

#include <QLocale>

#include "number_text.h"

char DecimalSeparatorFrom(const QString& symbol)
{
    return DecimalSeparatorOf(symbol.toStdString());
}

QString SystemDecimalSymbol()
{
    return QLocale::system().decimalPoint();
}
