#include "support/TestRoot.h"

#include "files/DataTree.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace hb::test {

TestRoot::TestRoot()
    : m_root(m_dir.path())
{
    for (const QString &f : DataRoot::folders())
        QDir().mkpath(m_root.path(f));
}

void TestRoot::seed()
{
    const auto problems = seedDataTree(m_root, QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)));
    EXPECT_TRUE(problems.isEmpty());
}

void TestRoot::write(const QString &relative, const QByteArray &bytes) const
{
    QFile f(m_root.data(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    f.write(bytes);
}

QByteArray TestRoot::read(const QString &relative) const
{
    QFile f(m_root.data(relative));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

bool TestRoot::exists(const QString &relative) const
{
    return QFile::exists(m_root.data(relative));
}

QString fixturePath(const QString &relative)
{
    QString base = qEnvironmentVariable("HEATBOARD_SOURCE_DIR");
    if (base.isEmpty())
        base = QStringLiteral(HEATBOARD_SOURCE_DIR_FALLBACK);
    return base + QStringLiteral("/tests/data/") + relative;
}

QByteArray fixture(const QString &relative)
{
    QFile f(fixturePath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return f.readAll();
}

void copyFixtureTree(const TestRoot &root, const QString &folder)
{
    const QDir from(fixturePath(folder));
    for (QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relative = from.relativeFilePath(it.next());
        root.write(relative, fixture(folder + u'/' + relative));
    }
}

} // namespace hb::test
