#pragma once

class QKeyEvent;
class QMenuBar;

// Alt with a letter is a menu's mnemonic, never text. The menus are Russian;
// on a Latin keyboard layout the same key opens the menu whose mnemonic is the
// Cyrillic letter printed on that key. Returns whether the key was taken.
bool TakeMnemonicKey(QKeyEvent* event, QMenuBar* menuBar);
