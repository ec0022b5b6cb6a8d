#include "app/proxyswitches.h"

#include "core/common.h"
#include "core/console.h"
#include "core/logger.h"
#include "core/utils.h"
#include "download/networkutils.h"
#include "download/proxyurl.h"

#include <QNetworkProxy>
#include <QObject>

QString proxySwitchProblem(const QString &url)
{
    if (url.isEmpty()) {
        return QObject::tr("The switch -p needs a proxy URL, such as "
                           "http://user:password@proxy.example.com:8080.");
    }
    const ProxyUrl parts = ProxyUrl::parse(url);
    if (parts.host.isEmpty())
        return QObject::tr("The proxy URL \"%1\" names no proxy host.").arg(ProxyUrl::masked(url));
    if (parts.hasPort) {
        bool isNumber = false;
        const int port = parts.portText.toInt(&isNumber);
        if (!isNumber || port < 1 || port > 65535) {
            return QObject::tr("The proxy port \"%1\" is not a number from 1 to 65535.")
                .arg(parts.portText);
        }
    }
    return QString();
}

QString proxySwitchNotice(const QString &url)
{
    const ProxyUrl parts = ProxyUrl::parse(url);
    if (!parts.scheme.isEmpty()
        && parts.scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        return QObject::tr("The proxy is used as a plain HTTP proxy; the scheme \"%1\" is ignored.")
            .arg(parts.scheme);
    }
    return QString();
}

bool applyProxySwitch(const QString &url)
{
    const QNetworkProxy proxy = Utils::networkProxyFromURL(url);
    Logger::instance()->Print(Severity::Info,
        QStringLiteral("Using proxy from the command line: host=%1, user=%2, port=%3")
            .arg(proxy.hostName(), proxy.user(), QString::number(proxy.port())));
    const QString notice = proxySwitchNotice(url);
    if (!notice.isEmpty())
        Utils::InfoMsg(QObject::tr("Proxy"), notice, nullptr);

    Common *store = Common::instance();
    store->useProxy = true;
    store->proxy = proxy;
    if (!store->saveSettings()) {
        store->showWriteError();
        return false;
    }
    Console::writeLine(QObject::tr("The proxy setting is enabled and saved."));
    return true;
}

bool clearProxySwitch()
{
    Common *store = Common::instance();
    store->proxy = QNetworkProxy();
    store->useProxy = false;
    if (!store->saveSettings()) {
        store->showWriteError();
        return false;
    }
    Console::writeLine(QObject::tr("The proxy setting is disabled."));
    return true;
}

void printProxySettings()
{
    const Common *store = Common::instance();
    const QNetworkProxy proxy = store->proxy;
    Console::writeLine(QObject::tr("Proxy settings:"));
    Console::writeLine(QObject::tr("  Use proxy server: ")
        + (store->useProxy ? QStringLiteral("true") : QStringLiteral("false")));
    Console::writeLine(QObject::tr("  Proxy host: ") + proxy.hostName());
    Console::writeLine(QObject::tr("  Proxy port: ")
        + (proxy.port() == 0 ? QStringLiteral("N/A") : QString::number(proxy.port())));
    Console::writeLine(QObject::tr("  Proxy username: ") + proxy.user());
    Console::writeLine(QObject::tr("  Proxy password: ") + proxy.password());
}
