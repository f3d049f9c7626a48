#include "menu_mnemonics.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

namespace {

// The Russian letter on each key of the Latin letters and the punctuation
// keys that carry letters, as the standard ЙЦУКЕН layout prints them.
QChar CyrillicOnKey(int key)
{
    static const QString latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`");
    static const QString cyrillic = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
    if (key > 0xffff)
        return {};
    const qsizetype at = latin.indexOf(QChar(key));
    return at < 0 ? QChar() : cyrillic.at(at);
}

QChar MnemonicOf(const QAction* action)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (mnemonic.isEmpty())
        return {};
    return QChar(mnemonic[0].key()).toUpper();
}

bool TypesText(const QWidget* focus)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

} // namespace

bool TakeMnemonicKey(QKeyEvent* event, QMenuBar* menuBar)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::AltModifier || event->text().isEmpty() || !event->text().at(0).isPrint())
        return false;
    // A key whose own letter is a mnemonic has been matched already; this one
    // reached the focused control because it matched none.
    if (const QChar letter = CyrillicOnKey(event->key()); !letter.isNull() && menuBar != nullptr)
        for (QAction* action : menuBar->actions())
            if (action->isVisible() && action->isEnabled() && MnemonicOf(action) == letter) {
                if (action->menu() != nullptr)
                    menuBar->setActiveAction(action);
                else
                    action->trigger();
                return true;
            }
    return TypesText(QApplication::focusWidget());
}
