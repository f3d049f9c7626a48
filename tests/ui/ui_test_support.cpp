#include "ui_test_support.h"

#include "worked_core_example.h"
#include "worked_example.h"

QStringList WorkedExample(const QString& symbol)
{
    QStringList texts;
    for (const std::string& text : WorkedExampleTexts(symbol.at(0).toLatin1()))
        texts.append(QString::fromStdString(text));
    return texts;
}

QStringList CoreExample(const QString& symbol)
{
    QStringList texts;
    for (const std::string& text : WorkedCoreTexts(symbol.at(0).toLatin1()))
        texts.append(QString::fromStdString(text));
    return texts;
}
