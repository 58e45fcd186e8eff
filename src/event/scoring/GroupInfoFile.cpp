#include "event/scoring/GroupInfoFile.h"

#include "files/ChangedFile.h"
#include "files/Formats.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <cmath>

namespace hb {

double ScoreRecord::scoreValue() const
{
    return textToNumber(score);
}
ScoreFigures figuresOf(const ScoreRecord &record)
{
    return ScoreFigures { record.scoreValue(), record.slowestValue(), record.fastestValue() };
}

std::vector<ScoreFigures> figuresOf(const std::vector<ScoreRecord> &records)
{
    std::vector<ScoreFigures> out;
    out.reserve(records.size());
    for (const ScoreRecord &r : records)
        out.push_back(figuresOf(r));
    return out;
}

double ScoreRecord::slowestValue() const
{
    return textToNumber(slowest);
}
double ScoreRecord::fastestValue() const
{
    return textToNumber(fastest);
}

namespace {

bool isNumberText(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool parseLine(const QByteArray &line, ScoreLayout layout, ScoreRecord *record, QString *why)
{
    const int fields = layout == ScoreLayout::WithMark ? 5 : 4;
    RecordReader reader(line);
    QString text[4];
    for (int i = 0; i < 4; ++i) {
        if (reader.atEnd()) {
            *why = reader.malformed()
                ? QStringLiteral("is not a score record of %1 fields").arg(fields)
                : QStringLiteral("has %1 of the %2 fields of a score record").arg(i).arg(fields);
            return false;
        }
        text[i] = reader.text();
    }
    double mark = 0;
    if (layout == ScoreLayout::WithMark) {
        if (reader.atEnd()) {
            *why = reader.malformed() ? QStringLiteral("is not a score record of 5 fields")
                                      : QStringLiteral("has 4 of the 5 fields of a score record");
            return false;
        }
        mark = reader.number();
    }
    if (reader.malformed() || !reader.atEnd()) {
        *why = QStringLiteral("is not a score record of %1 fields").arg(fields);
        return false;
    }
    for (int i = 1; i < 4; ++i) {
        if (!isNumberText(text[i])) {
            *why = QStringLiteral("has \"%1\" where a time belongs").arg(text[i]);
            return false;
        }
    }
    record->name = text[0];
    record->score = text[1];
    record->slowest = text[2];
    record->fastest = text[3];
    // A hand-edited mark far out of range would not even convert to a whole number.
    if (!std::isfinite(mark) || std::fabs(mark) > 1.0e9) {
        *why = QStringLiteral("has a tie-break mark that is no place");
        return false;
    }
    record->mark = static_cast<long long>(mark);
    return true;
}

} // namespace

ScoreRecords parseScoreFile(const QByteArray &bytes, const QString &path, ScoreLayout layout)
{
    ScoreRecords out;
    int lineNo = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed == "\x1a")
            continue;
        ScoreRecord record;
        QString why;
        if (parseLine(line, layout, &record, &why))
            out.records.push_back(std::move(record));
        else
            out.problems.append(
                fileError(path, QStringLiteral("line %1 %2; it was left out").arg(lineNo).arg(why)).text());
    }
    return out;
}

Result<ScoreRecords> readScoreFile(const QString &path, ScoreLayout layout)
{
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    ScoreRecords records = parseScoreFile(text->bytes, path, layout);
    if (!text->notice.isEmpty())
        records.problems.prepend(text->notice);
    return records;
}

QByteArray composeScoreRecord(const ScoreRecord &r, ScoreLayout layout)
{
    RecordWriter w;
    if (layout == ScoreLayout::WithMark)
        w.record({ Field::text(r.name), Field::text(r.score), Field::text(r.slowest), Field::text(r.fastest),
            Field::number(r.mark) });
    else
        w.record(
            { Field::text(r.name), Field::text(r.score), Field::text(r.slowest), Field::text(r.fastest) });
    return w.take();
}

QByteArray composeScoreFile(const std::vector<ScoreRecord> &records, ScoreLayout layout)
{
    QByteArray out;
    for (const ScoreRecord &r : records)
        out += composeScoreRecord(r, layout);
    return out;
}

Status writeScoreFile(const QString &path, const std::vector<ScoreRecord> &records, ScoreLayout layout)
{
    return writeFileIfChanged(path, composeScoreFile(records, layout));
}

} // namespace hb
