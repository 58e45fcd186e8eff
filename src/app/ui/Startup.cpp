#include "app/ui/Startup.h"

#include "app/ui/DemoEvent.h"
#include "app/ui/ManualWriter.h"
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
        else if (a == QLatin1String("--demo"))
            o.demo = true;
    }
    if (o.demo) // never the official's own data, whatever --root says
        o.root = DataRoot(demoRootPath());
    return o;
}

QStringList prepareContext(AppContext &context, const StartupOptions &options)
{
    context.root = options.root;
    QStringList problems;
    if (options.demo) {
        Result<DataRoot> demo = prepareDemoEvent(options.root);
        if (demo)
            context.root = *demo;
        else
            problems.append(demo.error().text());
    }
    removeInterruptedSaves(context.root);
    for (const Error &e : seedDataTree(context.root, context.clock->now()))
        problems.append(e.text());
    problems += convertEditorSavedFiles(context.root);
    context.site = readSiteConfig(context.root.data(QStringLiteral("system/setup.ini")));
    context.serialPort = options.portOverride.isEmpty() ? context.site.serialPort : options.portOverride;
    if (Status s = writeManualIfMissing(context.root); !s)
        problems.append(s.error().text());
    return problems;
}

} // namespace hb
