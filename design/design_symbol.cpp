/*
 * Runs the core's InDecimalSymbol on the window's texts by converting them there and back.
 */
#include "design_symbol.h"

#include "core_texts.h"
#include "decimal_symbol_texts.h"

DesignTexts InDecimalSymbol(const DesignTexts& texts, const QString& decimalSymbol)
{
    return WindowTexts(InDecimalSymbol(CoreTexts(texts), decimalSymbol.toStdString()));
}
