#include "ui_test_support.h"

#include <QTabWidget>

#include "page_declaration.h"
#include "utf8_text.h"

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

int TabOfPage(const WindowUnderTest& t, const PageDeclaration& page)
{
    auto* tabs = t.control<QTabWidget>("PageControl1");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == FromUtf8(page.title))
            return i;
    return -1;
}

DeclaredPage* ShowPage(const WindowUnderTest& t, const PageDeclaration& page)
{
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(TabOfPage(t, page));
    return t.window->BuiltPage(page);
}
