/*
 * Loads Qt's Russian base translation and installs it application-wide, noting whether both steps
 * worked so that the destructor removes only a translator that was installed.
 */
#include "russian_qt_words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

RussianQtWords::RussianQtWords()
{
    installed_ = russian_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                 && QCoreApplication::installTranslator(&russian_);
}

RussianQtWords::~RussianQtWords()
{
    if (installed_)
        QCoreApplication::removeTranslator(&russian_);
}
