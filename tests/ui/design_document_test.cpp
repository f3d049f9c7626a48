// A design as a document: the file's name in the caption and its modified
// mark, the question before changes are set aside, Save as's proposal, the
// recent designs, and the menu's keys.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWindow>

#include "ui_test_support.h"

namespace {

const QString kCaption = QStringLiteral("Расчет выходного трансформатора для двухтактного каскада класса А");

QString Question(const QString& name)
{
    return QStringLiteral("Сохранить изменения в расчете «%1»?").arg(name);
}

QAction* Action(const WindowUnderTest& t, const char* name)
{
    return t.control<QAction>(name);
}

// The worked example saved under the name, in the working folder; the window
// has it open afterwards.
QString SavedExample(WindowUnderTest& t, const QString& name)
{
    t.typeEntries(WorkedExample());
    QString path = InWorkingDir(name);
    t.dialogs.answer = path;
    Action(t, "SaveAs")->trigger();
    t.dialogs.answer.clear();
    return path;
}

// The File menu opened and closed again, as a user's look at it does; its
// recent designs are filled then.
QMenu* RecentMenu(const WindowUnderTest& t)
{
    auto* file = t.control<QMenu>("N1");
    file->popup(QPoint());
    file->hide();
    return t.control<QMenu>("RecentDesigns");
}

QStringList RecentItems(const WindowUnderTest& t)
{
    QStringList items;
    for (QAction* action : RecentMenu(t)->actions())
        items.append(action->text());
    return items;
}

// A recent item's tooltip as the user reads it: Qt takes a text that looks
// like markup for rich text.
QString ShownToolTip(const QAction* item)
{
    QString tip = item->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

const char* const kNoFileChosen = "without a file, Open, Save, no file chosen";

// The title the window system shows, with Qt's mark put in.
QString ShownTitle(const WindowUnderTest& t)
{
    return t.window->windowHandle()->title();
}

} // namespace

class DesignDocumentTest : public UiTestCase {
    Q_OBJECT

private slots:
    void captionFollowsTheFile();
    void askingBeforeChangesGo_data();
    void askingBeforeChangesGo();
    void unchangedOrFilelessDesignsAreNotAskedAbout();
    void newForgetsTheFile();
    void saveAsProposal();
    void recentDesigns();
    void recentToolTipIsThePath_data();
    void recentToolTipIsThePath();
    void missingRecentDesign();
    void recentDesignsAfterARestart();
    void shortcuts_data();
    void shortcuts();
    void mnemonics();
};

void DesignDocumentTest::captionFollowsTheFile()
{
    WindowUnderTest t;
    QCOMPARE(t.window->windowTitle(), kCaption);
    t.edit(1)->setText(QStringLiteral("6"));
    QVERIFY(!t.window->isWindowModified());
    QCOMPARE(ShownTitle(t), kCaption);

    const QString path = SavedExample(t, QStringLiteral("Однотакт 5 Вт.otcalc"));
    QCOMPARE(t.window->windowTitle(), QStringLiteral("Однотакт 5 Вт.otcalc[*] — ") + kCaption);
    QCOMPARE(t.window->windowFilePath(), path);
    QCOMPARE(ShownTitle(t), QStringLiteral("Однотакт 5 Вт.otcalc — ") + kCaption);

    // A change on either page marks the design; typing it back takes the mark away.
    t.edit(1)->setText(QStringLiteral("6"));
    QVERIFY(t.window->isWindowModified());
    QCOMPARE(ShownTitle(t), QStringLiteral("Однотакт 5 Вт.otcalc* — ") + kCaption);
    t.edit(1)->setText(QStringLiteral("5"));
    QVERIFY(!t.window->isWindowModified());
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QTest::keyClicks(t.control<QLineEdit>("TongueWidth"), QStringLiteral("2"));
    QVERIFY(t.window->isWindowModified());
    QTest::keyClick(t.control<QLineEdit>("TongueWidth"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!t.window->isWindowModified());

    // Opening another names it; New calculation leaves the caption alone.
    const QString other = InWorkingDir(QStringLiteral("a[*]b.otcalc"));
    QVERIFY(QFile::copy(path, other));
    t.dialogs.answer = other;
    Action(t, "Open")->trigger();
    QCOMPARE(ShownTitle(t), QStringLiteral("a[*]b.otcalc — ") + kCaption);
    QVERIFY(!t.window->isWindowModified());
    Action(t, "New")->trigger();
    QCOMPARE(t.window->windowTitle(), kCaption);
    QCOMPARE(t.window->windowFilePath(), QString());
    QVERIFY(!t.window->isWindowModified());
    QVERIFY(t.texts(ShownBox::Question).isEmpty());
}

void DesignDocumentTest::askingBeforeChangesGo_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");

    for (const bool withFile : {true, false}) {
        const char* design = withFile ? "with a file" : "without a file";
        for (const char* command : {"New", "Open", "recent", "close", "NClose"}) {
            QTest::addRow("%s, %s, Save", design, command) << withFile << command << int(SaveAnswer::Save) << false;
            QTest::addRow("%s, %s, Don't save", design, command)
                << withFile << command << int(SaveAnswer::Discard) << false;
            QTest::addRow("%s, %s, Cancel", design, command) << withFile << command << int(SaveAnswer::Cancel) << false;
            QTest::addRow("%s, %s, Save that fails", design, command)
                << withFile << command << int(SaveAnswer::Save) << true;
        }
        // Asked for a file to save into, the user cancels.
        if (!withFile)
            QTest::addRow("%s", kNoFileChosen) << withFile << "Open" << int(SaveAnswer::Save) << true;
    }
}

void DesignDocumentTest::askingBeforeChangesGo()
{
    QFETCH(bool, withFile);
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);

