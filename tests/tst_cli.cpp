#include "core/cryptdecrypt.h"
#include "korvaneprocess.h"
#include "logrecorder.h"
#include "temporaryhome.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {

const QStringList kUsage {
    "Usage: korvane <-h> <-p [proxy url]> <-k> <-s> <-c>",
    "       -h                - Show usage",
    "       -p [proxy url]    - http://<user>:<pass>@proxy.example.com:<port>",
    "       -k                - Remove proxy settings",
    "       -s                - Show proxy settings",
    "       -c                - Run in console mode",
};

// Runs that go on to the check fetch from a closed loopback port: no traffic
// leaves the machine, and the check fails at once.
const QStringList kOffline {"-u", "http://127.0.0.1:1/korvane/patches.json"};
const QStringList kRefused {"<<<< An error occurred: Connection refused (1) >>>>",
    "<<<< No installed products were found for this user. >>>>"};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
    void proxyIsSavedAndShown();
    void proxyIsCleared();
    void clearWinsOverSet();
    void logFileOfARun();
    void logLevelFromSwitches_data();
    void logLevelFromSwitches();
    void defaultLogInTemporaryDirectory();
    void badArguments_data();
    void badArguments();
    void settingsThatCannotBeWritten_data();
    void settingsThatCannotBeWritten();
    void noDisplayMeansConsole();
    void translation_data();
    void translation();
};

void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-c -h") << QStringList {"-c", "-h"};
    QTest::newRow("/H") << QStringList {"/H"};
    QTest::newRow("-?") << QStringList {"-c", "-?"};
    QTest::newRow("bare h") << QStringList {"h"};
    QTest::newRow("usage wins over -s") << QStringList {"-s", "-h"};
}

void TestCli::usage()
{
    QFETCH(QStringList, arguments);
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    QCOMPARE(korvane.run(arguments), 0);
    QCOMPARE(korvane.outputLines(), kUsage);
}

void TestCli::proxyIsSavedAndShown()
{
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    QCOMPARE(korvane.run({"-c", "-p", "http://u:p@proxy.example:3128", "-s"}), 0);
    QCOMPARE(korvane.outputLines(),
        (QStringList {
            "The proxy setting is enabled and saved.",
            "Proxy settings:",
            "  Use proxy server: true",
            "  Proxy host: proxy.example",
            "  Proxy port: 3128",
            "  Proxy username: u",
            "  Proxy password: p",
        }));

    QSettings settings(home.settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("Startup/UseProxyServer").toBool(), true);
    QCOMPARE(settings.value("Startup/ProxyHost").toString(), QStringLiteral("proxy.example"));
    QCOMPARE(settings.value("Startup/ProxyPort").toInt(), 3128);
    QCOMPARE(settings.value("Startup/ProxyUsername").toString(), QStringLiteral("u"));
    QCOMPARE(settings.value("Startup/checkAtLogin").toBool(), false);
    const QString stored = settings.value("Startup/ProxyPassword").toString();
    QCOMPARE(stored.size(), 4);
    QCOMPARE(CryptDecrypt(47205813).decrypt(stored), QStringLiteral("p"));

    // A later run reads the same settings back.
    QCOMPARE(korvane.run({"-c", "-s"}), 0);
    QCOMPARE(korvane.outputLines().mid(1, 2),
        (QStringList {"  Use proxy server: true", "  Proxy host: proxy.example"}));
}

void TestCli::proxyIsCleared()
{
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    QCOMPARE(korvane.run({"-c", "-p", "http://u:p@proxy.example:3128", "-s"}), 0);
    QCOMPARE(korvane.run({"-c", "-k", "-s"}), 0);
    QCOMPARE(korvane.outputLines(),
        (QStringList {
            "The proxy setting is disabled.",
            "Proxy settings:",
            "  Use proxy server: false",
            "  Proxy host: ",
            "  Proxy port: N/A",
            "  Proxy username: ",
            "  Proxy password: ",
        }));
}

