#include "app/commandline.h"

#include "app/proxyswitches.h"
#include "app/switchtable.h"
#include "catalogue/networkutils.h"
#include "catalogue/proxyurl.h"

#include <QObject>
#include <QRegularExpression>

namespace {

QStringList &arguments()
{
    static QStringList saved;
    return saved;
}

// What a switch's value must be, for the message about a missing one.
QString valueDescription(char letter)
{
    switch (letter) {
    case 'p':
        return QObject::tr("a proxy URL, such as http://user:password@proxy.example.com:8080");
    case 'u':
        return QObject::tr("a catalogue URL (http://, https:// or file://)");
    case 't':
        return QObject::tr("a time limit in seconds, a whole number from 1 to 600");
    case 'v':
        return QObject::tr("a log level: 0 (off), 1 (normal) or 2 (verbose)");
    case 'l':
        return QObject::tr("the path of the log file");
    case 'o':
    case 'f':
        return QObject::tr("the path of the report file");
    case 'a':
        return QObject::tr("an age in hours, a whole number from 1 to 8760");
    }
    return QString();
}

bool isWholeNumber(const QString &value, int lowest, int highest)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const int number = digits.match(value).hasMatch() ? value.toInt() : -1;
    return number >= lowest && number <= highest;
}

// Why the value given to a switch cannot be used; empty when it can.
QString valueProblem(char letter, const QString &value)
{
    if (letter == 't' && !isWholeNumber(value, 1, 600))
        return QObject::tr("The time limit \"%1\" is not a whole number of seconds from 1 to 600.")
            .arg(value);
    if (letter == 'a' && !isWholeNumber(value, 1, 8760))
        return QObject::tr("The age \"%1\" is not a whole number of hours from 1 to 8760.")
            .arg(value);
    if (letter == 'v' && !isWholeNumber(value, 0, 999999999))
        return QObject::tr("The log level \"%1\" is not a number; use 0 (off), 1 (normal) or 2 "
                           "(verbose).")
            .arg(value);
    if ((letter == 'o' || letter == 'f') && value.isEmpty())
        return QObject::tr("The path given to -%1 is empty.").arg(QLatin1Char(letter));
    if (letter == 'p')
        return proxySwitchProblem(value);
    return QString();
}

// The argument without its leading '-' or '/'.
QStringView switchName(const QString &argument)
{
    const bool marked
        = argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
    return QStringView(argument).sliced(marked ? 1 : 0);
}

} // namespace

void saveArguments(int argc, char **argv)
{
    QStringList &saved = arguments();
    saved.clear();
    for (int i = 1; i < argc; ++i)
        saved.append(argv[i] ? QString::fromLocal8Bit(argv[i]) : QString());
}

const QStringList &savedArguments()
{
    return arguments();
}

bool switchMatches(const QString &argument, const QString &name)
{
    return switchName(argument).compare(name, Qt::CaseInsensitive) == 0;
}

bool switchPresentIn(const QStringList &args, const QString &name)
{
    for (const QString &argument : args) {
        if (switchMatches(argument, name))
            return true;
    }
    return false;
}

bool argumentBySwitchIn(const QStringList &args, const QString &name, QString *value)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!switchMatches(args.at(i), name))
            continue;
        *value = i + 1 < args.size() ? args.at(i + 1) : QString();
        return true;
    }
    return false;
}

bool switchPresent(const QString &name)
{
    return switchPresentIn(arguments(), name);
}

bool argumentBySwitch(const QString &name, QString *value)
{
    return argumentBySwitchIn(arguments(), name, value);
}

QStringList argumentLogLines(const QStringList &args)
{
    QStringList lines {QStringLiteral("Program arguments:")};
    if (args.isEmpty()) {
        lines.append(QStringLiteral("  (none)"));
        return lines;
    }
    // Whatever follows a -p may be a proxy URL with a password, and what
    // follows a -u a catalogue URL with one.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString previous = i > 0 ? args.at(i - 1) : QString();
        const QString text = switchMatches(previous, QStringLiteral("P"))
            ? ProxyUrl::masked(args.at(i))
            : switchMatches(previous, QStringLiteral("U")) ? Utils::urlForLog(args.at(i))
                                                           : args.at(i);
        lines.append(QStringLiteral("  %1 - %2").arg(QString::number(i + 1), text));
    }
    return lines;
}

namespace {

// Switches that cannot go together; empty when none of them is given.
QString combinationProblem(const QStringList &args)
{
    const auto present = [&args](const char *letter) {
        return switchPresentIn(args, QString::fromLatin1(letter));
    };
    // Neither reader could make sense of the other's output.
    if (present("J") && present("M"))
        return QObject::tr("The switches -j and -m cannot be used together.");
    // The console report and a document for scripts on one standard output.
    if (present("C") && (present("J") || present("M"))) {
        return QObject::tr("The switches -c and -%1 cannot be used together.")
            .arg(QLatin1Char(present("J") ? 'j' : 'm'));
    }
    if (present("O") && (present("M") || present("C")))
        return QObject::tr(
            "The switch -o writes the JSON report; it cannot be used with -m or -c.");
    if (present("F")) {
        // A stored report is only read: nothing is downloaded or stored.
        for (const char *letter : {"U", "R", "P", "K", "O"}) {
            if (present(letter)) {
                return QObject::tr("The switch -f reads a stored report; it cannot be used "
                                   "with -%1.")
                    .arg(QString::fromLatin1(letter).toLower());
            }
        }
        if (!present("M") && !present("C") && !present("J"))
            return QObject::tr("The switch -f needs -m, -c or -j to say how to report.");
    } else if (present("A")) {
        return QObject::tr("The switch -a is the age limit of -f; it cannot be used without it.");
    }
    return QString();
}

} // namespace

QString argumentProblem(const QStringList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &argument = args.at(i);
        const bool last = i + 1 == args.size();
        if (argument == QLatin1String("--help") || argument == QLatin1String("--version")
            || isQtOptionWithoutValue(argument))
            continue;
        if (isQtOptionWithValue(argument)) {
            if (last)
                return QObject::tr("The option %1 needs a value.").arg(argument);
            ++i;
            continue;
        }
        const SwitchInfo *known = findSwitch(switchName(argument));
        if (!known)
            return QObject::tr("The argument \"%1\" is not a switch of korvane.").arg(argument);
        if (!known->value)
            continue;
        // A value is taken as it stands, even one that looks like a switch.
        if (last) {
            return QObject::tr("The switch %1 needs a value: %2.")
                .arg(argument, valueDescription(known->letter));
        }
        const QString problem = valueProblem(known->letter, args.at(++i));
        if (!problem.isEmpty())
            return problem;
    }
    return combinationProblem(args);
}

int numberValue(const QStringList &args, const QString &name, int absent)
{
    QString value;
    return argumentBySwitchIn(args, name, &value) ? value.toInt() : absent;
}
