#pragma once

#include <QTranslator>

// Qt's own words in its dialogs in Russian, where Qt's translations are
// installed, for as long as this lives: the rest of the program has its own
// Russian texts, and its boxes' buttons must keep theirs.
class RussianQtWords {
public:
    RussianQtWords();
    ~RussianQtWords();
    RussianQtWords(const RussianQtWords&) = delete;
    RussianQtWords& operator=(const RussianQtWords&) = delete;

private:
    QTranslator russian_;
    bool installed_ = false;
};