void TestCli::clearWinsOverSet()
{
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    QCOMPARE(korvane.run({"-c", "-k", "-p", "proxy:8080", "-s"}), 0);
    QCOMPARE(korvane.outputLines().mid(0, 4),
        (QStringList {"The proxy setting is enabled and saved.", "The proxy setting is disabled.",
            "Proxy settings:", "  Use proxy server: false"}));
}

void TestCli::logFileOfARun()
{
    TemporaryHome home;
    const QString log = home.filePath(QStringLiteral("run.log"));
    KorvaneProcess korvane(home.path());
    QCOMPARE(
        korvane.run({"-c", "-v", "2", "-l", log, "-p", "http://me:topsecret@127.0.0.1:1", "-s"}),
        0);
    const QStringList messages = LogRecorder::messagesOf(log);
    QCOMPARE(messages,
        (QStringList {
            "Info: Program arguments:",
            "Info:   1 - -c",
            "Info:   2 - -v",
            "Info:   3 - 2",
            "Info:   4 - -l",
            "Info:   5 - " + log,
            "Info:   6 - -p",
            "Info:   7 - http://me:****@127.0.0.1:1",
            "Info:   8 - -s",
            "Info: ----------------- Program start -------------------",
            "Info: Using proxy from the command line: host=127.0.0.1, user=me, port=1",
        }));
    QCOMPARE(korvane.run(QStringList {"-c", "-k", "-l", log} + kOffline), 0);
    QVERIFY(
        LogRecorder::messagesOf(log).contains("Info: <<<<<<< Running in console mode >>>>>>>>>"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("topsecret"));
}

void TestCli::logLevelFromSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("logWritten");
    QTest::newRow("-l alone logs") << QStringList {"-c", "-l", "LOG"} << true;
    QTest::newRow("-v 0 with -l logs") << QStringList {"-c", "-v", "0", "-l", "LOG"} << true;
    QTest::newRow("/L and /V in capitals") << QStringList {"/C", "/V", "1", "/L", "LOG"} << true;
    QTest::newRow("neither switch, nothing") << QStringList {"-c"} << false;
}

void TestCli::logLevelFromSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, logWritten);
    TemporaryHome home;
    const QString log = home.filePath(QStringLiteral("run.log"));
    arguments.replaceInStrings(QStringLiteral("LOG"), log);
    KorvaneProcess korvane(home.path());
    korvane.setEnv(QStringLiteral("TMPDIR"), home.path());
    QCOMPARE(korvane.run(arguments + kOffline), 0);
    QCOMPARE(QFile::exists(log), logWritten);
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("Korvane.log"))));
    if (logWritten)
        QCOMPARE(LogRecorder::messagesOf(log).first(), QStringLiteral("Info: Program arguments:"));
}

void TestCli::defaultLogInTemporaryDirectory()
{
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    korvane.setEnv(QStringLiteral("TMPDIR"), home.path());
    QCOMPARE(korvane.run(QStringList {"-c", "-v", "2"} + kOffline), 0);
    const QString log = home.filePath(QStringLiteral("Korvane.log"));
    QCOMPARE(LogRecorder::messagesOf(log).mid(0, 2),
        (QStringList {"Info: Program arguments:", "Info:   1 - -c"}));
    QCOMPARE(TemporaryHome::permissionBits(log), TemporaryHome::ownerReadWrite());

    // A temporary directory that does not exist: the log goes to /tmp, not
    // into the current directory.
    const QString marker = QStringLiteral("marker-%1").arg(QCoreApplication::applicationPid());
    korvane.setEnv(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("missing")));
    QCOMPARE(korvane.run({"-c", "-v", "1", "-u", marker}), 0);
    QVERIFY(LogRecorder::messagesOf(QStringLiteral("/tmp/Korvane.log"))
                .contains("Info:   5 - " + marker));
}

