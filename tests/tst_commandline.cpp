#include "app/commandline.h"
#include "testmain.h"

#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void switchMatching_data();
    void switchMatching();
    void argumentBySwitch_data();
    void argumentBySwitch();
    void argumentBySwitchLeavesValueWhenAbsent();
    void savedArgumentsSkipProgramPath();
    void maskProxyPassword_data();
    void maskProxyPassword();
    void argumentLogLines_data();
    void argumentLogLines();
};

void TestCommandLine::switchMatching_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    QTest::newRow("dash lower case") << "-c"
                                     << "C" << true;
    QTest::newRow("dash upper case") << "-C"
                                     << "C" << true;
    QTest::newRow("slash") << "/c"
                           << "C" << true;
    QTest::newRow("bare letter") << "c"
                                 << "C" << true;
    QTest::newRow("double dash is not a switch") << "--c"
                                                 << "C" << false;
    QTest::newRow("slash and dash") << "/-c"
                                    << "C" << false;
    QTest::newRow("longer word") << "-cc"
                                 << "C" << false;
    QTest::newRow("question mark") << "-?"
                                   << "?" << true;
    QTest::newRow("bare question mark") << "?"
                                        << "?" << true;
    QTest::newRow("empty argument") << ""
                                    << "C" << false;
    QTest::newRow("dash alone") << "-"
                                << "C" << false;
    QTest::newRow("other letter") << "-k"
                                  << "C" << false;
    QTest::newRow("letter with blank") << "-c "
                                       << "C" << false;
}

void TestCommandLine::switchMatching()
{
    QFETCH(QString, argument);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(switchMatches(argument, name), matches);
    QCOMPARE(switchPresentIn({QStringLiteral("x"), argument}, name), matches);
}

void TestCommandLine::argumentBySwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::newRow("value follows")
        << QStringList {"-u", "http://a/b"} << "U" << true << "http://a/b";
    QTest::newRow("last argument gives empty value")
        << QStringList {"-c", "-u"} << "U" << true << "";
    QTest::newRow("value that looks like a switch is taken verbatim")
        << QStringList {"-v", "-c"} << "V" << true << "-c";
    QTest::newRow("first match wins")
        << QStringList {"-l", "one", "/L", "two"} << "L" << true << "one";
    QTest::newRow("value keeps its case and blanks")
        << QStringList {"/P", " Http://U:P@H:1 "} << "P" << true << " Http://U:P@H:1 ";
    QTest::newRow("a value equal to a switch letter is a switch too")
        << QStringList {"-u", "c"} << "C" << true << "";
}

void TestCommandLine::argumentBySwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, value);
    QString result = QStringLiteral("unchanged");
    QCOMPARE(argumentBySwitchIn(arguments, name, &result), found);
    QCOMPARE(result, value);
}

void TestCommandLine::argumentBySwitchLeavesValueWhenAbsent()
{
    QString result = QStringLiteral("unchanged");
    QVERIFY(!argumentBySwitchIn({QStringLiteral("-c")}, QStringLiteral("U"), &result));
    QCOMPARE(result, QStringLiteral("unchanged"));
}

void TestCommandLine::savedArgumentsSkipProgramPath()
{
    QByteArray program("c");
    QByteArray first("-v");
    QByteArray second("2");
    char *argv[] = {program.data(), first.data(), second.data(), nullptr};
    saveArguments(3, argv);
    QCOMPARE(savedArguments(), (QStringList {"-v", "2"}));
    // The program path "c" is never taken for the console switch.
    QVERIFY(!switchPresent(QStringLiteral("C")));
    QString level;
    QVERIFY(::argumentBySwitch(QStringLiteral("V"), &level));
    QCOMPARE(level, QStringLiteral("2"));
}

void TestCommandLine::maskProxyPassword_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("masked");

    QTest::newRow("user and password") << "http://u:secret@proxy:3128"
                                       << "http://u:****@proxy:3128";
    QTest::newRow("no scheme") << "u:secret@proxy:3128"
                               << "u:****@proxy:3128";
    QTest::newRow("password with @") << "http://u:p@ss@proxy:1"
                                     << "http://u:****@proxy:1";
    QTest::newRow("password with colon") << "http://u:a:b@proxy:1"
                                         << "http://u:****@proxy:1";
    QTest::newRow("no credentials") << "http://proxy:3128"
                                    << "http://proxy:3128";
    QTest::newRow("user only") << "http://user@proxy"
                               << "http://user@proxy";
    QTest::newRow("empty password") << "http://u:@proxy:1"
                                    << "http://u:****@proxy:1";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCommandLine::maskProxyPassword()
{
    QFETCH(QString, url);
    QFETCH(QString, masked);
    QCOMPARE(::maskProxyPassword(url), masked);
}

void TestCommandLine::argumentLogLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("no arguments") << QStringList {}
                                  << QStringList {"Program arguments:", "  (none)"};
    QTest::newRow("numbered from one") << QStringList {
        "-c", "-v", "2"} << QStringList {"Program arguments:", "  1 - -c", "  2 - -v", "  3 - 2"};
    QTest::newRow("proxy password hidden")
        << QStringList {"/p", "http://u:pw@h:8080", "-s"}
        << QStringList {"Program arguments:", "  1 - /p", "  2 - http://u:****@h:8080", "  3 - -s"};
    QTest::newRow("every value after -p is hidden")
        << QStringList {"-u", "http://a:b@c/d", "-p", "x:y@z:1", "-p", "k:l@m:2"}
        << QStringList {"Program arguments:", "  1 - -u", "  2 - http://a:b@c/d", "  3 - -p",
               "  4 - x:****@z:1", "  5 - -p", "  6 - k:****@m:2"};
    QTest::newRow("percent signs stay")
        << QStringList {"%1%2"} << QStringList {"Program arguments:", "  1 - %1%2"};
}

void TestCommandLine::argumentLogLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QCOMPARE(::argumentLogLines(arguments), lines);
}

KORVANE_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
