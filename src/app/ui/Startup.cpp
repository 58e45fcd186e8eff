#include "app/ui/Startup.h"

#include "common/DataTree.h"

namespace hb {

StartupOptions parseStartupOptions(const QStringList &arguments)
{
    StartupOptions o;
    o.root = DataRoot::fromArguments(arguments);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--port") && i + 1 < arguments.size())
            o.portOverride = arguments.at(i + 1);
        else if (a.startsWith(QLatin1String("--port=")))
            o.portOverride = a.mid(7);
    }
    return o;
}

QStringList prepareContext(AppContext &context, const StartupOptions &options)
{
    context.root = options.root;
    QStringList problems;
    for (const Error &e : seedDataTree(context.root, context.clock->now()))
        problems.append(e.text());
    context.site = readSiteConfig(context.root.data(QStringLiteral("system/setup.ini")));
    context.serialPort = options.portOverride.isEmpty() ? context.site.serialPort : options.portOverride;
    return problems;
}

} // namespace hb