void TestCli::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("output");

    const QString fileError = QStringLiteral("<<<< Error opening log file for writing:");
    QTest::newRow("-v with text")
        << QStringList {"-c", "-v", "abc"}
        << QStringList {"<<<< The log level \"abc\" is not a number; use 0 (off), 1 (normal) or 2 "
                        "(verbose). >>>>"};
    QTest::newRow("-v last")
        << QStringList {"-c", "-v"}
        << QStringList {
               "<<<< The switch -v needs a log level: 0 (off), 1 (normal) or 2 (verbose). >>>>"};
    QTest::newRow("-v out of range")
        << QStringList {"-c", "-v", "7"}
        << QStringList {
               "<<<< The log level 7 is not one of 0 (off), 1 (normal) or 2 (verbose); it is "
               "taken as 1. >>>>"};
    QTest::newRow("-l last") << QStringList {"-c",
        "-l"} << QStringList {fileError, "", "", "", "Error: The file could not be opened. >>>>"};
    QTest::newRow("-l in a missing directory")
        << QStringList {"-c", "-l", "HOME/no/such/dir/log"}
        << QStringList {fileError, "", "HOME/no/such/dir/log", "",
               "Error: The file could not be opened. >>>>"};
    QTest::newRow("-l naming a directory")
        << QStringList {"-c", "-l", "HOME"}
        << QStringList {fileError, "", "HOME", "", "Error: The file could not be opened. >>>>"};
    QTest::newRow("-p last")
        << QStringList {"-c", "-p"}
        << QStringList {"<<<< The switch -p needs a proxy URL, such as "
                        "http://user:password@proxy.example.com:8080. The proxy settings were not "
                        "changed. >>>>"};
    QTest::newRow("-p port abc")
        << QStringList {"-c", "-p", "http://proxy:abc"}
        << QStringList {"<<<< The proxy port \"abc\" is not a number from 1 to 65535. The proxy "
                        "settings were not changed. >>>>"};
    QTest::newRow("-p port 70000")
        << QStringList {"-c", "-p", "http://proxy:70000"}
        << QStringList {"<<<< The proxy port \"70000\" is not a number from 1 to 65535. The proxy "
                        "settings were not changed. >>>>"};
    QTest::newRow("-p @ with too few parts")
        << QStringList {"-c", "-p", "http://user@proxy"}
        << QStringList {"<<<< The proxy URL \"http://user@proxy\" names no proxy host. The proxy "
                        "settings were not changed. >>>>"};
    QTest::newRow("-p https")
        << QStringList {"-c", "-p", "https://proxy:3128", "-s"}
        << QStringList {"<<<< The proxy is used as a plain HTTP proxy; the scheme \"https\" is "
                        "ignored. >>>>",
               "The proxy setting is enabled and saved.",
               "Proxy settings:", "  Use proxy server: true", "  Proxy host: proxy",
               "  Proxy port: 3128", "  Proxy username: ", "  Proxy password: "};
    QTest::newRow("-p without scheme")
        << QStringList {"-c", "-p", "proxy:3128", "-s"}
        << QStringList {"The proxy setting is enabled and saved.",
               "Proxy settings:", "  Use proxy server: true", "  Proxy host: proxy",
               "  Proxy port: 3128", "  Proxy username: ", "  Proxy password: "};
}

void TestCli::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, output);
    TemporaryHome home;
    arguments.replaceInStrings(QStringLiteral("HOME"), home.path());
    output.replaceInStrings(QStringLiteral("HOME"), home.path());
    KorvaneProcess korvane(home.path());
    // Runs that do not end at -s go on to a check, which fails here.
    if (!arguments.contains(QStringLiteral("-s"))) {
        arguments = kOffline + arguments;
        output += kRefused;
    }
    QCOMPARE(korvane.run(arguments), 0);
    QCOMPARE(korvane.outputLines(), output);
    // A refused proxy URL leaves the settings as they were.
    if (output.first().contains(QStringLiteral("were not changed")))
        QVERIFY(!QFile::exists(home.settingsFile()));
}

