// Two running instances adding recent designs at the same moment keep each
// other's: each instance is a child process of this test that adds designs
// of its own as fast as it can.
#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "recent_designs.h"

namespace {

constexpr int kEach = RecentDesigns::kLimit / 2;

QString Design(const QString& instance, int number)
{
    return QStringLiteral("/designs/%1-%2.otcalc").arg(instance).arg(number);
}

// What a child process does: adds its designs one after another.
int AddDesigns(const QString& instance)
{
    RecentDesigns recent;
    for (int i = 0; i < kEach; ++i)
        recent.Add(Design(instance, i));
    return 0;
}

} // namespace

class RecentDesignsTest : public QObject {
    Q_OBJECT

private slots:
    void twoInstancesKeepEachOthersDesigns();
};

void RecentDesignsTest::twoInstancesKeepEachOthersDesigns()
{
    // Each round is a new chance for the two to meet between reading the list
    // and writing it back; without a lock around both, some rounds lose one.
    for (int round = 0; round < 40; ++round) {
        UserSettings()->clear();
        QList<std::shared_ptr<QProcess>> instances;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
            auto instance = std::make_shared<QProcess>();
            instance->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--add"), name});
            instances.append(instance);
        }
        for (const auto& instance : instances) {
            QVERIFY(instance->waitForFinished(30000));
            QCOMPARE(instance->exitCode(), 0);
        }
        const QStringList files = RecentDesigns().Files();
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")})
            for (int i = 0; i < kEach; ++i)
                QVERIFY2(files.contains(Design(name, i)),
                         qPrintable(QStringLiteral("round %1 lost %2 of %3")
                                        .arg(round)
                                        .arg(Design(name, i), files.join(QLatin1Char(' ')))));
    }
}

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--add")
        return AddDesigns(QString::fromLocal8Bit(argv[2]));
    // The user's own settings stay out of reach; the children share the folder.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    RecentDesignsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recent_designs_test.moc"