    WindowUnderTest t;
    const QString other = SavedExample(t, QStringLiteral("other.otcalc"));
    const QString path = InWorkingDir(QStringLiteral("design.otcalc"));
    if (withFile)
        SavedExample(t, QStringLiteral("design.otcalc"));
    else
        Action(t, "New")->trigger();
    const QByteArray before = Contents(path);
    t.edit(1)->setText(QStringLiteral("6"));
    if (saveFails && withFile)
        QVERIFY(QFile::remove(path));
    if (saveFails)
        QVERIFY(QDir::current().mkdir(QStringLiteral("design.otcalc")));
    t.boxes.answers = {SaveAnswer(answer)};
    // Without a file, Save asks for one first.
    const bool asksForAFile = !withFile && answer == int(SaveAnswer::Save);
    const bool noFileChosen = QTest::currentDataTag() == QByteArray(kNoFileChosen);
    if (asksForAFile)
        t.dialogs.answers = {noFileChosen ? QString() : path};
    t.dialogs.answer = other;
    const qsizetype askedBefore = t.dialogs.asked.size();

    if (command == QLatin1String("recent")) {
        QAction* item = RecentMenu(t)->actions().value(withFile ? 1 : 0);
        QVERIFY(item != nullptr);
        item->trigger();
    } else if (command == QLatin1String("close")) {
        t.window->close();
    } else {
        Action(t, command.toLatin1().constData())->trigger();
    }

    // A new design without a file goes as it always did.
    if (!withFile && command == QLatin1String("New")) {
        QVERIFY(t.texts(ShownBox::Question).isEmpty());
        QCOMPARE(t.edit(1)->text(), QString());
        return;
    }
    QCOMPARE(t.texts(ShownBox::Question),
             QStringList{withFile ? Question(QStringLiteral("design.otcalc"))
                                  : QStringLiteral("Сохранить изменения в новом расчете?")});
    const bool goesOn = answer == int(SaveAnswer::Discard) || (answer == int(SaveAnswer::Save) && !saveFails);
    QCOMPARE(t.texts(ShownBox::Error).size(), saveFails && !noFileChosen ? 1 : 0);
    if (!saveFails)
        QCOMPARE(Contents(path).contains("\"OutputPower\": \"6\""), answer == int(SaveAnswer::Save));
    if (answer == int(SaveAnswer::Discard))
        QCOMPARE(Contents(path), before);
    // Asked for a file only after the question, and only when going on.
    QCOMPARE(t.dialogs.asked.size() - askedBefore,
             (asksForAFile ? 1 : 0) + (command == QLatin1String("Open") && goesOn ? 1 : 0));

    if (!goesOn) {
        QVERIFY(t.window->isVisible());
        QCOMPARE(t.edit(1)->text(), QStringLiteral("6"));
        QCOMPARE(t.window->windowFilePath(), withFile ? path : QString());
        QCOMPARE(t.window->isWindowModified(), withFile);
        return;
    }
    if (command == QLatin1String("close") || command == QLatin1String("NClose")) {
        QVERIFY(!t.window->isVisible());
    } else if (command == QLatin1String("New")) {
        QCOMPARE(t.edit(1)->text(), QString());
        QCOMPARE(t.window->windowTitle(), kCaption);
    } else {
        QCOMPARE(t.window->windowFilePath(), other);
        QCOMPARE(t.edit(1)->text(), QStringLiteral("5"));
    }
}

