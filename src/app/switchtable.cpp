#include "app/switchtable.h"

#include "app/proxyswitches.h"

#include <QObject>
#include <QRegularExpression>

namespace {

// The first five are the usage text's long-standing lines; the rest follow them.
const QList<SwitchInfo> kSwitches = {
    {'h', nullptr, QT_TRANSLATE_NOOP("QObject", "Show usage"), nullptr, nullptr},
    {'p', "proxy url",
        QT_TRANSLATE_NOOP("QObject", "http://<user>:<pass>@proxy.example.com:<port>"),
        QT_TRANSLATE_NOOP(
            "QObject", "a proxy URL, such as http://user:password@proxy.example.com:8080"),
        nullptr},
    {'k', nullptr, QT_TRANSLATE_NOOP("QObject", "Remove proxy settings"), nullptr, nullptr},
    {'s', nullptr, QT_TRANSLATE_NOOP("QObject", "Show proxy settings"), nullptr, nullptr},
    {'c', nullptr, QT_TRANSLATE_NOOP("QObject", "Run in console mode"), nullptr, nullptr},
    {'?', nullptr, QT_TRANSLATE_NOOP("QObject", "Show usage, as -h does"), nullptr, nullptr},
    {'i', nullptr, QT_TRANSLATE_NOOP("QObject", "Tray mode: an icon, and a popup for updates"),
        nullptr, nullptr},
    {'r', nullptr, QT_TRANSLATE_NOOP("QObject", "Download the catalogue with curl"), nullptr,
        nullptr},
    {'u', "url", QT_TRANSLATE_NOOP("QObject", "Catalogue URL (http://, https:// or file://)"),
        QT_TRANSLATE_NOOP("QObject", "a catalogue URL (http://, https:// or file://)"), nullptr},
    {'t', "seconds",
        QT_TRANSLATE_NOOP("QObject", "Download time limit, %1 to %2 (default 15, -r 30)"),
        QT_TRANSLATE_NOOP("QObject", "a time limit in seconds, a whole number from %1 to %2"),
        QT_TRANSLATE_NOOP(
            "QObject", "The time limit \"%1\" is not a whole number of seconds from %2 to %3."),
        1, 600},
    {'j', nullptr,
        QT_TRANSLATE_NOOP("QObject", "Report as JSON; exit 0 none, 100 updates, 1 failed"), nullptr,
        nullptr},
    {'m', nullptr, QT_TRANSLATE_NOOP("QObject", "Monitoring plugin output; exit 0 OK to 3 UNKNOWN"),
        nullptr, nullptr},
    {'o', "path", QT_TRANSLATE_NOOP("QObject", "Write the JSON report to this file, not stdout"),
        QT_TRANSLATE_NOOP("QObject", "the path of the report file"), nullptr},
    {'x', "path", QT_TRANSLATE_NOOP("QObject", "Write the metrics for Prometheus to this file"),
        QT_TRANSLATE_NOOP("QObject", "the path of the metrics file"), nullptr},
    {'f', "path", QT_TRANSLATE_NOOP("QObject", "Report from this stored file (-o), no check"),
        QT_TRANSLATE_NOOP("QObject", "the path of the report file"), nullptr},
    {'a', "hours", QT_TRANSLATE_NOOP("QObject", "Oldest stored report -f accepts (default 48)"),
        QT_TRANSLATE_NOOP("QObject", "an age in hours, a whole number from %1 to %2"),
        QT_TRANSLATE_NOOP(
            "QObject", "The age \"%1\" is not a whole number of hours from %2 to %3."),
        1, 8760},
    // Any level is taken; one above 2 counts as 1, with a note.
    {'v', "level", QT_TRANSLATE_NOOP("QObject", "Log level: 0 off, 1 normal, 2 verbose"),
        QT_TRANSLATE_NOOP("QObject", "a log level: 0 (off), 1 (normal) or 2 (verbose)"),
        QT_TRANSLATE_NOOP("QObject",
            "The log level \"%1\" is not a number; use 0 (off), 1 (normal) or 2 (verbose)."),
        0, 999999999},
    {'l', "path", QT_TRANSLATE_NOOP("QObject", "Write the log to this file"),
        QT_TRANSLATE_NOOP("QObject", "the path of the log file"), nullptr},
};

const QStringList kQtOptionsWithValue = {QStringLiteral("-platform"),
    QStringLiteral("-platformtheme"), QStringLiteral("-platformpluginpath"),
    QStringLiteral("-display"), QStringLiteral("-style"), QStringLiteral("-stylesheet"),
    QStringLiteral("-session"), QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
    QStringLiteral("-qwindowicon")};
const QStringList kQtOptionsWithoutValue
    = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount")};

QString usageLine(const QString &option, const QString &help)
{
    return QStringLiteral("       ") + option.leftJustified(17) + QStringLiteral(" - ") + help;
}

// The text with the range of a number put in, where it has one.
QString withRange(const char *text, const SwitchInfo &row)
{
    QString translated = QObject::tr(text);
    if (translated.contains(QLatin1String("%1")))
        translated = translated.arg(row.lowest).arg(row.highest);
    return translated;
}

} // namespace

QString SwitchInfo::helpText() const
{
    return withRange(help, *this);
}

QString SwitchInfo::valueDescription() const
{
    return withRange(needs, *this);
}

QString SwitchInfo::valueProblem(const QString &given) const
{
    if (badNumber) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        const int number = digits.match(given).hasMatch() ? given.toInt() : -1;
        if (number < lowest || number > highest) {
            const QString text = QObject::tr(badNumber);
            return text.contains(QLatin1String("%3"))
                ? text.arg(given, QString::number(lowest), QString::number(highest))
                : text.arg(given);
        }
    }
    if ((letter == 'o' || letter == 'f' || letter == 'x') && given.isEmpty())
        return QObject::tr("The path given to -%1 is empty.").arg(QLatin1Char(letter));
    if (letter == 'p')
        return proxySwitchProblem(given);
    return QString();
}

const QList<SwitchInfo> &switchTable()
{
    return kSwitches;
}

const SwitchInfo *findSwitch(QStringView letter)
{
    if (letter.size() != 1)
        return nullptr;
    const QChar wanted = letter.at(0).toLower();
    for (const SwitchInfo &info : kSwitches) {
        if (wanted == QLatin1Char(info.letter))
            return &info;
    }
    return nullptr;
}

QStringView switchName(const QString &argument)
{
    const bool marked
        = argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
    return QStringView(argument).sliced(marked ? 1 : 0);
}

bool isQtOptionWithValue(const QString &argument)
{
    return kQtOptionsWithValue.contains(argument);
}

bool isQtOptionWithoutValue(const QString &argument)
{
    return kQtOptionsWithoutValue.contains(argument);
}

QStringList usageLines()
{
    QStringList lines {QStringLiteral("Usage: korvane <-h> <-p [proxy url]> <-k> <-s> <-c>")};
    for (const SwitchInfo &info : kSwitches) {
        QString option = QStringLiteral("-") + QLatin1Char(info.letter);
        if (info.value)
            option += QStringLiteral(" [") + QLatin1String(info.value) + QLatin1Char(']');
        lines << usageLine(option, info.helpText());
    }
    lines << usageLine(QStringLiteral("--help"), QObject::tr("Show usage, as -h does"))
          << usageLine(QStringLiteral("--version"), QObject::tr("Show the version"));
    return lines;
}
