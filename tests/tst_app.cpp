#include "app/commandline.h"
#include "app/proxyswitches.h"
#include "testmain.h"

#include <QCoreApplication>

class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void switchMatching_data();
    void switchMatching();
    void argumentBySwitch();
    void passwordsAreMaskedInTheLog_data();
    void passwordsAreMaskedInTheLog();
    void proxySwitchProblems_data();
    void proxySwitchProblems();
};

void TestApp::switchMatching_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("matches");
    const std::pair<const char *, bool> rows[]
        = {{"-c", true}, {"-C", true}, {"/c", true}, {"c", true}, {"--c", false}, {"/-c", false},
            {"-cc", false}, {"", false}, {"-", false}, {"-c ", false}, {"-k", false}};
    for (const auto &[argument, matches] : rows)
        QTest::addRow("\"%s\"", argument) << QString::fromLatin1(argument) << matches;
}

void TestApp::switchMatching()
{
    QFETCH(QString, argument);
    QFETCH(bool, matches);
    QCOMPARE(switchPresentIn({QStringLiteral("x"), argument}, QStringLiteral("C")), matches);
}

void TestApp::argumentBySwitch()
{
    const QStringList args {"-u", "c", "/U", "second", "-v"};
    QString value = QStringLiteral("kept");
    QVERIFY(argumentBySwitchIn(args, QStringLiteral("U"), &value));
    QCOMPARE(value, QStringLiteral("c")); // the first match; a value may look like a switch
    QVERIFY(switchPresentIn(args, QStringLiteral("C")));
    QVERIFY(argumentBySwitchIn(args, QStringLiteral("V"), &value));
    QVERIFY(value.isEmpty()); // last argument: empty value
    value = QStringLiteral("kept");
    QVERIFY(!argumentBySwitchIn(args, QStringLiteral("L"), &value));
    QCOMPARE(value, QStringLiteral("kept"));
}

void TestApp::passwordsAreMaskedInTheLog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no arguments") << QStringList {} << QStringList {"  (none)"};
    QTest::newRow("every value after any -p, with '@' and ':' in passwords")
        << QStringList {"-u", "http://a:b@c/d", "/p", "http://u:p@ss:w@h:1", "-P", "x:y@z", "-p",
               "http://proxy:3128", "-p", "http://u:@h", "%1"}
        << QStringList {"  1 - -u", "  2 - http://a:b@c/d", "  3 - /p", "  4 - http://u:****@h:1",
               "  5 - -P", "  6 - x:****@z", "  7 - -p", "  8 - http://proxy:3128", "  9 - -p",
               "  10 - http://u:****@h", "  11 - %1"};
}

void TestApp::passwordsAreMaskedInTheLog()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QCOMPARE(argumentLogLines(arguments), QStringList {"Program arguments:"} + lines);
}

void TestApp::proxySwitchProblems_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("notice");
    const QString port = QStringLiteral("The proxy port \"%1\" is not a number from 1 to 65535.");
    const QString plain
        = QStringLiteral("The proxy is used as a plain HTTP proxy; the scheme \"%1\" is ignored.");
    QTest::newRow("good") << "http://u:p@proxy:3128" << QString() << QString();
    QTest::newRow("no port, no scheme") << "proxy" << QString() << QString();
    QTest::newRow("https") << "https://proxy:1" << QString() << plain.arg("https");
    QTest::newRow("no value") << ""
                              << "The switch -p needs a proxy URL, such as "
                                 "http://user:password@proxy.example.com:8080."
                              << QString();
    for (const char *bad : {"abc", "70000", "0", "", "3128/"})
        QTest::addRow("port \"%s\"", bad) << QStringLiteral("http://proxy:") + QLatin1String(bad)
                                          << port.arg(QLatin1String(bad)) << QString();
    QTest::newRow("no host") << "http://:3128"
                             << "The proxy URL \"http://:3128\" names no proxy host." << QString();
}

void TestApp::proxySwitchProblems()
{
    QFETCH(QString, url);
    QFETCH(QString, problem);
    QFETCH(QString, notice);
    QCOMPARE(proxySwitchProblem(url), problem);
    if (problem.isEmpty())
        QCOMPARE(proxySwitchNotice(url), notice);
}

KORVANE_TEST_MAIN(QCoreApplication, TestApp)
#include "tst_app.moc"