void TestCli::settingsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("home");
    QTest::newRow("directory in place of the file") << ".config/Zedo/Korvane.conf/x"
                                                    << "";
    QTest::newRow("HOME below a regular file") << "file"
                                               << "file/home";
}

void TestCli::settingsThatCannotBeWritten()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, home);
    TemporaryHome temporary;
    temporary.writeFile(obstacle, "x");
    const QString homePath = home.isEmpty() ? temporary.path() : temporary.filePath(home);
    const QString settingsFile = homePath + QStringLiteral("/.config/Zedo/Korvane.conf");
    KorvaneProcess korvane(homePath);

    QCOMPARE(korvane.run({"-c", "-p", "http://proxy:3128", "-s"}), 0);
    QStringList expected;
    if (home.isEmpty()) {
        expected << QStringLiteral(
            "<<<< The settings could not be read from %1. The default settings "
            "are used for this run. >>>>")
                        .arg(settingsFile);
    }
    expected
        << QStringLiteral("The proxy setting is enabled and saved.")
        << QStringLiteral("<<<< The settings could not be written to %1. >>>>").arg(settingsFile);
    QCOMPARE(korvane.outputLines().mid(0, expected.size()), expected);
    QCOMPARE(korvane.outputLines().at(expected.size()), QStringLiteral("Proxy settings:"));

    QCOMPARE(korvane.run({"-c", "-k", "-s"}), 0);
    QCOMPARE(korvane.outputLines().mid(expected.size() - 2, 2),
        (QStringList {"The proxy setting is disabled.",
            QStringLiteral("<<<< The settings could not be written to %1. >>>>")
                .arg(settingsFile)}));
}

void TestCli::noDisplayMeansConsole()
{
    TemporaryHome home;
    const QString log = home.filePath(QStringLiteral("run.log"));
    KorvaneProcess korvane(home.path());
    korvane.setEnv(QStringLiteral("DISPLAY"), QString());
    QCOMPARE(korvane.run(QStringList {"-i", "-l", log} + kOffline), 0);
    QVERIFY(
        LogRecorder::messagesOf(log).contains("Info: <<<<<<< Running in console mode >>>>>>>>>"));
}

void TestCli::translation_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("showUsage");
    QTest::addColumn<QString>("consoleMode");
    QTest::newRow("German") << "de_DE.UTF-8" << "       -h                - Aufruf anzeigen"
                            << QStringLiteral("       -c                - Im Konsolenmodus ausführen");
    // Without a character set the locale cannot show "ü": it is replaced, and
    // the rest of the line still appears.
    QTest::newRow("German, no character set")
        << "de" << "       -h                - Aufruf anzeigen"
        << "       -c                - Im Konsolenmodus ausf?hren";
    QTest::newRow("no translation: English") << "fr_FR.UTF-8" << "       -h                - Show usage"
                                             << "       -c                - Run in console mode";
}

void TestCli::translation()
{
    QFETCH(QString, lang);
    QFETCH(QString, showUsage);
    QFETCH(QString, consoleMode);
    TemporaryHome home;
    KorvaneProcess korvane(home.path());
    korvane.setEnv(QStringLiteral("LANG"), lang);
    QCOMPARE(korvane.run({"-c", "-h"}), 0);
    const QStringList lines = korvane.outputLines();
    QCOMPARE(lines.size(), kUsage.size());
    // The first line and the option column are never translated.
    QCOMPARE(lines.first(), kUsage.first());
    QCOMPARE(lines.at(1), showUsage);
    QCOMPARE(lines.last(), consoleMode);
}

KORVANE_TEST_MAIN(TestCli)
#include "tst_cli.moc"
