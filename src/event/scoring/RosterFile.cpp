#include "event/scoring/RosterFile.h"

#include "files/RecordReader.h"
#include "files/TextFile.h"

namespace hb {

Roster parseRoster(const QByteArray &bytes, const QString &path)
{
    Roster out;
    int lineNo = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed() == "\x1a")
            continue;
        RecordReader reader(line);
        const QString name = reader.text();
        if (reader.malformed() || !reader.atEnd() || !line.trimmed().startsWith('"')) {
            out.problems.append(fileError(
                path, QStringLiteral("line %1 is not one quoted roster name; it was left out").arg(lineNo))
                                    .text());
            continue;
        }
        out.names.append(name);
    }
    return out;
}

Result<Roster> readRoster(const QString &path)
{
    Result<TextContent> text = readTextFile(path);
    if (!text)
        return text.error();
    Roster roster = parseRoster(text->bytes, path);
    if (!text->notice.isEmpty())
        roster.problems.prepend(text->notice);
    return roster;
}

} // namespace hb
