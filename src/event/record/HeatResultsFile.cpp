/*
 * Turns heat results files into records and writes records back, keeping no state between calls.
 * Reading splits the bytes into lines, skips blank ones and parses the rest into records or
 * problem texts. Recording reads the file again through the same splitting and parsing, so a
 * record's index means the same in both directions. A replacement splices the new line between the
 * untouched bytes around it, and anything else goes to the end of the file.
 */
#include "event/record/HeatResultsFile.h"

#include "files/Formats.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextCodec.h"
#include "files/TextFile.h"

namespace hb {

namespace {

// Offsets refer to the whole file's bytes, so one line can be swapped while the text before and
// after it is kept byte for byte.
struct Line {
    qsizetype start = 0; // first byte
    qsizetype next = 0; // first byte of the following line
    QByteArray text; // without the line end
};

// Example: "a\r\nbc" gives "a" with start 0 and next 3, then "bc" with start 3 and next 5. A final
// line end adds no empty line after it.
std::vector<Line> splitLines(const QByteArray &bytes)
{
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        qsizetype end = nl < 0 ? bytes.size() : nl;
        if (end > pos && bytes[end - 1] == '\r')
            --end;
        lines.push_back(Line { pos, next, bytes.mid(pos, end - pos) });
        pos = next;
    }
    return lines;
}

// 0x1a is the old DOS end-of-file mark, so a line holding just that is not reported as damaged.
bool isBlank(const QByteArray &line)
{
    for (char c : line) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\x1a')
            return false;
    }
    return true;
}

bool isNumberText(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Parses one line; nullopt-like false when it is not a whole record.
bool parseRecord(const QByteArray &line, HeatResultRecord *record, QString *why)
{
    RecordReader reader(line);
    QString fields[6];
    for (int i = 0; i < 6; ++i) {
        if (reader.atEnd()) {
            *why = reader.malformed() ? QStringLiteral("is not a heat record of 6 quoted fields")
                                      : QStringLiteral("has %1 of the 6 fields of a heat record").arg(i);
            return false;
        }
        fields[i] = reader.text();
    }
    // Checked after the sixth field too: a seventh field or a badly quoted ending refuses the
    // line.
    if (reader.malformed() || !reader.atEnd()) {
        *why = QStringLiteral("is not a heat record of 6 quoted fields");
        return false;
    }
    for (int i = 3; i < 6; ++i) {
        if (!isNumberText(fields[i])) {
            *why = QStringLiteral("has the time \"%1\", which is not a number").arg(fields[i]);
            return false;
        }
    }
    // Filled in after all checks have passed, so a refused line leaves the caller's record
    // untouched.
    for (int i = 0; i < 3; ++i) {
        record->entrants[static_cast<size_t>(i)] = fields[i];
        record->times[static_cast<size_t>(i)] = fields[i + 3];
    }
    return true;
}

} // namespace

HeatResults parseHeatResults(const QByteArray &bytes, const QString &path)
{
    HeatResults out;
    const std::vector<Line> lines = splitLines(bytes);
    out.records.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isBlank(lines[i].text))
            continue;
        HeatResultRecord record;
        QString why;
        if (parseRecord(lines[i].text, &record, &why)) {
            // Blank and refused lines count here as well, so the number matches what a text editor
            // shows.
            record.line = static_cast<int>(i) + 1;
            out.records.push_back(std::move(record));
        } else {
            out.problems.append(fileError(
                path, QStringLiteral("line %1 %2; that heat was left out of the scores").arg(i + 1).arg(why))
                                    .text());
        }
    }
    return out;
}

Result<HeatResults> readHeatResults(const QString &path)
{
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    HeatResults results = parseHeatResults(text->bytes, path);
    if (!text->notice.isEmpty())
        results.problems.prepend(text->notice);
    return results;
}

// The entrant text as a record carries it (what the writer leaves of it).
QString recordedEntrant(const QString &entrant)
{
    QString t = entrant;
    t.remove(QLatin1Char('"'));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    // The round trip through the file's encoding changes characters it cannot hold just as saving
    // would, so a name from a list compares equal to the same name read back.
    return decodeText(encodeText(t));
}

QByteArray composeHeatResultRecord(const HeatOutcome &heat)
{
    const auto &l = heat.lanes;
    RecordWriter w;
    w.record({ Field::text(l[0].entrant), Field::text(l[1].entrant), Field::text(l[2].entrant),
        Field::text(format0_00(textToNumber(l[0].time))), Field::text(format0_00(textToNumber(l[1].time))),
        Field::text(format0_00(textToNumber(l[2].time))) });
    return w.take();
}

Result<Recorded> recordHeatResult(
    const QString &path, const HeatOutcome &heat, QStringList *notices, int position)
{
    Result<TextContent> old = readTextFileOrEmpty(path);
    if (!old)
        return old.error();
    if (notices && !old->notice.isEmpty())
        notices->append(old->notice);
    const QByteArray &bytes = old->bytes;
    const QByteArray record = composeHeatResultRecord(heat);
    int seen = 0;
    for (const Line &line : splitLines(bytes)) {
        HeatResultRecord earlier;
        QString why;
        // Blank and damaged lines do not advance seen. With a damaged line between two good
        // records, position 1 is still the second good one, as in parseHeatResults(). A negative
        // position skips every line and so leads to the append.
        if (position < 0 || isBlank(line.text) || !parseRecord(line.text, &earlier, &why))
            continue;
        if (seen++ == position) {
            QByteArray rewritten = bytes.left(line.start);
            rewritten += record;
            // The new record brings its own line end, so the rest resumes at the following line.
            rewritten += bytes.mid(line.next);
            // A heat raced again at the same times leaves its file as it was.
            if (rewritten != bytes) {
                if (Status s = writeFileAtomic(path, rewritten); !s)
                    return s.error();
            }
            return Recorded::Replaced;
        }
    }
    // A last line without its line end (edited by hand) must not swallow the record.
    const QByteArray prefix = !bytes.isEmpty() && !bytes.endsWith('\n') ? QByteArray("\r\n") : QByteArray();
    if (Status s = appendToFile(path, prefix + record, notices); !s)
        return s.error();
    return Recorded::Appended;
}

} // namespace hb