void DesignDocumentTest::unchangedOrFilelessDesignsAreNotAskedAbout()
{
    WindowUnderTest t;
    // No file: New takes nothing the report lacks of page 1.
    t.typeEntries(WorkedExample());
    Action(t, "New")->trigger();
    QCOMPARE(t.edit(1)->text(), QString());
    // Nothing typed since, or typed back as it was.
    t.edit(1)->setText(QStringLiteral("6"));
    t.edit(1)->setText(QString());
    Action(t, "Open")->trigger();

    // Changed, then saved.
    const QString path = SavedExample(t, QStringLiteral("design.otcalc"));
    t.edit(1)->setText(QStringLiteral("6"));
    QTest::keyClick(t.edit(1), Qt::Key_S, Qt::ControlModifier);
    t.dialogs.answer = path;
    Action(t, "Open")->trigger();
    QVERIFY(t.window->close());
    QVERIFY(t.texts(ShownBox::Question).isEmpty());
}

void DesignDocumentTest::newForgetsTheFile()
{
    WindowUnderTest t;
    const QString path = SavedExample(t, QStringLiteral("Однотакт 5 Вт.otcalc"));
    const QByteArray saved = Contents(path);
    QVERIFY(!saved.isEmpty());

    QTest::keyClick(t.edit(1), Qt::Key_N, Qt::ControlModifier);
    t.edit(1)->setText(QStringLiteral("3"));
    QTest::keyClick(t.edit(1), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.dialogs.asked.size(), 2);
    QVERIFY(t.dialogs.asked[1].toSave);
    QCOMPARE(t.dialogs.asked[1].proposed, InWorkingDir(QStringLiteral("Расчет.otcalc")));
    QCOMPARE(Contents(path), saved);
    QVERIFY(t.boxes.shown.isEmpty());
}

void DesignDocumentTest::saveAsProposal()
{
    WindowUnderTest t;
    // Nothing used yet: the working folder.
    Action(t, "SaveAs")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("Расчет.otcalc")));

    QVERIFY(QDir::current().mkpath(QStringLiteral("designs")));
    const QString path = SavedExample(t, QStringLiteral("designs/Однотакт.otcalc"));
    Action(t, "SaveAs")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, path);
    Action(t, "Open")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, path);

    // A new design goes where the last one went, while that folder is there.
    Action(t, "New")->trigger();
    Action(t, "SaveAs")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("designs/Расчет.otcalc")));
    QVERIFY(QDir(InWorkingDir(QStringLiteral("designs"))).removeRecursively());
    Action(t, "SaveAs")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("Расчет.otcalc")));
}

void DesignDocumentTest::recentDesigns()
{
    WindowUnderTest t;
    // The menu costs nothing at start: it is built when first opened.
    QVERIFY(t.window->findChild<QMenu*>(QStringLiteral("RecentDesigns")) == nullptr);
    QCOMPARE(RecentItems(t), QStringList{QStringLiteral("Нет последних расчетов")});
    QVERIFY(!RecentMenu(t)->actions().constFirst()->isEnabled());
    QCOMPARE(t.control<QMenu>("N1")->actions().indexOf(RecentMenu(t)->menuAction()), 2);

    // Saved and opened files alike, the newest first, at most eight.
    for (int i = 1; i <= 10; ++i)
        SavedExample(t, QStringLiteral("%1 & co.otcalc").arg(i));
    t.dialogs.answer = InWorkingDir(QStringLiteral("4 & co.otcalc"));
    Action(t, "Open")->trigger();
    QStringList expected;
    for (int i : {4, 10, 9, 8, 7, 6, 5, 3})
        expected.append(QStringLiteral("&%1 %2 && co.otcalc").arg(expected.size() + 1).arg(i));
    QCOMPARE(RecentItems(t), expected);
    QCOMPARE(ShownToolTip(RecentMenu(t)->actions().constFirst()), InWorkingDir(QStringLiteral("4 & co.otcalc")));

    // Choosing one opens it.
    Action(t, "New")->trigger();
    RecentMenu(t)->actions()[2]->trigger();
    QCOMPARE(t.window->windowFilePath(), InWorkingDir(QStringLiteral("9 & co.otcalc")));
    QCOMPARE(t.edit(1)->text(), QStringLiteral("5"));
    QCOMPARE(RecentItems(t).constFirst(), QStringLiteral("&1 9 && co.otcalc"));

    // Two of one name are told apart by their folders.
    QVERIFY(QDir::current().mkdir(QStringLiteral("elsewhere")));
    SavedExample(t, QStringLiteral("elsewhere/9 & co.otcalc"));
    const QStringList items = RecentItems(t);
    QCOMPARE(items[0], QStringLiteral("&1 9 && co.otcalc (%1)").arg(InWorkingDir(QStringLiteral("elsewhere"))));
    QCOMPARE(items[1], QStringLiteral("&2 9 && co.otcalc (%1)").arg(QDir::currentPath()));
    QVERIFY(t.boxes.shown.isEmpty());
}

