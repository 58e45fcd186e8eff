#include "app/CommandLine.h"

#include "files/Version.h"

#include <QCommandLineParser>

namespace hb {

namespace {

struct QtOption {
    const char *name;
    bool takesValue;
};

// The options QApplication and its platform plugins read themselves.
constexpr QtOption qtOptions[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "title", true },
    { "qwindowicon", true },
    { "icon", true },
    { "style", true },
    { "stylesheet", true },
    { "session", true },
    { "display", true },
    { "name", true },
    { "visual", true },
    { "qmljsdebugger", true },
    { "reverse", false },
    { "testability", false },
    { "widgetcount", false },
    { "nograb", false },
    { "dograb", false },
    { "sync", false },
};

// The Qt option an argument names ("-style", "--style" or "-style=fusion"), or nullptr.
const QtOption *qtOption(const QString &argument, bool *valueAttached)
{
    if (!argument.startsWith(u'-') || argument == QLatin1String("--"))
        return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    *valueAttached = name.contains(u'=');
    name = name.section(u'=', 0, 0);
    for (const QtOption &o : qtOptions) {
        if (name == QLatin1String(o.name))
            return &o;
    }
    return nullptr;
}

QString usage(const QCommandLineParser &parser)
{
    // Qt's help names the program by how it was started (or not at all before
    // the application exists); the usage line is the installed name.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(u'\n') + 1);
    return QStringLiteral("Usage: heatboard [options]\n") + options
        + QStringLiteral("\nQt's own options, such as -platform NAME and -style NAME, are passed on to Qt.\n"
                         "\nExit codes:\n"
                         "  0  normal end, or --help or --version\n"
                         "  2  an unknown option or a missing value\n"
                         "  3  no graphical desktop (no X or Wayland display)\n"
                         "  4  no home folder for the data, and no --root DIR\n"
                         "  5  the data folder is in use by another Heatboard\n"
                         "\n--help and --version work without a desktop.\n");
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine c;
    QStringList own;
    if (!arguments.isEmpty()) {
        c.qtArguments.append(arguments.first());
        own.append(arguments.first());
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--")) { // the rest are not options: ours to refuse
            own.append(arguments.mid(i));
            break;
        }
        bool attached = false;
        const QtOption *q = qtOption(a, &attached);
        if (!q) {
            own.append(a);
            continue;
        }
        if (QLatin1String(q->name) == QLatin1String("platform"))
            c.platformGiven = true;
        c.qtArguments.append(a);
        if (q->takesValue && !attached && i + 1 < arguments.size())
            c.qtArguments.append(arguments.at(++i));
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Heatboard runs a slopecar derby racing day at the track."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Shows these options and ends."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("Shows Heatboard's version and ends."));
    const QCommandLineOption root(QStringLiteral("root"),
        QStringLiteral("Keeps the data in DIR (default: $HEATBOARD_ROOT, else ~/heatboard)."),
        QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("The track controller's serial DEVICE, over the one setup.ini names."),
        QStringLiteral("DEVICE"));
    const QCommandLineOption demo(QStringLiteral("demo"),
        QStringLiteral("Starts on a sample event in a practice folder of its own (never your data)."));
    parser.addOptions({ help, version, root, port, demo });

    if (!parser.parse(own)) {
        c.outcome = CommandLine::Outcome::Error;
        c.message = QStringLiteral("heatboard: ") + parser.errorText() + u'\n' + usage(parser);
        return c;
    }
    if (!parser.positionalArguments().isEmpty()) {
        c.outcome = CommandLine::Outcome::Error;
        c.message = QStringLiteral("heatboard: unexpected argument \"%1\"; Heatboard takes only options.\n")
                        .arg(parser.positionalArguments().first())
            + usage(parser);
        return c;
    }
    if (parser.isSet(help)) {
        c.outcome = CommandLine::Outcome::Help;
        c.message = usage(parser);
        return c;
    }
    if (parser.isSet(version)) {
        c.outcome = CommandLine::Outcome::Version;
        c.message
            = QStringLiteral("Heatboard %1 (Qt %2)\n").arg(heatboardVersion(), QLatin1String(qVersion()));
        return c;
    }
    c.root = parser.value(root);
    c.port = parser.value(port);
    c.demo = parser.isSet(demo);
    return c;
}

QString missingDisplayMessage(const CommandLine &commandLine)
{
    if (commandLine.platformGiven)
        return {};
    for (const char *variable : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return {};
    }
    return QStringLiteral(
        "Heatboard needs a graphical desktop: no X or Wayland display was found (DISPLAY and WAYLAND_DISPLAY "
        "are not set).\nStart it from the desktop, or in a terminal of the desktop session. "
        "\"heatboard --help\" and \"heatboard --version\" work without one.\n");
}

} // namespace hb
