// The day's tables go to CSV files a spreadsheet reads back to the same
// values; a cell that a spreadsheet would run as a formula is guarded.

#include "event/export/CsvTable.h"
#include "event/export/DayTables.h"
#include "files/DataFiles.h"
#include "files/SiteConfig.h"

#include "DayFixture.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(CsvTable, ParsesBackToTheSameValuesWithFormulasGuarded)
{
    struct Cell {
        QString value;
        QString readBack;
    };
    const Cell cells[] = {
        { "SMITH, JOHN", "SMITH, JOHN" },
        { "THE \"ROCKET\"", "THE \"ROCKET\"" },
        { "ZO\u00cb M\u00dcLLER", "ZO\u00cb M\u00dcLLER" },
        { "=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")" },
        { "+1", "'+1" },
        { "-2", "'-2" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "\t=1+1", "'\t=1+1" },
        { "\r=1+1", "'\r=1+1" },
        { "\tANN", "'\tANN" },
        { " =1+1", "' =1+1" },
        { "  @SUM(A1)", "'  @SUM(A1)" },
        { " -3", "' -3" },
        { " ANN", " ANN" },
        { "ANN=1", "ANN=1" },
        { "TWO\r\nLINES", "TWO\r\nLINES" },
        { "", "" },
        { "A - 1", "A - 1" },
    };
    CsvTable t { "names.csv", { "Name", "Car" }, {}, {} };
    for (const Cell &c : cells)
        t.rows.append({ c.value, QStringLiteral("7") });
    const QByteArray bytes = composeCsv(t);
    EXPECT_TRUE(bytes.startsWith("Name,Car\r\n"));
    EXPECT_TRUE(bytes.contains("\"THE \"\"ROCKET\"\"\",7\r\n"));
    const Result<QList<QStringList>> rows = parseCsv(bytes);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), qsizetype(std::size(cells)) + 1);
    EXPECT_EQ(rows->at(0), t.header);
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(rows->at(qsizetype(i) + 1), QStringList({ cells[i].readBack, QStringLiteral("7") }))
            << cells[i].value.toStdString();
    EXPECT_FALSE(parseCsv("\"open,1\r\n").ok());
}

TEST(DayTables, ARacedDayExportsEveryTable)
{
    TestRoot root;
    copyRacedDay(root);
    QTemporaryDir out;
    const SiteConfig site = readSiteConfig(root.root().data(files::siteSettings));
    QStringList written;
    QStringList notes;
    ASSERT_TRUE(exportDayTables(root.root(), site, out.path(), &written, &notes).ok());
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
    ASSERT_EQ(written.size(), 4);

    const auto table = [&](QLatin1StringView name) {
        const Result<QList<QStringList>> rows = parseCsv(readAll(QDir(out.path()).filePath(name)));
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? *rows : QList<QStringList>();
    };
    const QList<QStringList> registry = table(files::registryTable);
    ASSERT_GE(registry.size(), 2);
    EXPECT_EQ(registry[0], QStringList({ "Name", "Car", "Group code", "Group" }));
    EXPECT_EQ(registry[1], QStringList({ "AMY", "11", "1", "Cubs" }));
    EXPECT_EQ(registry.size() - 1, readAll(root.root().data(files::registry)).count("\r\n"));

    const QList<QStringList> schedule = table(files::heatScheduleTable);
    ASSERT_GE(schedule.size(), 2);
    EXPECT_EQ(schedule[1], QStringList({ "Groups 1-4", "1", "AMY - 11", "CARL - 31", "OLA - 35" }));

    const QList<QStringList> times = table(files::heatTimesTable);
    ASSERT_GE(times.size(), 2);
    EXPECT_EQ(times[1],
        QStringList({ "Groups 1-4", "1", "AMY - 11", "CARL - 31", "OLA - 35", "2.22", "2.65", "3.10" }));
    EXPECT_EQ(times.size() - 1,
        readAll(root.root().data(files::groupsResults)).count("\r\n")
            + readAll(root.root().data(files::overallResults)).count("\r\n")
            + readAll(root.root().data(files::openClassResults)).count("\r\n")
            + readAll(root.root().data(files::tiesResults)).count("\r\n"));

    const QList<QStringList> standings = table(files::standingsTable);
    ASSERT_GE(standings.size(), 2);
    EXPECT_EQ(standings[1], QStringList({ "Cubs", "1st Place", "AMY", "11", "2.503", "217.9" }));
    EXPECT_TRUE(standings.contains(QStringList({ "Cubs", "4th Place", "", "", "", "" })));
    EXPECT_TRUE(standings.contains(QStringList({ "Open Class", "Rabbit", "UMA", "56", "2.200", "247.9" })));
}

TEST(DayTables, AFolderThatIsNotThereIsSaid)
{
    TestRoot root;
    const Status s = exportDayTables(root.root(), SiteConfig(), root.root().data(QStringLiteral("nowhere")));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text().contains(QStringLiteral("does not exist")));
}

} // namespace
