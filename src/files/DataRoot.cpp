#include "files/DataRoot.h"

#include "files/DataFiles.h"

#include <QDir>

namespace hb {

DataRoot::DataRoot(QString rootDir)
    : m_root(QDir::cleanPath(std::move(rootDir)))
{
}

QString DataRoot::defaultRoot()
{
    return QDir::homePath() + QStringLiteral("/heatboard");
}

DataRoot DataRoot::fromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--root") && i + 1 < arguments.size())
            return DataRoot(QDir(arguments.at(i + 1)).absolutePath());
        if (a.startsWith(QLatin1String("--root=")))
            return DataRoot(QDir(a.mid(7)).absolutePath());
    }
    const QString env = qEnvironmentVariable("HEATBOARD_ROOT");
    if (!env.isEmpty())
        return DataRoot(QDir(env).absolutePath());
    return DataRoot(defaultRoot());
}

QString DataRoot::data(const QString &relative) const
{
    return m_root + u'/' + files::dataFolder + u'/' + relative;
}

QString DataRoot::path(const QString &relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

const QStringList &DataRoot::folders()
{
    static const QString data = files::dataFolder + u'/';
    static const QStringList list {
        data + files::systemFolder,
        data + files::setUpFolder,
        data + files::groupsFolder,
        data + files::openClassFolder,
        data + files::overallFolder,
        data + files::raceResultsFolder,
        files::soundsFolder,
        files::docsFolder,
    };
    return list;
}

} // namespace hb
