#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// One score record: a racer with his full set of heats. Grp14Info.dat holds
// five fields per record (the last one the tie-break mark, written bare);
// OC_Info.dat the first four. The figures are kept as the file holds them, so
// a record read and written back is unchanged.
struct ScoreRecord {
    QString name; // roster text
    QString score; // "0.000": mean of the four middle times (or a tie-breaker mean)
    QString slowest; // "0.00"
    QString fastest; // "0.00"
    long long mark = 0; // 0, or the place a tie-breaker gave him

    double scoreValue() const;
    double slowestValue() const;
    double fastestValue() const;
};

// A score record's figures as numbers, read once from its texts.
struct ScoreFigures {
    double score = 0;
    double slowest = 0;
    double fastest = 0;
};
ScoreFigures figuresOf(const ScoreRecord &record);
std::vector<ScoreFigures> figuresOf(const std::vector<ScoreRecord> &records);

enum class ScoreLayout {
    WithMark, // Grp14Info.dat
    WithoutMark, // OC_Info.dat
};

struct ScoreRecords {
    std::vector<ScoreRecord> records; // in file order
    QStringList problems; // lines left out, in plain words
};

// A missing file holds no records. A line that is not a whole record, or whose
// figures are not numbers, is left out and named in problems.
Result<ScoreRecords> readScoreFile(const QString &path, ScoreLayout layout);
ScoreRecords parseScoreFile(const QByteArray &bytes, const QString &path, ScoreLayout layout);
QByteArray composeScoreRecord(const ScoreRecord &record, ScoreLayout layout);
QByteArray composeScoreFile(const std::vector<ScoreRecord> &records, ScoreLayout layout);
// Rewrites the file whole (it keeps its old content if the write fails).
Status writeScoreFile(const QString &path, const std::vector<ScoreRecord> &records, ScoreLayout layout);

// Grp14Info.dat, the Groups 1-4 scores with their tie-break marks.
inline Result<ScoreRecords> readGroupInfo(const QString &path)
{
    return readScoreFile(path, ScoreLayout::WithMark);
}
inline Status writeGroupInfo(const QString &path, const std::vector<ScoreRecord> &records)
{
    return writeScoreFile(path, records, ScoreLayout::WithMark);
}

} // namespace hb