void DesignDocumentTest::recentToolTipIsThePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "designs";
    QTest::newRow("a picture") << "<img src=picture.png>";
    QTest::newRow("markup and an ampersand") << "<b>a & <i>b";
    QTest::newRow("spaces") << "two  spaces";
}

// Shown as the path it is, never as markup: a picture it named would be
// loaded on the window's thread as the item is hovered.
void DesignDocumentTest::recentToolTipIsThePath()
{
    QFETCH(QString, folder);

    WindowUnderTest t;
    QVERIFY(QDir::current().mkdir(folder));
    const QString path = SavedExample(t, folder + QStringLiteral("/design.otcalc"));
    QCOMPARE(ShownToolTip(RecentMenu(t)->actions().constFirst()), path);
}

void DesignDocumentTest::missingRecentDesign()
{
    WindowUnderTest t;
    const QString kept = SavedExample(t, QStringLiteral("kept.otcalc"));
    const QString gone = SavedExample(t, QStringLiteral("gone.otcalc"));
    t.edit(1)->setText(QStringLiteral("6"));
    QVERIFY(QFile::remove(gone));

    RecentMenu(t)->actions().constFirst()->trigger();
    // Told, and nothing asked: the design in the window stays as it is.
    QCOMPARE(
        t.boxes.shown,
        (QList<ShownBox>{{ShownBox::Error,
                          QStringLiteral("Расчет «%1» не найден и убран из списка последних расчетов.").arg(gone)}}));
    QCOMPARE(t.edit(1)->text(), QStringLiteral("6"));
    QCOMPARE(RecentItems(t), QStringList{QStringLiteral("&1 kept.otcalc")});
    QCOMPARE(ShownToolTip(RecentMenu(t)->actions().constFirst()), kept);
}

void DesignDocumentTest::recentDesignsAfterARestart()
{
    QStringList before;
    {
        WindowUnderTest t;
        SavedExample(t, QStringLiteral("first.otcalc"));
        SavedExample(t, QStringLiteral("second.otcalc"));
        before = RecentItems(t);
    }
    // Kept where the user's settings live, not in the program's memory.
    const QString file = UserSettings()->fileName();
    QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
    QVERIFY(Contents(file).contains("second.otcalc"));

    WindowUnderTest t;
    QCOMPARE(before, (QStringList{QStringLiteral("&1 second.otcalc"), QStringLiteral("&2 first.otcalc")}));
    QCOMPARE(RecentItems(t), before);
    Action(t, "SaveAs")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("Расчет.otcalc")));
}

void DesignDocumentTest::shortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");

    QTest::newRow("New") << "New" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Open") << "Open" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Save") << "Save" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Save as") << "SaveAs" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("Print") << "Print" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Exit") << "NClose" << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void DesignDocumentTest::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);

    WindowUnderTest t;
    QSignalSpy triggered(Action(t, action.toLatin1().constData()), &QAction::triggered);
    // From a field of each page.
    QTest::keySequence(t.edit(3), keys);
    if (t.window->isVisible()) {
        t.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
        QTest::keySequence(t.view(), keys);
    }
    QCOMPARE(triggered.size(), action == QLatin1String("NClose") ? 1 : 2);
}

void DesignDocumentTest::mnemonics()
{
    WindowUnderTest t;
    RecentMenu(t);
    // Each menu's items reachable by a letter of their own; without its '&'
    // every caption reads as before.
    const QList<QMenu*> menus{t.control<QMenu>("N1"), t.control<QMenu>("RecentDesigns")};
    QList<QList<QAction*>> levels{t.window->menuBar()->actions()};
    for (QMenu* menu : menus)
        levels.append(menu->actions());
    for (const QList<QAction*>& level : levels) {
        QList<QKeySequence> keys;
        for (QAction* action : level) {
            if (!action->isEnabled())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(action->text()));
            keys.append(key);
        }
    }

    // Typed: Alt+Ф opens "Файл", Н in it empties the fields.
    t.typeEntries(WorkedExample());
    auto* file = t.control<QMenu>("N1");
    QTest::sendKeyEvent(QTest::Click, t.edit(2), Qt::Key(0x0424), QStringLiteral("ф"), Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::sendKeyEvent(QTest::Click, file, Qt::Key(0x041D), QStringLiteral("н"), Qt::NoModifier);
    QTRY_VERIFY(!file->isVisible());
    QCOMPARE(t.edit(1)->text(), QString());

    // Alt+О runs About straight from the menu bar.
    QTest::sendKeyEvent(QTest::Click, t.edit(2), Qt::Key(0x041E), QStringLiteral("о"), Qt::AltModifier);
    QTRY_COMPARE(t.texts(ShownBox::Information).size(), 1);
}

OTCALC_UI_TEST_MAIN(DesignDocumentTest)
#include "design_document_test.moc"
