#pragma once

#include <QObject>

class DesignFiles;
class QWidget;

// However the window is closed, by its frame, by "Выход" or by the desktop,
// unsaved changes to the design are asked about first, and the window stays
// open when the user cancels.
class CloseQuestion final : public QObject {
    Q_OBJECT

public:
    CloseQuestion(QWidget* window, DesignFiles& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    DesignFiles& files_;
};
