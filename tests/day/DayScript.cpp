#include "DayScript.h"

#include "support/TestRoot.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test::day {

namespace {

const ScriptedHeat GroupsHeatsTable[] = {
    { { "AMY - 11", "CARL - 31", "OLA - 35" }, { 222, 265, 310 } },
    { { "BO - 21", "DOT - 41", "AMY - 11" }, { 227, 280, 251 } },
    { { "CARL - 31", "ELI - 12", "BO - 21" }, { 248, 225, 271 } },
    { { "DOT - 41", "FAYE - 22", "CARL - 31" }, { 276, 219, 253 } },
    { { "ELI - 12", "GUS - 32", "DOT - 41" }, { 270, 240, 320 } },
    { { "FAYE - 22", "HAL - 42", "ELI - 12" }, { 222, 248, 270 } },
    { { "GUS - 32", "IDA - 13", "FAYE - 22" }, { 283, 231, 255 } },
    { { "HAL - 42", "JAY - 23", "GUS - 32" }, { 268, 245, 217 } },
    { { "IDA - 13", "KIM - 33", "HAL - 42" }, { 289, 227, 260 } },
    { { "JAY - 23", "LOU - 43", "IDA - 13" }, { 286, 262, 232 } },
    { { "KIM - 33", "MAX - 24", "JAY - 23" }, { 290, 222, 248 } },
    { { "LOU - 43", "NED - 34", "KIM - 33" }, { 296, 215, 250 } },
    { { "MAX - 24", "OLA - 35", "LOU - 43" }, { 263, 289, 233 } },
    { { "NED - 34", "AMY - 11", "MAX - 24" }, { 221, 280, 245 } },
    { { "OLA - 35", "BO - 21", "NED - 34" }, { 253, 300, 222 } },
    { { "AMY - 11", "DOT - 41", "MAX - 24" }, { 243, 269, 220 } },
    { { "BO - 21", "ELI - 12", "NED - 34" }, { 226, 252, 291 } },
    { { "CARL - 31", "FAYE - 22", "OLA - 35" }, { 218, 268, 244 } },
    { { "DOT - 41", "GUS - 32", "AMY - 11" }, { 245, 220, 296 } },
    { { "ELI - 12", "HAL - 42", "BO - 21" }, { 254, 228, 279 } },
    { { "FAYE - 22", "IDA - 13", "CARL - 31" }, { 243, 271, 219 } },
    { { "GUS - 32", "JAY - 23", "DOT - 41" }, { 285, 232, 255 } },
    { { "HAL - 42", "KIM - 33", "ELI - 12" }, { 299, 228, 256 } },
    { { "IDA - 13", "LOU - 43", "FAYE - 22" }, { 320, 247, 288 } },
    { { "JAY - 23", "MAX - 24", "GUS - 32" }, { 305, 258, 215 } },
    { { "KIM - 33", "NED - 34", "HAL - 42" }, { 252, 283, 228 } },
    { { "LOU - 43", "OLA - 35", "IDA - 13" }, { 312, 236, 268 } },
    { { "MAX - 24", "AMY - 11", "JAY - 23" }, { 290, 227, 261 } },
    { { "NED - 34", "BO - 21", "KIM - 33" }, { 259, 235, 303 } },
    { { "OLA - 35", "CARL - 31", "LOU - 43" }, { 262, 292, 239 } },
};

const ScriptedHeat Group2TieHeatsTable[] = {
    { { "MAX - 24", "FAYE - 22", "none" }, { 250, 230, 0 } },
    { { "none", "MAX - 24", "FAYE - 22" }, { 0, 247, 227 } },
    { { "FAYE - 22", "none", "MAX - 24" }, { 232, 0, 252 } },
};

const ScriptedHeat Group3TieHeatsTable[] = {
    { { "NED - 34", "CARL - 31", "none" }, { 262, 239, 0 } },
    { { "none", "NED - 34", "CARL - 31" }, { 0, 264, 241 } },
    { { "CARL - 31", "none", "NED - 34" }, { 241, 0, 263 } },
};

const ScriptedHeat OverallHeatsTable[] = {
    { { "AMY - 11", "IDA - 13", "MAX - 24" }, { 218, 293, 269 } },
    { { "ELI - 12", "FAYE - 22", "BO - 21" }, { 216, 264, 239 } },
    { { "IDA - 13", "MAX - 24", "GUS - 32" }, { 266, 242, 219 } },
    { { "FAYE - 22", "BO - 21", "CARL - 31" }, { 220, 270, 245 } },
    { { "MAX - 24", "GUS - 32", "NED - 34" }, { 234, 257, 297 } },
    { { "BO - 21", "CARL - 31", "HAL - 42" }, { 242, 216, 268 } },
    { { "GUS - 32", "NED - 34", "LOU - 43" }, { 238, 215, 263 } },
    { { "CARL - 31", "HAL - 42", "DOT - 41" }, { 268, 220, 296 } },
    { { "NED - 34", "LOU - 43", "AMY - 11" }, { 245, 216, 278 } },
    { { "HAL - 42", "DOT - 41", "ELI - 12" }, { 241, 215, 300 } },
    { { "LOU - 43", "AMY - 11", "IDA - 13" }, { 290, 241, 216 } },
    { { "DOT - 41", "ELI - 12", "FAYE - 22" }, { 271, 244, 221 } },
};

const ScriptedHeat OpenClassHeatsTable[] = {
    { { "PAT - 51", "RAY - 53", "VIC - 57" }, { 284, 222, 247 } },
    { { "QUINCY ALEXANDER - 52", "SUE - 54", "PAT - 51" }, { 230, 264, 300 } },
    { { "RAY - 53", "TOM - 55", "QUINCY ALEXANDER - 52" }, { 258, 224, 305 } },
    { { "SUE - 54", "UMA - 56", "RAY - 53" }, { 265, 225, 290 } },
    { { "TOM - 55", "VIC - 57", "SUE - 54" }, { 262, 310, 236 } },
    { { "UMA - 56", "PAT - 51", "TOM - 55" }, { 267, 227, 0 } },
    { { "VIC - 57", "QUINCY ALEXANDER - 52", "UMA - 56" }, { 271, 246, 221 } },
    { { "PAT - 51", "SUE - 54", "TOM - 55" }, { 286, 226, 255 } },
    { { "QUINCY ALEXANDER - 52", "TOM - 55", "UMA - 56" }, { 246, 246, 277 } },
    { { "RAY - 53", "UMA - 56", "VIC - 57" }, { 245, 220, 270 } },
    { { "SUE - 54", "VIC - 57", "PAT - 51" }, { 249, 274, 225 } },
    { { "TOM - 55", "PAT - 51", "QUINCY ALEXANDER - 52" }, { 270, 231, 295 } },
    { { "UMA - 56", "QUINCY ALEXANDER - 52", "RAY - 53" }, { 288, 257, 224 } },
    { { "VIC - 57", "RAY - 53", "SUE - 54" }, { 234, 263, 298 } },
};

const Entry RacersTable[] = {
    { "amy", "11", 1 },
    { "Pat", "51", 5 },
    { "Bo", "21", 2 },
    { "CARL", "31", 3 },
    { "dot", "41", 4 },
    { "Quincy Alexander", "52", 5 },
    { "Eli", "12", 1 },
    { "faye", "22", 2 },
    { "GUS", "32", 3 },
    { "Hal", "42", 4 },
    { "ray", "53", 5 },
    { "IDA", "13", 1 },
    { "jay", "23", 2 },
    { "Kim", "33", 3 },
    { "LOU", "43", 4 },
    { "sue", "54", 5 },
    { "Max", "24", 2 },
    { "ned", "34", 3 },
    { "Tom", "55", 5 },
    { "OLA", "35", 3 },
    { "uma", "56", 5 },
    { "Vic", "57", 5 },
};

} // namespace

