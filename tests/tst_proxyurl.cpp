#include "app/proxyswitches.h"
#include "core/logger.h"
#include "core/utils.h"
#include "temporaryhome.h"
#include "testmain.h"

#include <QFile>
#include <QNetworkProxy>
#include <QTest>

class TestProxyUrl : public QObject
{
    Q_OBJECT

private slots:
    void networkProxyFromURL_data();
    void networkProxyFromURL();
    void emptyTextGivesDefaultProxy();
    void switchProblems_data();
    void switchProblems();
    void switchNotice_data();
    void switchNotice();
};

void TestProxyUrl::networkProxyFromURL_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("defaultPortLogged");

    QTest::newRow("host and port") << "http://proxyhost:3128"
                                   << "proxyhost" << 3128 << ""
                                   << "" << false;
    QTest::newRow("no port defaults to 80") << "http://proxyhost"
                                            << "proxyhost" << 80 << ""
                                            << "" << true;
    QTest::newRow("no scheme") << "proxyhost:3128"
                               << "proxyhost" << 3128 << ""
                               << "" << false;
    QTest::newRow("https scheme") << "https://proxyhost:3128"
                                  << "proxyhost" << 3128 << ""
                                  << "" << false;
    QTest::newRow("scheme in capitals") << "HTTP://Proxy:1"
                                        << "Proxy" << 1 << ""
                                        << "" << false;
    QTest::newRow("credentials") << "http://u:p@proxy.example:3128"
                                 << "proxy.example" << 3128 << "u"
                                 << "p" << false;
    QTest::newRow("credentials, no port") << "http://u:p@h"
                                          << "h" << 80 << "u"
                                          << "p" << true;
    QTest::newRow("credentials, no scheme") << "u:p@h:9"
                                            << "h" << 9 << "u"
                                            << "p" << false;
    QTest::newRow("empty credentials") << "http://:@h:9"
                                       << "h" << 9 << ""
                                       << "" << false;
    QTest::newRow("port not a number") << "http://h:abc"
                                       << "h" << 0 << ""
                                       << "" << false;
    QTest::newRow("port above 65535 keeps low 16 bits") << "http://h:70000"
                                                        << "h" << 4464 << ""
                                                        << "" << false;
    QTest::newRow("trailing slash makes the port unreadable") << "http://h:3128/"
                                                              << "h" << 0 << ""
                                                              << "" << false;
    QTest::newRow("@ with too few parts gives no host") << "http://user@host"
                                                        << "" << 80 << ""
                                                        << "" << true;
    QTest::newRow("@ alone") << "@"
                             << "" << 80 << ""
                             << "" << true;
    QTest::newRow("password with @ shifts the parts") << "http://u:p@ss@h:1"
                                                      << "ss" << 0 << "u"
                                                      << "p" << false;
    QTest::newRow("empty host") << "http://:3128"
                                << "" << 3128 << ""
                                << "" << false;
}

void TestProxyUrl::networkProxyFromURL()
{
    QFETCH(QString, url);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, defaultPortLogged);

    TemporaryHome home;
    const QString logPath = home.filePath(QStringLiteral("log"));
    Logger::instance()->init(logPath, LogLevel::Normal);
    const QNetworkProxy proxy = Utils::networkProxyFromURL(url);
    Logger::instance()->close();

    QCOMPARE(proxy.hostName(), host);
    QCOMPARE(int(proxy.port()), port);
    QCOMPARE(proxy.user(), user);
    QCOMPARE(proxy.password(), password);
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().contains(": Info: Proxy port not defined.  Defaulting to 80\n"),
        defaultPortLogged);
}

void TestProxyUrl::emptyTextGivesDefaultProxy()
{
    QCOMPARE(Utils::networkProxyFromURL(QString()), QNetworkProxy());
}

void TestProxyUrl::switchProblems_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("problem");

    QTest::newRow("good") << "http://u:p@proxy:3128"
                          << "";
    QTest::newRow("no port is fine") << "http://proxy"
                                     << "";
    QTest::newRow("no scheme is fine") << "proxy:8080"
                                       << "";
    QTest::newRow("no value") << ""
                              << "The switch -p needs a proxy URL, such as "
                                 "http://user:password@proxy.example.com:8080.";
    QTest::newRow("port not a number") << "http://proxy:abc"
                                       << "The proxy port \"abc\" is not a number from 1 to 65535.";
    QTest::newRow("port too large") << "http://proxy:70000"
                                    << "The proxy port \"70000\" is not a number from 1 to 65535.";
    QTest::newRow("port 0") << "http://proxy:0"
                            << "The proxy port \"0\" is not a number from 1 to 65535.";
    QTest::newRow("empty port") << "http://proxy:"
                                << "The proxy port \"\" is not a number from 1 to 65535.";
    QTest::newRow("trailing slash") << "http://proxy:3128/"
                                    << "The proxy port \"3128/\" is not a number from 1 to 65535.";
    QTest::newRow("@ with too few parts")
        << "http://user@proxy"
        << "The proxy URL \"http://user@proxy\" names no proxy host.";
    QTest::newRow("no host") << "http://:3128"
                             << "The proxy URL \"http://:3128\" names no proxy host.";
}

void TestProxyUrl::switchProblems()
{
    QFETCH(QString, url);
    QFETCH(QString, problem);
    QCOMPARE(proxySwitchProblem(url), problem);
}

void TestProxyUrl::switchNotice_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("notice");
    QTest::newRow("http") << "http://proxy:1"
                          << "";
    QTest::newRow("HTTP") << "HTTP://proxy:1"
                          << "";
    QTest::newRow("no scheme") << "proxy:1"
                               << "";
    QTest::newRow("https")
        << "https://proxy:1"
        << "The proxy is used as a plain HTTP proxy; the scheme \"https\" is ignored.";
    QTest::newRow("socks5")
        << "socks5://proxy:1"
        << "The proxy is used as a plain HTTP proxy; the scheme \"socks5\" is ignored.";
}

void TestProxyUrl::switchNotice()
{
    QFETCH(QString, url);
    QFETCH(QString, notice);
    QCOMPARE(proxySwitchNotice(url), notice);
}

KORVANE_TEST_MAIN(TestProxyUrl)
#include "tst_proxyurl.moc"
