#include "files/SiteConfigEdit.h"

#include "files/AtomicFile.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/SiteConfig.h"
#include "files/TextCodec.h"
#include "files/TextFile.h"

#include <map>

namespace hb {

namespace {

constexpr int FieldCount = 17;
constexpr int SimulateField = 17;

// The labels of the seeded file, for the fields a short file lacks.
QString labelOf(int field)
{
    switch (field) {
    case 1: return QStringLiteral("Heatboard site configuration");
    case 2: return QStringLiteral("Place");
    case 4: return QStringLiteral("Unit number");
    case 6: return QStringLiteral("Region");
    case 16: return QStringLiteral("Simulate mode (1 = on, 2 = off)");
    default: return QStringLiteral("Group %1 name").arg((field - 8) / 2 + 1);
    }
}

QByteArray quoted(const QString &text)
{
    return '"' + encodeText(text) + '"';
}

// The new bytes of each edited value field, by field number.
std::map<int, QByteArray> editedFields(const SiteEdits &edits)
{
    std::map<int, QByteArray> out;
    if (edits.placeLine)
        out[3] = quoted(*edits.placeLine);
    if (edits.unitNumber)
        out[5] = quoted(*edits.unitNumber);
    if (edits.regionName)
        out[7] = quoted(*edits.regionName);
    for (int g = 0; g < 4; ++g) {
        if (edits.groupNames[size_t(g)])
            out[9 + 2 * g] = quoted(*edits.groupNames[size_t(g)]);
    }
    if (edits.simulate)
        out[SimulateField] = QByteArray::number(*edits.simulate ? 1 : 2);
    return out;
}

// What a missing value field stands for: what a short file is read as.
QByteArray missingValue(int field)
{
    const SiteConfig defaults;
    if (field == SimulateField)
        return QByteArray::number(defaults.simulate ? 1 : 2);
    if (field >= 9)
        return quoted(defaults.groupNames[size_t((field - 9) / 2)]);
    return quoted(QString()); // the site texts of a short file are empty
}

bool isBlankTail(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a';
}

} // namespace

bool SiteEdits::any() const
{
    if (placeLine || unitNumber || regionName || simulate)
        return true;
    for (const auto &name : groupNames) {
        if (name)
            return true;
    }
    return false;
}

QString siteTextRefusal(const QString &what, const QString &text)
{
    if (text.contains(QLatin1Char('"')))
        return QStringLiteral("%1 cannot hold a double quote (\"): setup.ini keeps each text between two.")
            .arg(what);
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return QStringLiteral("%1 must be a single line.").arg(what);
    if (const QString refusal = storeRefusal(text); !refusal.isEmpty())
        return QStringLiteral("%1 %2.").arg(what, refusal);
    return {};
}

QByteArray editSiteConfig(const QByteArray &bytes, const SiteEdits &edits)
{
    const std::map<int, QByteArray> edited = editedFields(edits);

    // Where each of the seventeen fields lies, as the reader of setup.ini finds them.
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    Span spans[FieldCount + 1];
    int count = 0;
    RecordReader reader(bytes);
    while (count < FieldCount && !reader.atEnd()) {
        reader.text();
        ++count;
        spans[count] = { reader.fieldStart(), reader.fieldEnd() };
    }

    QByteArray out;
    qsizetype copied = 0;
    for (const auto &[field, value] : edited) {
        if (field > count)
            break;
        out += bytes.mid(copied, spans[field].start - copied);
        out += value;
        copied = spans[field].end;
    }
    if (count == FieldCount) {
        out += bytes.mid(copied);
        return out;
    }

    // A short file: the fields it lacks follow on lines of their own, the
    // blanks after its last field giving way to one line end.
    qsizetype end = bytes.size();
    while (end > copied && isBlankTail(bytes[end - 1]))
        --end;
    out += bytes.mid(copied, end - copied);
    if (!out.isEmpty())
        out += "\r\n";
    for (int field = count + 1; field <= FieldCount; ++field) {
        if (field == 1) {
            out += quoted(labelOf(1)) + "\r\n";
        } else if (field % 2 == 0) {
            out += quoted(labelOf(field)) + ','; // its value follows on the same line
        } else {
            const auto e = edited.find(field);
            out += (e != edited.end() ? e->second : missingValue(field)) + "\r\n";
        }
    }
    return out;
}

Result<bool> saveSiteEdits(const QString &path, const SiteEdits &edits, QStringList *notices)
{
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    if (!text->notice.isEmpty() && notices)
        notices->append(text->notice);
    const QByteArray edited = editSiteConfig(text->bytes, edits);
    if (edited == text->bytes && fileExists(path))
        return false;
    if (Status s = writeFileAtomic(path, edited); !s)
        return s.error();
    return true;
}

} // namespace hb