QByteArray masked(const QByteArray &bytes)
{
    static const QRegularExpression date(QStringLiteral(R"(\b\d{1,4}[/.-]\d{1,2}[/.-]\d{1,4}\b)"));
    static const QRegularExpression time(QStringLiteral(R"(\b\d{1,2}:\d{2}(:\d{2})?( ?[AaPp]\.?[Mm]\.?)?)"));
    QString text = QString::fromLatin1(bytes);
    // The system's short date form of the days the test may run on.
    const QDate today = QDate::currentDate();
    for (const QDate &d : { today.addDays(-1), today, today.addDays(1) })
        text.replace(QLocale::system().toString(d, QLocale::ShortFormat), QStringLiteral("{DATE}"));
    text.replace(date, QStringLiteral("{DATE}"));
    text.replace(time, QStringLiteral("{TIME}"));
    return text.toLatin1();
}

QString maskedName(QString name)
{
    static const QRegularExpression stamp(QStringLiteral(R"(_\d{6}_\d{6}\.old$)"));
    return name.replace(stamp, QStringLiteral("_MMDDYY_HHMMSS.old"));
}

namespace {

QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(dir).relativeFilePath(it.next()));
    out.removeAll(QStringLiteral(".gitattributes"));
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

void expectFiles(const QString &dataDir, const QString &expectedDir, bool every)
{
    QMap<QString, QString> actual; // masked name -> real path
    for (const QString &f : filesUnder(dataDir))
        actual.insert(maskedName(f), dataDir + u'/' + f);
    const QStringList expected = filesUnder(expectedDir);
    ASSERT_FALSE(expected.isEmpty()) << expectedDir.toStdString();
    for (const QString &name : expected) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray want = readAll(expectedDir + u'/' + name);
        if (!actual.contains(name)) {
            ADD_FAILURE() << "the day left no file " << name.toStdString();
            continue;
        }
        const QByteArray got = masked(readAll(actual.value(name)));
        if (got == want)
            continue;
        const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
        for (qsizetype i = 0; i < std::max(g.size(), w.size()); ++i) {
            if (g.value(i) != w.value(i)) {
                ADD_FAILURE() << name.toStdString() << " line " << i + 1
                              << "\n  expected: " << w.value(i).toStdString()
                              << "\n  actual:   " << g.value(i).toStdString();
                break;
            }
        }
    }
    if (every) {
        for (const QString &name : actual.keys()) {
            // The race-day log is the link's stamped traffic: checked where the log is tested.
            if (name.startsWith(QLatin1String("system/raceday.log")))
                continue;
            EXPECT_TRUE(expected.contains(name)) << "unexpected file " << name.toStdString();
        }
    }
}

