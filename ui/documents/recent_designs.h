#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The program's settings file for the user, the one place that knows where
// it is.
std::unique_ptr<QSettings> UserSettings();

// The designs last opened or saved, newest first, and the folder last used
// for one; both kept in the user's settings, so they outlive the run.
class RecentDesigns {
public:
    static constexpr qsizetype kLimit = 8;

    QStringList Files() const;
    // Puts the file at the top, taking it out lower down and dropping the
    // oldest beyond the limit.
    void Add(const QString& path);
    void Remove(const QString& path);
    // The folder of the file last opened or saved, or an empty text when none
    // was or the folder is gone.
    QString LastFolder() const;
};
