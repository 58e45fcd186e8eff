#include "event/scoring/RecordLines.h"

#include "files/RecordReader.h"
#include "files/TextFile.h"

namespace hb {

Result<QList<QStringList>> parseRecordLines(const QByteArray &bytes, const QString &path, int fields)
{
    QList<QStringList> records;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed() == "\x1a")
            continue;
        RecordReader reader(line);
        QStringList record;
        while (!reader.atEnd() && record.size() <= fields)
            record.append(reader.text());
        if (record.size() != fields) {
            return fileError(path,
                QStringLiteral("line %1 is not in the form this program writes "
                               "(%2 fields expected, %3 found)")
                    .arg(i + 1)
                    .arg(fields)
                    .arg(record.size()));
        }
        if (reader.malformed()) {
            return fileError(path,
                QStringLiteral("line %1 is not in the form this program writes (a quote not "
                               "closed, binary bytes or a text far too long)")
                    .arg(i + 1));
        }
        records.append(record);
    }
    return records;
}

Result<QList<QStringList>> readRecordLines(const QString &path, int fields)
{
    Result<TextContent> text = readTextFile(path);
    if (!text)
        return text.error();
    return parseRecordLines(text->bytes, path, fields);
}

Result<QList<QStringList>> readRecordLinesOrNone(const QString &path, int fields)
{
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    return parseRecordLines(text->bytes, path, fields);
}

} // namespace hb