const QStringList GroupResultLines[4] = {
    { "AMY - 11  2.503  2.96  2.22", "ELI - 12  2.580  2.70  2.25", "IDA - 13  2.650  3.20  2.31" },
    { "BO - 21  2.530  3.00  2.26", "FAYE - 22  2.470  2.88  2.19", "JAY - 23  2.600  3.05  2.32",
        "MAX - 24  2.470  2.90  2.20" },
    { "CARL - 31  2.463  2.92  2.18", "GUS - 32  2.400  2.85  2.15", "KIM - 33  2.550  3.03  2.27",
        "NED - 34  2.463  2.91  2.15", "OLA - 35  2.620  3.10  2.36" },
    { "DOT - 41  2.700  3.20  2.45", "HAL - 42  2.510  2.99  2.28", "LOU - 43  2.610  3.12  2.33" },
};
const QStringList OpenClassResultLines = {
    "PAT - 51  2.570  3.00  2.25",
    "QUINCY ALEXANDER - 52  2.608  3.05  2.30",
    "RAY - 53  2.475  2.90  2.22",
    "SUE - 54  2.535  2.98  2.26",
    "TOM - 55  2.583  9.99  2.24",
    "UMA - 56  2.475  2.88  2.20",
    "VIC - 57  2.655  3.10  2.34",
};

const std::span<const ScriptedHeat> GroupsHeats(GroupsHeatsTable);
const std::span<const ScriptedHeat> Group2TieHeats(Group2TieHeatsTable);
const std::span<const ScriptedHeat> Group3TieHeats(Group3TieHeatsTable);
const std::span<const ScriptedHeat> OverallHeats(OverallHeatsTable);
const std::span<const ScriptedHeat> OpenClassHeats(OpenClassHeatsTable);
const std::span<const Entry> Racers(RacersTable);

void expectSameAsTheDay(const QString &dataDir, const QString &relative)
{
    EXPECT_EQ(masked(readAll(dataDir + u'/' + relative)).toStdString(),
        masked(readAll(fixturePath(QStringLiteral("day/end/") + relative))).toStdString())
        << relative.toStdString();
}

void expectFirstLinesOfTheDay(const QString &dataDir, const QString &relative, int lines)
{
    SCOPED_TRACE(relative.toStdString());
    const QList<QByteArray> day
        = masked(readAll(fixturePath(QStringLiteral("day/end/") + relative))).split('\n');
    ASSERT_GE(day.size(), lines + 1);
    QByteArray want;
    for (int i = 0; i < lines; ++i)
        want += day[i] + '\n';
    EXPECT_EQ(masked(readAll(dataDir + u'/' + relative)).toStdString(), want.toStdString());
}

std::map<QString, QByteArray> keptFiles(const QString &dir)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        files[f.fileName()] = f.readAll();
    }
    return files;
}

void putBack(const QString &dir, const std::map<QString, QByteArray> &kept)
{
    for (const auto &[path, bytes] : keptFiles(dir)) {
        const auto was = kept.find(path);
        if (was == kept.end()) {
            EXPECT_TRUE(QFile::remove(path)) << path.toStdString();
        } else if (was->second != bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            f.write(was->second);
        }
    }
    for (const auto &[path, bytes] : kept) {
        if (!QFileInfo::exists(path)) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write(bytes);
        }
    }
}

} // namespace hb::test::day
