#include "files/RecordReader.h"

#include "files/Formats.h"
#include "files/TextCodec.h"

#include <cmath>
#include <utility>

namespace hb {

RecordReader::RecordReader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

void RecordReader::skipBlanks()
{
    while (m_pos < m_bytes.size() && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t'))
        ++m_pos;
}

bool RecordReader::atEnd() const
{
    for (qsizetype i = m_pos; i < m_bytes.size(); ++i) {
        const char c = m_bytes[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a')
            return false;
    }
    return true;
}

QString RecordReader::rawField(bool *quoted)
{
    *quoted = false;
    skipBlanks();
    // A line end before any content of the field: skip it, the field begins on
    // the next line (a field never spans an empty line end it did not start).
    while (m_pos < m_bytes.size() && (m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n')) {
        if (m_bytes[m_pos] == '\n')
            ++m_line;
        ++m_pos;
        skipBlanks();
    }
    ++m_fields;
    const qsizetype n = m_bytes.size();
    QByteArray value;
    m_fieldStart = m_pos;
    if (m_pos < n && m_bytes[m_pos] == '"') {
        *quoted = true;
        // Text never holds a line break, so the closing quote is on the same line.
        qsizetype close = m_pos + 1;
        while (close < n && m_bytes[close] != '"' && m_bytes[close] != '\r' && m_bytes[close] != '\n')
            ++close;
        value = m_bytes.mid(m_pos + 1, close - m_pos - 1);
        if (close < n && m_bytes[close] == '"') {
            m_pos = close + 1;
        } else {
            m_malformed = true; // unterminated: the rest of the line is the text
            m_pos = close;
        }
        m_fieldEnd = m_pos;
        // Anything after the closing quote up to the separator is dropped.
        while (m_pos < n && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n') {
            if (m_bytes[m_pos] != ' ' && m_bytes[m_pos] != '\t')
                m_malformed = true;
            ++m_pos;
        }
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
            ++m_pos;
        value = m_bytes.mid(start, m_pos - start).trimmed();
        m_fieldEnd = start + value.size(); // blanks before the separator are not the field's
    }
    if (value.size() > MaxFieldBytes) {
        value.truncate(MaxFieldBytes);
        m_malformed = true;
    }
    for (char c : std::as_const(value)) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f) {
            m_malformed = true; // binary, not text
            break;
        }
    }
    // Consume the separator: a comma, a line end, or a comma and then a line end.
    if (m_pos < n && m_bytes[m_pos] == ',') {
        ++m_pos;
        skipBlanks();
    }
    if (m_pos < n && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < n && m_bytes[m_pos] == '\n') {
        ++m_pos;
        ++m_line;
    }
    return decodeText(value);
}

QString RecordReader::text()
{
    bool quoted = false;
    return rawField(&quoted);
}

double RecordReader::number()
{
    bool quoted = false;
    const QString t = rawField(&quoted);
    const QString trimmed = t.trimmed();
    if (!trimmed.isEmpty()) {
        bool ok = false;
        trimmed.toDouble(&ok);
        if (!ok)
            m_malformed = true;
    }
    return textToNumber(t);
}

long long RecordReader::integer()
{
    const double v = number();
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return static_cast<long long>(v);
}

} // namespace hb
